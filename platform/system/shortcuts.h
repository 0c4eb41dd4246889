#pragma once
// Shortcuts, written as freedesktop launchers (".desktop" files) that start the program.
#include <string>

namespace sys {

// The Start menu's Programs folder of the user's profile, "C:\users\<name>\Start Menu\Programs".
std::string startMenuProgramsDir();

// Makes the shortcut `linkName` to the program `target` with its `arguments`, in `folder` taken
// relative to the Start menu's Programs folder, as the setup kit's shortcut maker does: "" is
// Programs itself, "..\..\Desktop" the desktop (the user's real desktop folder), "..\..\Application
// Data\Microsoft\Internet Explorer\Quick Launch" the Quick Launch bar. An existing shortcut of the
// same name is replaced. False when it cannot be written.
[[nodiscard]] bool fCreateShellLink(const std::string& folder, const std::string& linkName,
                                    const std::string& target, const std::string& arguments);

// The launcher text for a host program and its arguments (each a single argument of the command).
std::string desktopLauncherText(const std::string& name, const std::string& hostProgram,
                                const std::string& argument);

} // namespace sys
