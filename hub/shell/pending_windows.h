#pragma once
// Secondary windows that the commands open: the copy/move window, the search window and the setup
// wizard (the about box is common/about_box.h). Each window's own code fills these in; until it
// is there, opening one shows nothing.
#include <string>
#include <vector>

namespace hub {

// The copy/move window (hub/copyMoveWindow).
enum class CopyMoveLayout {
    Plain,   // the destination display and the Copy, Move and Make hyperlinks buttons
    Kill,    // the files to delete and the kill button in their place
    Colours, // the colour panel over the window
};
struct CopyMoveSetup {
    std::string caption = {};         // the job: "..to the d: drive", "Copying, moving, ..."; "" to leave it
    std::string sourceFolder = {};    // Label1
    std::string destination = {};     // Dir2's path, "" to leave it
    std::string command4Caption = {}; // "" to leave it
    bool modal = true;
    CopyMoveLayout layout = CopyMoveLayout::Plain;
};
// Its item list becomes exactly these entries (loading the window hidden): every opening names
// its own items, so nothing another command put there earlier rides along. False (and said) while
// the window's job is under way: that job keeps its items.
[[nodiscard]] bool copyMoveSetItems(const std::vector<std::string>& entries);
void copyMoveShow(const CopyMoveSetup& setup);
void copyMoveShowBackup(const std::string& sourceFolder, const std::string& destination);
void copyMoveUnload();

// The search window: "File Search" from a drive and folder, or "Auto-add Hyperlinks".
void searchWindowShow(const std::string& caption, const std::string& shownFolder, const std::string& drive,
                      const std::string& folder);

// The setup wizard, its check boxes ticked and start option chosen from the settings.
struct SetupWizardTicks {
    bool fullColour = false, singleClickDirs = false, singleClickFiles = false, useRecycle = false,
         previewBar = false;
    int startDirOption = 0; // 2 or 3 selects Option6 of that index, 0 none
};
void setupWizardShow(const SetupWizardTicks& ticks);

} // namespace hub
