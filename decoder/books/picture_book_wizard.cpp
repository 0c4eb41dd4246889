// The wizard's handlers: the load, the welcome page, step one's picture choice, the directory
// text's guard, the caller's set-up, the step rendering and the preview. Next and Back render
// what the step machine decides.
#include "decoder/books/picture_book_wizard.h"

#include "decoder/books/favourite_lists.h"
#include "decoder/books/picture_book_wizard_texts.h"
#include "decoder/books/picture_names.h"
#include "decoder/launcher/program.h"

#include "platform/forms/owner_modal.h"
#include "platform/forms/picture_thumbnail.h"
#include "platform/runtime/err.h"

namespace decoder {

forms::FormRef<PictureBookWizard> bookWizard;

namespace {

std::string errorDescription() {
    const std::string& d = rt::err().description;
    return d.empty() ? rt::errorText(rt::ErrDeviceUnavailable) : d;
}

} // namespace

// ---- Load and the caller's set-up

void PictureBookWizard::Form_Load() {
    Frame1.Move(120, 0);
    stylePanel.Picture1.Move(120, 840);
    Frame4.Move(3480, 840);
    Frame2.Move(120, 800);
    Frame3.Move(120, 120);
    Move((forms::Screen::Width() - Width()) / 2, (forms::Screen::Height() - Height()) / 2);
    (void)File1.Path(Dir1.Path());
    steps_.directoryChanged(Dir1.Path());
    render();
}

void PictureBookWizard::fileModeSetUp() {
    steps_.setUpFileMode();
    render();
}

void PictureBookWizard::addChosenPicture(const std::string& fullPath) {
    steps_.addCallerPicture(fullPath, books::fileNameOfPath(fullPath));
    render();
}

PictureBookWizard& openPictureBookWizard(books::PictureBookWizardMode mode) {
    PictureBookWizard& wiz = *bookWizard;
    if (mode == books::PictureBookWizardMode::File) wiz.fileModeSetUp();
    // The window it was opened from waits under it: no second chooser, no end of the program.
    forms::ShowOverOwner(wiz);
    return wiz;
}

void favouritesToPictureBookWizard(books::PictureBookWizardMode mode) {
    PictureBookWizard& wiz = openPictureBookWizard(mode);
    wiz.addChosenPictures(books::favouritesForWizard(program().session.favouritesListPath));
}

void PictureBookWizard::addChosenPictures(const std::vector<std::string>& fullPaths) {
    for (const std::string& path : fullPaths) steps_.addCallerPicture(path, books::fileNameOfPath(path));
    render();
}

bool PictureBookWizard::fileMode() const { return steps_.mode() == books::PictureBookWizardMode::File; }

// ---- The welcome page

void PictureBookWizard::Command1_Click() {
    steps_.start();
    render();
}

// ---- Step one: choosing pictures

// A file box that moves to a folder lists it; it is read once per change.
void PictureBookWizard::Dir1_Change() {
    (void)File1.Path(Dir1.Path());
    steps_.directoryChanged(Dir1.Path());
    render();
}

void PictureBookWizard::dir1_Click() {
    const int index = Dir1.ListIndex();
    if (index != -1) (void)Dir1.Path(Dir1.List(index));
}

// A drive that cannot be read is named and both boxes stay on the folder they showed.
void PictureBookWizard::Drive1_Change() {
    if (restoringDrive_) return;
    rt::err().clear();
    if (Dir1.Path(Drive1.Drive().substr(0, 2))) return;
    forms::MsgBox(errorDescription());
    restoringDrive_ = true;
    (void)Drive1.Drive(Dir1.Path());
    restoringDrive_ = false;
}

// The selected files of the file box, in its order; the machine skips paths already listed.
void PictureBookWizard::Command2_Click() {
    std::vector<std::string> names;
    for (int i = 0; i < File1.ListCount(); ++i)
        if (File1.Selected(i)) names.push_back(File1.List(i));
    steps_.addFiles(names);
    render();
}

void PictureBookWizard::Command3_Click() {
    for (int i = 0; i < File1.ListCount(); ++i) File1.Selected(i, true);
    Command2_Click();
}

void PictureBookWizard::Command6_Click() {
    steps_.resetPictures();
    render();
}

// The directory text only ever shows the directory box's folder.
void PictureBookWizard::Text6_Change() {
    if (rendering_) return;
    apply(steps_.editDirectoryText(Text6.Text()));
}

// ---- The buttons

void PictureBookWizard::Command4_Click() { apply(steps_.next()); }

void PictureBookWizard::Command7_Click() { apply(steps_.back()); }

void PictureBookWizard::Command5_Click() { apply(steps_.cancel()); }

// ---- Titles and captions

void PictureBookWizard::Text2_Change() {
    if (rendering_) return;
    steps_.typeTitle(Text2.Text());
    render();
}

void PictureBookWizard::Text3_Change() {
    if (rendering_) return;
    steps_.typeCaption(Text3.Text());
    render();
}

void PictureBookWizard::Option1_Click(int index) {
    if (rendering_) return;
    steps_.setCaptionAbove(index == 0);
    render();
}

void PictureBookWizard::Command15_Click() { apply(steps_.nextPicture()); }

// ---- Ordering: pictures are dragged from "Original order:" onto "New Order:"

void PictureBookWizard::List3_MouseDown(int, int, float, float) {
    steps_.pressOriginal(List3.ListIndex());
    render();
    List3.DragIcon(Command19.DragIcon());
    List3.Drag(forms::vbBeginDrag);
}

void PictureBookWizard::List4_DragOver(forms::Control* source, float, float, int state) {
    if (source != &List3) return;
    if (state == forms::vbEnter) List3.DragIcon(Command20.DragIcon());
    if (state == forms::vbLeave) List3.DragIcon(Command19.DragIcon());
}

void PictureBookWizard::List4_DragDrop(forms::Control* source, float, float) {
    if (source != &List3) return;
    std::vector<int> selected;
    for (int i = 0; i < List3.ListCount(); ++i)
        if (List3.Selected(i)) selected.push_back(i);
    steps_.dropOnNewOrder(selected);
    render();
}

void PictureBookWizard::List4_Click() {
    if (rendering_) return;
    steps_.clickNewOrder(List4.ListIndex());
    render();
}

void PictureBookWizard::Command20_Click() {
    steps_.clearNewOrder();
    render();
}

// ---- Name and place

void PictureBookWizard::Text5_Change() {
    if (rendering_) return;
    steps_.typeName(Text5.Text());
    render();
}

void PictureBookWizard::Text4_Change() {
    if (rendering_) return;
    steps_.typePassword(Text4.Text());
    render();
}

// ---- Help

void PictureBookWizard::Command16_Click() {
    forms::MsgBox(books::htx_texts::kHelpTitles1);
    forms::MsgBox(books::htx_texts::kHelpTitles2);
}

void PictureBookWizard::Command17_Click() { forms::MsgBox(books::htx_texts::kHelpResized); }

void PictureBookWizard::Command18_Click() { forms::MsgBox(books::htx_texts::kHelpThumbnails); }

void PictureBookWizard::Command19_Click() {
    forms::MsgBox(books::htx_texts::kHelpOrder1);
    forms::MsgBox(books::htx_texts::kHelpOrder2);
}

// ---- The step heading

void PictureBookWizard::heading(const std::string& text) {
    Label4[0].Caption(text);
    Label4[1].Caption(text);
}

// ---- The preview

void PictureBookWizard::showPreview(const std::string& path) {
    Image1.Picture(forms::LoadPictureThumbnail(path, forms::twipsToPixels(kPreviewWidth),
                                               forms::twipsToPixels(kPreviewHeight)));
}

void PictureBookWizard::clearPreview() { Image1.Picture(forms::Picture()); }

} // namespace decoder
