#pragma once
// The window "Other programs preview": a few words on each of the suite's other programs, a
// button that opens the suite's own read-me page and one that closes the window.
#include "platform/forms/forms.h"

namespace decoder {

class OtherProgramsWindow : public forms::Form {
public:
    OtherProgramsWindow();

    forms::Label Label1;
    forms::ControlArray<forms::Label> Label2; // program names
    forms::ControlArray<forms::Label> Label3; // what each does
    forms::CommandButton Command1;            // "Close this window   ( return )": Return and Escape
    forms::CommandButton Command2;            // the read-me page

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
};

extern forms::FormRef<OtherProgramsWindow> otherProgramsWindow;

// The page the second button opens: the suite's read-me in home.
inline constexpr const char* kSuitePage = "README.md";

} // namespace decoder
