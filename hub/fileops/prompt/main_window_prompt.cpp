// The main window's item commands that go through the prompt dialog: make a folder, rename the
// selected item, delete files. Each fills the prompt in, hides the main window and shows the
// prompt without waiting; the prompt's OK does the work.
#include "common/hyperlink.h"
#include "hub/fileops/prompt/prompt_dialog.h"
#include "hub/fileops/prompt/prompt_fields.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"

namespace hub {

namespace {

// What an option button's mark and its gap take before the caption.
constexpr int kOptionMarkTwips = 330;

constexpr forms::Colour kMagenta = 0xFF00FF;

constexpr int kPictureGrid = 2; // the view mode of the picture grid

void showPrompt(MainWindow& f, PromptDialog& p) {
    p.titleWindow();
    f.Hide();
    p.Show(forms::vbModeless);
    p.Text2.SetFocus();
}

} // namespace

void MainWindow::makedir() {
    PromptDialog& p = *promptDialog;
    p.Label29.Caption("Make Directory");
    p.Label32.Caption("In sub DIR");
    p.Label33.Caption("New directory");
    p.Text3.Text(dirBoxPath());
    p.Text2.Text("");
    p.Text3.Enabled(false);
    showPrompt(*this, p);
}

void MainWindow::renameitem() {
    // The name on disk, also while the name box shows a hyperlink's caption.
    const std::string selected = selectedName();
    const std::optional<prompt::RenameFields> fields = prompt::renameFields(selected);
    if (!fields) return;
    PromptDialog& p = *promptDialog;
    p.Text3.Enabled(false);
    p.Label29.Caption(fields->title);
    p.Label32.Caption(fields->upperCaption);
    p.Label33.Caption(fields->lowerCaption);
    if (fields->hyperlink) {
        // A hyperlink file's present caption, for the user to see; OK does not read it.
        if (selected.front() != '\\') p.Text3.Text(common::readHyperlinkFile(selected).caption);
        p.renamedHyperlink = selected;
        p.Text2.Text("");
        showPrompt(*this, p);
        return;
    }
    p.Text3.Text(fields->upperText);
    p.Text2.Text(fields->answer);
    p.Label6.Caption(fields->extension);
    if (fields->keepExtension) {
        p.Check1.Visible(true);
        p.Check1.Value(forms::vbChecked);
    }
    showPrompt(*this, p);
    p.Text2.SelStart(0);
    p.Text2.SelLength(fields->selectLength);
}

void MainWindow::delfiles() {
    // The selection as the user acted on it: showing the prompt lets events run. Every row shown
    // selected is offered, the name box's one first among them; but no folder in the picture
    // grid, which deletes none.
    const std::string selected = selectedName();
    const prompt::DeleteFields fields =
        prompt::deleteFields(selected, selectedEntries(), state().settings.viewMode != kPictureGrid);
    PromptDialog& p = *promptDialog;
    p.Text3.Text("*.txx");
    p.Text2.Text("");
    Hide();
    p.Show(forms::vbModeless);
    p.Label32.Caption("Example");
    p.Label33.Caption("File type");
    p.Option1.Visible(true);
    p.Label29.Caption("Delete files");
    p.titleWindow();
    p.deleteOffer = fields;
    // A file without a type has no type pattern to offer: its choice stays hidden.
    p.Option2.Visible(fields.fileSelected && !fields.typeCaption.empty());
    if (!fields.typePattern.empty()) {
        p.Label2.Caption(fields.typePattern);
        p.Option2.Caption(fields.typeCaption);
    }
    if (!fields.rows.empty()) {
        p.Option3.Visible(true);
        // The option's caption beside its mark: a long text is cut in its middle to fit.
        p.Option3.Caption(prompt::nameToFit(fields.answer, p.Option3.Width() - kOptionMarkTwips,
                                            [&p](const std::string& t) { return p.Picture7.TextWidth(t); }));
        p.Option3.Value(true); // its click puts the answer into the box
    }
    p.Text2.SetFocus();
    // Filling the answer in made OK the default; a bare Enter must not delete what the user has
    // not yet looked at. Typing or clicking in the prompt makes OK the default again.
    p.Command58.Default(true);
}

void MainWindow::lblOpenSave_Click(int Index) {
    if (Index == 0) renameitem();
}

void MainWindow::lblopensave_MouseMove(int Index, int, int, float, float) {
    if (Index != 0) return;
    lblopensave[0].ForeColor(kMagenta);
    Label13.Caption("Rename this file or directory");
}

void MainWindow::wirePromptEvents() {
    on(lblopensave, &forms::Label::Click, &MainWindow::lblOpenSave_Click);
    on(lblopensave, &forms::Label::MouseMove, &MainWindow::lblopensave_MouseMove);
}

} // namespace hub
