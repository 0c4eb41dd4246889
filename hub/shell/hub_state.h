#pragma once
// The hub's run-long state in one object: the directories set by the splash, the user's name
// and profile root, the stored settings, the start-up state of the main window and the
// dispatcher's mailbox. The program makes it when it starts; every form of the run reaches it
// through state(), and a test begins each case with a fresh one.
#include "hub/shell/commands.h"
#include "hub/shell/hub_settings.h"

#include <array>
#include <string>

namespace hub {

struct HubState {
    std::string windowsDir; // ends with a backslash
    std::string homeDir;    // no final backslash
    std::string rootDir;    // no final backslash
    std::string userName;
    std::string profileRoot; // "" on systems without user profiles

    // Everything the settings file keeps (viewMode, sortMethod, thumbCache, skinPicture, ...).
    HubSettings settings;

    int autoSearch = 1;        // auto-refresh of the listing
    int refreshOnActivate = 0; // the next activation of the main window rebuilds the listing
    std::string listFilePath;  // favourite-pictures list of the file operations
    int currentToolbar = 0;    // 0, 1 or 2: toolbar1 to toolbar3 under home
    std::string toolPopupFile; // the toolbar item last pressed with the right button

    // The menu choice posted to the main window's dispatcher.
    CommandMailbox commandMailbox;

    // The New menu's entries as the menu holder's last load read them (template "^" caption);
    // the New items' click reads them by the item's index.
    std::array<std::string, 21> newMenuEntries;

    // The archive the ZIP routines list and extract, and where they extract it to.
    std::string zipSourceDir, zipFileName, zipTargetDir;
};

// The state of this run.
HubState& state();

// Begins a run with a state as a first start has it, and returns it.
HubState& freshState();

} // namespace hub
