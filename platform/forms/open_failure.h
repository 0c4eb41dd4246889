#pragma once
// A file, page or address handed to the desktop's opener (sys::ShellExecuteA) that did not open:
// the user hears which and why, in a message box with the program's title.
#include <functional>
#include <string>

namespace forms {

// The message for an open that returned `result`: "" when it opened (above 32).
[[nodiscard]] std::string openFailureText(long result, const std::string& target);

// Shows the message when the open failed; `lead` starts it as the program's messages start
// (the decoder program's with four blanks). True when it opened.
// An opener still at work when the call returns may answer later that it could not open the
// target: the message is shown then, and `onLateRefusal` (when given) runs after it.
bool reportOpen(long result, const std::string& target, const std::string& lead = {},
                std::function<void()> onLateRefusal = {});

} // namespace forms
