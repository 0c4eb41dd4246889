#include "hub/fileops/prompt/prompt_dialog.h"

#include "hub/fileops/prompt/onscreen_keyboard.h"
#include "hub/fileops/prompt/prompt_actions.h"
#include "hub/fileops/prompt/prompt_fields.h"
#include "hub/shell/failure_text.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"

namespace hub {

namespace {

forms::Font formFont() { return {.Name = "MS Sans Serif", .Size = 8.25, .Bold = true}; }

forms::FormProps formProps() {
    forms::FormProps p;
    p.Width = kPromptDialogWidth;
    p.Height = kPromptDialogHeight;
    p.BorderStyle = forms::vbBSNone;
    // The main window hides while the prompt is up: the prompt is then the program's only
    // window, listed in the task bar under its title so that it cannot be lost.
    p.Caption = forms::App::Title();
    p.ControlBox = false;
    p.MinButton = false;
    p.MaxButton = false;
    p.Font = formFont();
    return p;
}

} // namespace

const DesignTable& PromptDialog::D() {
    static const DesignTable table(promptDialogControls(), formFont());
    return table;
}

PromptDialog::PromptDialog() : Form(formProps()) {
    fillArrays();
    on(Load, &PromptDialog::Form_Load);
    on(Unload, &PromptDialog::Form_Unload);
    // The background's paint makes Cancel the default button. The toolkit repaints the background
    // under every label and box that changes, which would take the default from OK at each key
    // typed, so it runs when the window is shown or brought back to the front.
    on(Activate, &PromptDialog::Picture7_Paint);
    on(Command43.Click, &PromptDialog::Command43_Click);
    on(Command58.Click, &PromptDialog::Command58_Click);
    on(Text2.Change, &PromptDialog::Text2_Change);
    on(Option1.Click, &PromptDialog::Option1_Click);
    on(Option2.Click, &PromptDialog::Option2_Click);
    on(Option3.Click, &PromptDialog::Option3_Click);
    on(letter, &forms::CommandButton::Click, &PromptDialog::letter_Click);
    on(letter, &forms::CommandButton::MouseMove, &PromptDialog::letter_MouseMove);
    // The prompt has no title bar of the window manager's: it is moved by its background and title.
    Picture7.MouseDown = [this](int, int, float X, float Y) { drag_.begin(*this, X, Y); };
    Picture7.MouseMove = [this](int, int, float X, float Y) {
        clearlet();
        (void)drag_.follow(*this, X, Y);
    };
    Picture7.MouseUp = [this](int, int, float, float) { (void)drag_.end(); };
    Label29.MouseDown = [this](int, int, float X, float Y) { drag_.begin(*this, X, Y); };
    Label29.MouseMove = [this](int, int, float X, float Y) { (void)drag_.follow(*this, X, Y); };
    Label29.MouseUp = [this](int, int, float, float) { (void)drag_.end(); };
    Label4.MouseMove = [this](int, int, float, float) { clearlet(); };
    Check1.MouseMove = [this](int, int, float, float) { clearlet(); };
    wireSkinPanel();
}

forms::Container* PromptDialog::containerNamed(const std::string& key) {
    if (key.empty()) return this;
    if (key == "Picture7") return &Picture7;
    if (key == "Picture1") return &Picture1;
    if (key == "Frame1") return &Frame1;
    return nullptr;
}

void PromptDialog::Form_Load() {
    Move(forms::Screen::Width() / 2 - kPromptDialogWidth / 2,
         forms::Screen::Height() / 2 - kPromptDialogHeight / 2, kPromptDialogWidth, kPromptDialogHeight);
    Picture7.Move(0, 0);
    Picture1.Move(120, 120);
    Frame1.Move(120, -60);
    setlet();
    clearlet();
}

void PromptDialog::Form_Unload(int&) {
    state().refreshOnActivate = 1;
    if (!mainWindow.isLoaded()) return;
    mainWindow->main.Visible(true);
    mainWindow->Show();
}

void PromptDialog::Command43_Click() {
    if (Text2.Text().empty()) {
        Text2.SetFocus();
        return;
    }
    switch (prompt::modeOfTitle(Label29.Caption())) {
    case prompt::PromptMode::MakeDirectory:
        if (prompt::directoryNameRefused(Text2.Text())) {
            forms::MsgBox(prompt::kDirectoryNameRefused, forms::vbOKOnly);
            return;
        }
        Text2.Text(prompt::withoutLeadingSlashesAndBlanks(Text2.Text()));
        prompt::makeDirectory(Text3.Text(), Text2.Text());
        break;
    case prompt::PromptMode::Rename: {
        const std::string typed = Text2.Text();
        const std::optional<std::string> renamed =
            prompt::renamedName(typed, Label6.Caption(), Check1.Value() == forms::vbChecked);
        if (!renamed) {
            (void)rt::fail(rt::ErrBadFileNumber);
            reportFailure(typed);
            break;
        }
        Text2.Text(*renamed);
        if (!prompt::renameItem(Text3.Text(), *renamed))
            reportFailure(prompt::renameFailureSubject(Text3.Text(), *renamed));
        break;
    }
    case prompt::PromptMode::HyperlinkRename: {
        const std::string& file = renamedHyperlink;
        if (!prompt::rewriteHyperlinkCaption(file, Text2.Text())) reportFailure(file);
        break;
    }
    case prompt::PromptMode::DeleteFiles:
        if (prompt::deletesOfferedRows(deleteOffer, Text2.Text())) {
            // Exactly the rows shown selected: the files at once, the folders through the kill
            // window, once the main window is back; each one that stays is named.
            const std::vector<std::string> rows = deleteOffer.rows;
            closePrompt();
            if (mainWindow.isLoaded()) mainWindow->deleteEntries(rows);
            return;
        }
        if (!prompt::deleteFiles(Text2.Text(),
                                 deleteOffer.rows.size() == 1 ? deleteOffer.answer : std::string()))
            reportFailure(Text2.Text());
        break;
    case prompt::PromptMode::None: break;
    }
    closePrompt();
}

void PromptDialog::titleWindow() { Caption(Label29.Caption() + " - " + forms::App::Title()); }

void PromptDialog::Command58_Click() { forms::Unload(*this); }

void PromptDialog::Text2_Change() { Command43.Default(true); }

void PromptDialog::Picture7_Paint() { Command58.Default(true); }

void PromptDialog::Option1_Click() {
    if (Label29.Caption() == "Delete files")
        Text2.Text("*.*");
    else
        Text3.Text("*.*");
}

void PromptDialog::Option2_Click() {
    if (Label29.Caption() == "Delete files")
        Text2.Text(Label2.Caption());
    else
        Text3.Text(Label2.Caption());
}

void PromptDialog::Option3_Click() {
    if (Label29.Caption() == "Delete files")
        Text2.Text(deleteOffer.answer);
    else
        Text3.Text(Option3.Caption());
}

void PromptDialog::closePrompt() {
    if (mainWindow.isLoaded()) mainWindow->main.Visible(true);
    forms::Unload(*this);
}

void PromptDialog::reportFailure(const std::string& path) {
    forms::MsgBox(failureText(path), forms::vbOKOnly);
}

} // namespace hub
