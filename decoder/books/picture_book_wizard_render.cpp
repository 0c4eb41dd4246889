// Rendering the wizard from its step machine: the view copied onto the controls after every
// action, then the action's effects (messages, caption files, browsing, writing, focus, close).
#include "decoder/books/picture_book_wizard.h"

#include "decoder/books/htx_writer.h"
#include "decoder/launcher/program.h"

#include "platform/system/atomic_file.h"
#include "platform/system/drives.h"

#include <string>
#include <vector>

namespace decoder {

namespace {

// Refills a list box only when its entries differ, so a long list is not rebuilt on each key.
void syncList(forms::ListBox& box, const std::vector<std::string>& items) {
    bool same = box.ListCount() == static_cast<int>(items.size());
    for (int i = 0; same && i < box.ListCount(); ++i) same = box.List(i) == items[std::size_t(i)];
    if (same) return;
    box.Clear();
    for (const std::string& item : items) box.AddItem(item);
}

void syncText(forms::TextBox& box, const std::string& text) {
    if (box.Text() != text) box.Text(text);
}

// The caption box's text and a line end. A caption file that cannot be written is skipped: the
// machine keeps the text for the writer.
void writeCaptionFile(const std::string& programDir, const books::CaptionFileWrite& file) {
    const std::string host = sys::toHostPath(books::captionFilePath(programDir, file.picture));
    if (!host.empty()) (void)sys::replaceFileContents(host, file.text + "\r\n");
}

} // namespace

void PictureBookWizard::render() {
    rendering_ = true;
    const books::PictureBookWizardView& v = steps_.view();
    const books::PictureBookWizardControls& c = v.controls;
    if (Caption() != v.caption) Caption(v.caption);
    for (int i = 0; i <= 1; ++i) {
        Label1[i].Caption(v.welcome.heading);
        Label2[i].Caption(v.welcome.introduction);
        Label2[i + 2].Visible(v.welcome.secondParagraphVisible);
        // Alone, the introduction takes the second paragraph's room too: it is the longer text.
        const forms::Label& second = Label2[i + 2];
        const int alone = second.Top() + second.Height() - Label2[i].Top();
        Label2[i].Height(v.welcome.secondParagraphVisible ? second.Height() : alone);
    }
    Frame1.Visible(c.stepPanel);
    heading(v.heading);

    Label5[0].Visible(c.pictureListLabel);
    Label5[1].Visible(c.directoriesLabel);
    Label5[2].Visible(c.filesLabel);
    Dir1.Visible(c.directoryBox);
    Drive1.Visible(c.driveBox);
    File1.Visible(c.fileBox);
    if (File1.Pattern() != c.filePattern) (void)File1.Pattern(c.filePattern);
    List1.Visible(c.pictureLists);
    List2.Visible(c.pictureLists);
    for (forms::CommandButton* b : {&Command2, &Command3, &Command6}) b->Visible(c.pictureListButtons);

    Command7.Visible(c.backVisible);
    Command4.Caption(c.nextCaption);
    Command4.Enabled(c.nextEnabled);
    if (c.nextIsDefault && !Command4.Default()) Command4.Default(true);

    stylePanel.Picture1.Visible(c.stylePanel);

    Frame2.Visible(c.titlesFrame);
    Label6.Caption(c.pictureCounter);
    if (c.previewPath != previewShown_) {
        previewShown_ = c.previewPath;
        if (previewShown_.empty())
            clearPreview();
        else
            showPreview(previewShown_);
    }
    Command15.Visible(c.nextPictureVisible);
    Command15.Enabled(c.nextPictureEnabled);

    Frame3.Visible(c.orderingFrame);
    for (forms::Control* o : std::initializer_list<forms::Control*>{&List3, &List4, &Command19, &Command20})
        o->Enabled(c.orderingEnabled);
    Label10.Visible(c.onlyOnePictureLabel);

    Frame4.Visible(c.nameFrame);
    Label11[0].Caption(c.nameLabel);
    for (int i = 1; i <= 3; ++i) Label11[i].Visible(c.bookNameControls);
    for (forms::Control* o : std::initializer_list<forms::Control*>{&Option2[0], &Option2[1], &Text6, &Text4})
        o->Visible(c.bookNameControls);
    Check1.Visible(c.thumbnailControls);
    Command18.Visible(c.thumbnailControls);

    syncList(List1, v.list1);
    syncList(List2, v.list2);
    syncList(List3, v.list3);
    syncList(List4, v.list4);
    syncList(List5, v.list5);
    syncList(List6, v.list6);
    Label8.Caption(std::to_string(v.label8));
    syncText(Text2, v.titleText);
    syncText(Text3, v.captionText);
    if (Option1[v.captionAbove ? 0 : 1].Value() == false) Option1[v.captionAbove ? 0 : 1].Value(true);
    syncText(Text5, v.nameText);
    syncText(Text4, v.passwordText);
    syncText(Text6, v.directoryText);
    pickDir = v.pickDir;
    rendering_ = false;
}

void PictureBookWizard::apply(const books::PictureBookWizardEffects& effects) {
    render();
    for (const std::string& text : effects.messages) forms::MsgBox(text);
    for (const books::CaptionFileWrite& file : effects.captionFiles)
        writeCaptionFile(program().session.programDir, file);
    if (effects.browseTo) {
        // The boxes' Change handlers list the folder and report it to the machine.
        (void)Drive1.Drive(effects.browseTo->drive);
        (void)Dir1.Path(effects.browseTo->directory);
    }
    if (effects.work != books::PictureBookWizardWork::None && runWriter(effects.work)) return; // unloaded
    if (effects.focus == books::PictureBookWizardFocus::TitleBox) Text2.SetFocus();
    if (effects.focus == books::PictureBookWizardFocus::NameBox) Text5.SetFocus();
    if (!effects.close) return;
    Frame1.Visible(false);
    forms::Unload(*this);
}

} // namespace decoder
