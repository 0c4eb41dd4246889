// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "decoder/create_wizard/wizard_design.h"

#include "decoder/create_wizard/wizard_texts.h"

namespace decoder {

namespace t = wizard_texts;

namespace {

// Off the page: right of the visible area, at the same height.
constexpr int kOffPage = 4000;

forms::Label::Props text(const std::string& caption, forms::Colour fore = forms::vbButtonText, bool bold = true) {
    forms::Label::Props p;
    p.Caption = caption;
    p.ForeColor = fore;
    p.BackStyle = forms::vbTransparent;
    p.WordWrap = true;
    p.Font = {.Name = "MS Sans Serif", .Size = 8.25, .Bold = bold};
    return p;
}

// The two small notes under the password box, one line each.
forms::Label::Props note(const std::string& caption) {
    forms::Label::Props p = text(caption, forms::vbButtonText, false);
    p.WordWrap = false;
    p.Font = {.Name = "MS Sans Serif", .Size = 6.75};
    return p;
}

forms::CommandButton::Props button(const std::string& caption) {
    forms::CommandButton::Props p;
    p.Caption = caption;
    return p;
}

forms::OptionButton::Props option(const std::string& caption) {
    forms::OptionButton::Props p;
    p.Caption = caption;
    p.BackColor = forms::RGB(0xC0, 0xC0, 0xC0);
    return p;
}

forms::TextBox::Props box(bool masked) {
    forms::TextBox::Props p;
    if (masked) p.PasswordChar = "*";
    p.Font = {.Name = "MS Sans Serif", .Size = 8.25};
    return p;
}

forms::Rect off(forms::Rect on) { return {on.Left + kOffPage, on.Top, on.Width, on.Height}; }

// Every page's controls in their places on the page.
const std::vector<PagePlace> kFolderPage = {
    {"Dir1",     {120, 700, 2535, 975}},
    {"Drive1",   {120, 1720, 2535, 315}},
    {"Command1", {2760, 960, 735, 375}},
    {"Command2", {2760, 1680, 735, 375}},
};
const std::vector<PagePlace> kNamePage = {
    {"Label6",   {120, 760, 1200, 255}},
    {"Text2",    {1320, 720, 2175, 285}},
    {"Label9",   {240, 1100, 1080, 255}},
    {"Text3",    {1320, 1050, 2175, 285}},
    {"Label11",  {240, 1320, 3255, 195}},
    // The note takes two lines, the buttons stand below them at the page's foot.
    {"Label10",  {120, 1470, 3375, 345}},
    {"Command1", {2760, 1785, 735, 375}},
    {"Command2", {1920, 1785, 795, 375}},
};
const std::vector<PagePlace> kFilesPage = {
    {"List1",    {210, 720, 2535, 915}},
    {"Command3", {240, 1680, 1560, 375}},
};

} // namespace

void addCreateWizardRows(std::vector<DesignRow>& rows) {
    // The step text (its first eight characters are the wizard's state) and the mode.
    rows.push_back({"Label4", -1, "Picture4", {120, 60, 3375, 420}, text(t::kStepOne)});
    rows.push_back({"Label2", -1, "Picture4", {120, 480, 3375, 200}, text("", forms::RGB(0x00, 0x00, 0x80), false)});
    // The folder page
    rows.push_back({"Dir1",     -1, "Picture4", off(kFolderPage[0].at), forms::DiskBox::Props{}});
    rows.push_back({"Drive1",   -1, "Picture4", off(kFolderPage[1].at), forms::DiskBox::Props{}});
    rows.push_back({"Command1", -1, "Picture4", off(kFolderPage[2].at), button(t::kNext)});
    rows.push_back({"Command2", -1, "Picture4", off(kFolderPage[3].at), button(t::kCancel)});
    // The name page
    rows.push_back({"Label6",   -1, "Picture4", off(kNamePage[0].at), text(t::kNameLabel)});
    rows.push_back({"Text2",    -1, "Picture4", off(kNamePage[1].at), box(false)});
    rows.push_back({"Label9",   -1, "Picture4", off(kNamePage[2].at), text(t::kPasswordLabel)});
    rows.push_back({"Text3",    -1, "Picture4", off(kNamePage[3].at), box(true)});
    rows.push_back({"Label11",  -1, "Picture4", off(kNamePage[4].at), note(t::kPasswordOptional)});
    rows.push_back({"Label10",  -1, "Picture4", off(kNamePage[5].at), note(t::kPasswordNote)});
    // The files page ("List1" is the launcher's own list on the page)
    rows.push_back({"Command3", -1, "Picture4", off(kFilesPage[1].at), button(t::kAddToList)});
    // Never shown: archives are always made without folders.
    forms::CheckBox::Props keep;
    keep.Caption = "Keep paths";
    keep.Visible = false;
    rows.push_back({"Check1",   -1, "Picture4", {kOffPage, 2400, 1215, 255}, keep});
    // The first frame's push buttons
    rows.push_back({"Opti", 1, "Frame1", {120, 240, 3200, 255}, option(t::kRegularZip)});
    rows.push_back({"Opti", 2, "Frame1", {120, 540, 3200, 435}, option(t::kPicsOrHtx)});
    rows.push_back({"Opti", 5, "Frame1", {120, 1020, 3200, 255}, option(t::kEncoded)});
    rows.push_back({"Opti", 3, "Frame1", {120, 1320, 3200, 255}, option(t::kExplainThree)});
    rows.push_back({"Opti", 4, "Frame1", {120, 1620, 3200, 255}, option(t::kCancel)});
    // The second frame: HTX kinds or encoders, captioned when it is shown
    // As wide as the frame lets them: "...from pictures only" fits on its line.
    rows.push_back({"Option2", 0, "Frame2", {120, 240, 3240, 255}, option("")});
    rows.push_back({"Option2", 1, "Frame2", {120, 540, 3240, 255}, option("")});
    rows.push_back({"Option2", 2, "Frame2", {120, 840, 3240, 255}, option("")});
    rows.push_back({"Option2", 4, "Frame2", {120, 1140, 3240, 255}, option("")});
    rows.push_back({"Option4", -1, "Frame2", {120, 1500, 3240, 255}, option(t::kCancel)});
}

const std::vector<PagePlace>& wizardPagePlaces(WizardPage page) {
    switch (page) {
    case WizardPage::Folder: return kFolderPage;
    case WizardPage::Name: return kNamePage;
    case WizardPage::Files: return kFilesPage;
    }
    return kFilesPage;
}

} // namespace decoder
