#pragma once
// The Favorites menus' help: what favourite lists, PICS albums and HTX books are.

namespace decoder {

// `NewZIP.favhelp`: four message boxes, one after the other.
void favhelp();

} // namespace decoder
