// The wizard's handlers: the load, the welcome page, step one's picture choice, the directory
// text's guard, the caller's set-up, the step rendering and the preview. Next and Back render
// what the step machine decides.
#include "decoder/books/htx_wiz.h"

#include "decoder/chooser/chooser_modes.h"

#include "platform/forms/picture_thumbnail.h"
#include "platform/runtime/err.h"

namespace decoder {

forms::FormRef<HtxWiz> htxWiz;

namespace {

constexpr const char* kPicsCaption = "PICS Multiple Picture File Maker";
constexpr const char* kPicsWelcome = "Welcome to the PICS multiple picture file maker";
constexpr const char* kDirectoryTextGuard = "    To change where you wish to put the HTX file change to the "
                                            "directory you wish to have it on the left.";

std::string fileNameOf(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

std::string errorDescription() {
    const std::string& d = rt::err().description;
    return d.empty() ? rt::errorText(rt::ErrDeviceUnavailable) : d;
}

} // namespace

// ---- Load and the caller's set-up

void HtxWiz::Form_Load() {
    Frame1.Move(120, 0);
    stylePanel.Picture1.Move(120, 840);
    Frame4.Move(3480, 840);
    Frame2.Move(120, 800);
    Frame3.Move(120, 120);
    Move((forms::Screen::Width() - Width()) / 2, (forms::Screen::Height() - Height()) / 2);
    (void)File1.Path(Dir1.Path());
    pickDir = folderPrefixOf(Dir1.Path());
    Text6.Text(Dir1.Path());
}

void HtxWiz::fileModeSetUp(const std::string& picsParagraph) {
    Caption(kPicsCaption);
    Label1[0].Caption(kPicsWelcome);
    Label1[1].Caption(kPicsWelcome);
    Label2[2].Visible(false);
    Label2[3].Visible(false);
    Label2[0].Caption(picsParagraph);
    Label2[1].Caption(picsParagraph);
}

void HtxWiz::addChosenPicture(const std::string& fullPath) {
    List1.AddItem(fullPath);
    List2.AddItem(fileNameOf(fullPath));
    Command4.Enabled(true);
}

bool HtxWiz::fileMode() const { return Caption().substr(0, 4) == "PICS"; }

// ---- The welcome page

void HtxWiz::Command1_Click() { Frame1.Visible(true); }

// ---- Step one: choosing pictures

void HtxWiz::Dir1_Change() {
    (void)File1.Path(Dir1.Path());
    File1.Refresh();
    pickDir = folderPrefixOf(Dir1.Path());
    Text6.Text(Dir1.Path());
}

void HtxWiz::dir1_Click() {
    const int index = Dir1.ListIndex();
    if (index != -1) (void)Dir1.Path(Dir1.List(index));
}

// A drive that cannot be read is named and both boxes stay on the folder they showed.
void HtxWiz::Drive1_Change() {
    if (restoringDrive_) return;
    rt::err().clear();
    if (Dir1.Path(Drive1.Drive().substr(0, 2))) return;
    forms::MsgBox(errorDescription());
    restoringDrive_ = true;
    (void)Drive1.Drive(Dir1.Path());
    restoringDrive_ = false;
}

// Each selected file, in the box's order, joins the list unless its full path is there already.
void HtxWiz::Command2_Click() {
    for (int i = 0; i < File1.ListCount(); ++i) {
        if (!File1.Selected(i)) continue;
        const std::string path = pickDir + File1.List(i);
        bool listed = false;
        for (int j = 0; j < List1.ListCount() && !listed; ++j) listed = List1.List(j) == path;
        if (listed) continue;
        List1.AddItem(path);
        List2.AddItem(File1.List(i));
    }
    if (List1.ListCount() == 0) return;
    Command4.Enabled(true);
    Command4.Default(true);
}

void HtxWiz::Command3_Click() {
    for (int i = 0; i < File1.ListCount(); ++i) File1.Selected(i, true);
    Command2_Click();
}

void HtxWiz::Command6_Click() {
    List1.Clear();
    List2.Clear();
    Command4.Enabled(false);
}

// The directory text only ever shows the directory box's folder.
void HtxWiz::Text6_Change() {
    if (Text6.Text() == Dir1.Path()) return;
    forms::MsgBox(kDirectoryTextGuard);
    Text6.Text(Dir1.Path());
}

// ---- The buttons. Next and Back apply the step machine's decision for the current step.

void HtxWiz::Command4_Click() {}

void HtxWiz::Command7_Click() {}

void HtxWiz::Command5_Click() {
    Frame1.Visible(false);
    forms::Unload(*this);
}

// ---- Rendering a step

void HtxWiz::heading(const std::string& text) {
    Label4[0].Caption(text);
    Label4[1].Caption(text);
}

void HtxWiz::setPictureChoiceVisible(bool visible) {
    for (int i = 0; i <= 2; ++i) Label5[i].Visible(visible);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Dir1, &Drive1, &File1, &List1, &List2,
                                                                    &Command2, &Command3, &Command6})
        c->Visible(visible);
}

void HtxWiz::showStep(WizardStep step) {
    const bool book = !fileMode();
    setPictureChoiceVisible(step == WizardStep::PickPictures);
    stylePanel.Picture1.Visible(step == WizardStep::LetterStyle);
    Frame2.Visible(step == WizardStep::Titles || step == WizardStep::Ordering);
    Frame3.Visible(step == WizardStep::Ordering);
    Frame4.Visible(step == WizardStep::NameAndPlace);
    Command7.Visible(book && step != WizardStep::PickPictures);
    if (step != WizardStep::NameAndPlace) return;
    // The name step keeps the folder boxes beside the name frame to choose where the file goes.
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&Label5[1], &Label5[2], &Dir1, &Drive1, &File1})
        c->Visible(true);
    for (int i = 1; i <= 3; ++i) Label11[i].Visible(book);
    Option2[0].Visible(book);
    Option2[1].Visible(book);
    Text6.Visible(book);
    Text4.Visible(book);
    Check1.Visible(!book);
    Command18.Visible(!book);
}

// ---- The preview

void HtxWiz::showPreview(const std::string& path) {
    Image1.Picture(forms::LoadPictureThumbnail(path, forms::twipsToPixels(kPreviewWidth),
                                               forms::twipsToPixels(kPreviewHeight)));
}

void HtxWiz::clearPreview() { Image1.Picture(forms::Picture()); }

} // namespace decoder
