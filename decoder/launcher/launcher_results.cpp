// The results panel's buttons and double click, and the launcher's virus scan.
#include "decoder/launcher/launcher_panel_view.h"
#include "decoder/launcher/launcher_window.h"

#include "decoder/launcher/decode_trouble_window.h"
#include "decoder/launcher/failure_reason.h"

#include "platform/forms/dialogs.h"
#include "platform/forms/open_failure.h"
#include "platform/system/shell_open.h"

namespace decoder {

void LauncherPanelView::message(const std::string& text, const std::string& title) {
    forms::MsgBox(text, forms::vbOKOnly, title);
}

// Any answer other than Yes counts as a refusal. No default button is named here, unlike in
// askCarefully.
bool LauncherPanelView::askYesNo(const std::string& text) {
    return forms::MsgBox(text, forms::vbYesNo) == forms::vbYes;
}

std::optional<std::string> LauncherPanelView::removeFile(const std::string& path) {
    return removeWithReason(path);
}

// Ends the program through forms::End and not by unloading the window, so the end routine
// registered in main settles the extracted files.
void LauncherPanelView::endProgram() { forms::End(); }

int LauncherPanelView::selectedIndex() const { return w_.List3.ListIndex(); }

std::string LauncherPanelView::entry(int index) const { return w_.List3.List(index); }

int LauncherPanelView::entryCount() const { return w_.List3.ListCount(); }

// The same List call reads an entry when given an index alone and replaces its text when given a
// name as well.
void LauncherPanelView::setEntry(int index, const std::string& name) { w_.List3.List(index, name); }

void LauncherPanelView::removeEntry(int index) { w_.List3.RemoveItem(index); }

// Rename, erase and virus check go grey, while Help and Exit stay usable.
void LauncherPanelView::disableFileButtons() {
    w_.Command5.Enabled(false);
    w_.Command7.Enabled(false);
    w_.Command8.Enabled(false);
}

// No is the default button here, so pressing Enter without reading does not agree.
bool LauncherPanelView::askCarefully(const std::string& text, const std::string& title) {
    return forms::MsgBox(text, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, title) ==
           forms::vbYes;
}

// The optional is handed on unchanged, which keeps a result without a value distinct from an empty
// text.
std::optional<std::string> LauncherPanelView::input(const std::string& prompt, const std::string& title,
                                                    const std::string& defaultText) {
    return forms::InputBox(prompt, title, defaultText);
}

// The document opens with "c:\" as its working folder, whereas the help page uses the session's
// workDir. The call's result goes to reportOpen together with the path.
void LauncherPanelView::openDocument(const std::string& path) {
    forms::reportOpen(sys::ShellExecuteA("", path, "", "c:\\", 1), path, "    ");
}

void LauncherPanelView::troubleWindow() { decodeTroubleWindow->Show(); }

void LauncherPanelView::antivirusChooser() { calls().antivirusChooser(); }

// As in the button handlers below, the view and the panel exist for this one call. Whatever must
// last from one click to the next has to live in the session or in the window's controls.
void LauncherWindow::List3_DblClick() {
    LauncherPanelView view(*this);
    ResultsPanel(session, view).openSelected();
}

void LauncherWindow::command5_Click() {
    LauncherPanelView view(*this);
    ResultsPanel(session, view).renameSelected();
}

void LauncherWindow::Command7_Click() {
    LauncherPanelView view(*this);
    ResultsPanel(session, view).eraseSelected();
}

void LauncherWindow::command8_Click() {
    LauncherPanelView view(*this);
    ResultsPanel(session, view).scanSelected();
}

void LauncherWindow::Command6_Click() {
    LauncherPanelView view(*this);
    ResultsPanel(session, view).help();
}

// Unlike the exi_Click menu command, which unloads the window, this ends the program directly.
void LauncherWindow::Command4_Click() { forms::End(); }

void LauncherWindow::scanbutt() {
    // Selecting the hidden option clears the visible ones, so the option can be chosen again.
    Option1.Value(true);
    LauncherPanelView view(*this);
    // This command goes through the same view as the panel's buttons, so its messages and
    // questions appear in the same dialogs.
    ResultsPanel(session, view).scanCurrentFile();
}

} // namespace decoder
