#pragma once
// The hub's module-level variables that live for the whole run: the directories set by the
// splash, the user's name and profile root, the stored settings and the start-up state of the
// main window. Read and set by every hub subsystem.
#include "hub/shell/hub_settings.h"

#include <string>

namespace hub {

inline std::string windowsDir;   // ends with a backslash
inline std::string homeDir;      // no final backslash
inline std::string rootDir;      // no final backslash
inline std::string userName;
inline std::string profileRoot;  // "" on systems without user profiles

// Everything the settings file keeps (viewMode, sortMethod, thumbCache, skinPicture, ...).
inline HubSettings settings;

inline int autoSearch = 1;        // auto-refresh of the listing
inline int refreshOnActivate = 0; // the next activation of the main window rebuilds the listing
inline std::string listFilePath;  // favourite-pictures list of the file operations
inline int currentToolbar = 0;    // 0, 1 or 2: toolbar1 to toolbar3 under home
inline std::string toolPopupFile; // the toolbar item last pressed with the right button

// A menu choice posted to the main window's dispatcher (moving the focus to Command13 runs it).
inline int menuCommand = 0;
inline std::string menuArgument;
inline int menusReady = 0;

} // namespace hub
