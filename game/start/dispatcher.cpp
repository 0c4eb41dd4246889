// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "game/start/dispatcher.h"

#include "game/start/as_module.h"
#include "game/start/board_windows.h"
#include "game/window3d/hexaro_form.h"

namespace game::start {

forms::FormRef<Form3> form3;

namespace {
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

Form3::Form3() : Form({.Caption = "Form3", .Left = 3015, .Top = 5550, .Width = 6690, .Height = 4695, .Visible = false}) {
    on(Load, &Form3::Form_Load);
}

void Form3::Form_Load() {
    as::setbasedir();
    registerBoardWindows();
    switch (chooseStart(programArgument())) {
    case StartChoice::Notice:
        forms::MsgBox(kLevelNotice);
        break;
    case StartChoice::Board4DHalf:
        as::halfLevelStart = 1;
        showForm2();
        break;
    case StartChoice::Board4D:
        showForm2();
        break;
    case StartChoice::Board3D:
        window3d::hexaroForm->Show();
        break;
    }
    form3.unload();
}

} // namespace game::start
