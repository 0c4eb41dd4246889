// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "game/start/dispatcher.h"

#include "game/start/as_module.h"
#include "game/start/board_windows.h"
#include "game/window3d/board3d_window.h"

namespace game::start {

forms::FormRef<StartUpForm> startUpForm;

namespace {
// The string is created on first use and holds the argument until the start-up form loads, so
// setProgramArgument must run before that.
std::string& programArgument() {
    static std::string argument;
    return argument;
}
} // namespace

void setProgramArgument(const std::string& argument) {
    programArgument() = argument;
}

StartChoice chooseStart(const std::string& argument) {
    if (argument == "1" || argument == "2" || argument == "3")
        return StartChoice::Notice;
    if (argument == "4")
        return StartChoice::Board4D;
    if (argument == "5")
        return StartChoice::Board4DHalf;
    return StartChoice::Board3D;
}

StartUpForm::StartUpForm() : Form({.Caption = "Form3", .Left = 3015, .Top = 5550, .Width = 6690, .Height = 4695, .Visible = false}) {
    on(Load, &StartUpForm::Form_Load);
}

// The order matters: the base folder is stored and the openers are registered before a board
// appears, because its help and Programs menus depend on them.
void StartUpForm::Form_Load() {
    as::setbasedir();
    registerBoardWindows();
    switch (chooseStart(programArgument())) {
    case StartChoice::Notice:
        forms::MsgBox(kLevelNotice);
        break;
    case StartChoice::Board4DHalf:
        // Set before the window is shown, so the value is already there when the 4D board loads.
        as::halfLevelStart = 1;
        showBoard4DWindow();
        break;
    case StartChoice::Board4D:
        showBoard4DWindow();
        break;
    case StartChoice::Board3D:
        window3d::board3dWindow->Show();
        break;
    }
    // With the start-up form gone, the board window keeps the program running; after the notice no
    // window is left and it ends.
    startUpForm.unload();
}

} // namespace game::start
