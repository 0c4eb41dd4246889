#pragma once
// The decode-trouble window: why a file may not decode, and five ways on: the
// quoted-printable decoder, the text editor, a tutorial on cutting the lines above a MIME part,
// and two repairs that write new.mim beside the file. It works on the session's savedPath.
#include "decoder/launcher/session.h"

#include "platform/forms/forms.h"

namespace decoder {

class DecodeTroubleWindow : public forms::Form {
public:
    DecodeTroubleWindow();

    Session& session;

    // ---- The practice menu, shown only with the tutorial
    forms::Menu fil;
    forms::Menu ope, sep1, sav, sava, sep2, prnt, sep3, edd;

    // ---- The main face
    forms::Label Label1;
    forms::OptionButton Option1, Option3, Option2, option5;
    forms::CommandButton Command1;
    forms::OptionButton Option4; // outside the window: selecting it clears the visible choices

    // ---- The tutorial and the other options, each covering the main face
    forms::Frame Frame1;
    forms::Frame Frame2;
    forms::ControlArray<forms::Label> Label2, Label3, Label4, Label5;
    forms::TextBox Text1;
    forms::OptionButton Option6, Option7, Option8, Option9, Option10;

    void Form_Load();
    // The quoted-printable decoder's path; empty when it is not installed (it is not the suite's).
    std::string quotedPrintableDecoder() const;
    void option1_Click();
    void option2_Click();
    void Option3_Click();
    void Option5_Click();
    void command1_Click();
    void Option6_Click();
    void Option7_Click();
    void option8_Click();
    void option9_Click();
    void Option10_Click();
    void ope_Click();
    void sav_Click();
    void sava_Click();
    void prnt_Click();
    void edd_Click();

    void otherfom();
    void refom();

private:
    // The folder of savedPath with its backslash, and new.mim in it on the host.
    std::string folder() const;
    // Shows the start text and refuses new.mim itself (the program then ends); false when refused.
    bool mayRepair(const std::string& startText);
    void finishRepair(bool written, bool explainTemp);
};

extern forms::FormRef<DecodeTroubleWindow> decodeTroubleWindow;

} // namespace decoder
