// The results panel's buttons and double click, and the launcher's virus scan.
#include "decoder/launcher/swit.h"
#include "decoder/launcher/swit_panel_view.h"

#include "decoder/launcher/failure_reason.h"
#include "decoder/launcher/form3.h"

#include "platform/forms/dialogs.h"
#include "platform/system/shell_open.h"

namespace decoder {

void SwitPanelView::message(const std::string& text, const std::string& title) {
    forms::MsgBox(text, forms::vbOKOnly, title);
}

bool SwitPanelView::askYesNo(const std::string& text) {
    return forms::MsgBox(text, forms::vbYesNo) == forms::vbYes;
}

// Shares removeWithReason with the rest of the panel, so a value returned means failure.
std::optional<std::string> SwitPanelView::removeFile(const std::string& path) {
    return removeWithReason(path);
}

void SwitPanelView::endProgram() { forms::End(); }

int SwitPanelView::selectedIndex() const { return w_.List3.ListIndex(); }

std::string SwitPanelView::entry(int index) const { return w_.List3.List(index); }

int SwitPanelView::entryCount() const { return w_.List3.ListCount(); }

// The two-argument List writes the row; the one-argument form above reads it.
void SwitPanelView::setEntry(int index, const std::string& name) { w_.List3.List(index, name); }

void SwitPanelView::removeEntry(int index) { w_.List3.RemoveItem(index); }

// Command5 renames, Command7 erases and Command8 scans. Help and exit need no listed file and stay
// enabled.
void SwitPanelView::disableFileButtons() {
    w_.Command5.Enabled(false);
    w_.Command7.Enabled(false);
    w_.Command8.Enabled(false);
}

bool SwitPanelView::askCarefully(const std::string& text, const std::string& title) {
    // The second button is No, so pressing Enter without reading declines the erase or the offer
    // to set up an anti-virus program.
    return forms::MsgBox(text, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, title) ==
           forms::vbYes;
}

std::optional<std::string> SwitPanelView::input(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) {
    return forms::InputBox(prompt, title, defaultText);
}

void SwitPanelView::openDocument(const std::string& path) {
    (void)sys::ShellExecuteA("", path, "", "c:\\", 1);
}

void SwitPanelView::troubleWindow() { form3->Show(); }

void SwitPanelView::antivirusChooser() { calls().antivirusChooser(); }

void Swit::List3_DblClick() {
    // ResultsPanel keeps references to the session and the view, so the view must outlive it. Both
    // last only for this click; what has to persist belongs in the session or the list.
    SwitPanelView view(*this);
    ResultsPanel(session, view).openSelected();
}

void Swit::command5_Click() {
    SwitPanelView view(*this);
    ResultsPanel(session, view).renameSelected();
}

void Swit::Command7_Click() {
    SwitPanelView view(*this);
    ResultsPanel(session, view).eraseSelected();
}

void Swit::command8_Click() {
    SwitPanelView view(*this);
    ResultsPanel(session, view).scanSelected();
}

void Swit::Command6_Click() {
    SwitPanelView view(*this);
    ResultsPanel(session, view).help();
}

// Ends the program directly, which is also what ResultsPanel::exit comes to through the view's
// endProgram.
void Swit::Command4_Click() { forms::End(); }

// Scans the launcher's current file from the session, whichever row the results list has selected.
void Swit::scanbutt() {
    // Selecting the hidden option clears the visible ones, so the option can be chosen again.
    Option1.Value(true);
    SwitPanelView view(*this);
    ResultsPanel(session, view).scanCurrentFile();
}

} // namespace decoder
