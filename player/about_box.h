#pragma once
// The player's about box, captioned "About Melvox (part of Torvane Pro 2009)".
namespace player {

inline constexpr const char* kAboutCaption = "About Melvox (part of Torvane Pro 2009)";

// Shows the about box, modal or not; the box unloads itself when its OK button is pressed.
void showAboutBox(bool modal);

} // namespace player
