#pragma once
// The desktop's message bus as the toolkit finds it: joined where the session has one, never
// started for a program alone.
namespace forms::detail {

// Where the session has no message bus (no address in the environment, no bus socket in the
// user's runtime folder), the toolkit's bus library would start one of its own on its first call
// ("autolaunch"): a daemon that outlives every program, with a file under ~/.dbus. This gives
// the program, and what it starts, an address that cannot be reached instead, so they go
// without a bus, as they do anyway when none answers. Called before the toolkit starts.
void noBusOfItsOwn();

} // namespace forms::detail
