// The chooser in the create wizard's picking modes: Select adds the picked files to the
// wizard's lists, each page picked is scanned for the pictures and pages it links to, and the
// HTX mode's page panel offers what was found.
#include "decoder/chooser/chooser_window.h"

#include "decoder/create_wizard/wizard_picks.h"
#include "decoder/create_wizard/wizard_texts.h"

#include "platform/forms/owner_modal.h"
#include "platform/system/ascii_case.h"

namespace decoder {

namespace {

// Only the last three characters count, lower-cased: INDEX.HTM gives "htm" and a.html gives "tml".
// A path of three characters or fewer is compared whole, so the start of the substring cannot wrap
// below zero.
bool isPageName(const std::string& path) {
    const std::string tail = sys::lowerAscii(path.size() > 3 ? path.substr(path.size() - 3) : path);
    return tail == "htm" || tail == "tml";
}

} // namespace

void ChooserWindow::wireNewArchive() {
    on(Command3.Click, &ChooserWindow::Command3_Click);
    on(Command4.Click, &ChooserWindow::Command4_Click);
    on(Command5.Click, &ChooserWindow::Command5_Click);
    on(Command6.Click, &ChooserWindow::Command6_Click);
    on(Option1.Click, &ChooserWindow::option1_Click);
    on(Option2.Click, &ChooserWindow::option2_Click);
}

// Every Select starts with empty found lists.
void ChooserWindow::startPageScan() {
    List3.Clear();
    List4.Clear();
    Command3.Enabled(false);
    Command4.Enabled(false);
    Command5.Enabled(false);
    scannedPages_.clear();
    // The folder is fixed here for the whole scan, so links found later are still looked up where
    // the pages were picked even if Dir1 has moved on. The scan's check holds its own share of the
    // folder and keeps it alive.
    pageFolder_ = std::make_shared<const PageFolder>(Dir1.Path());
    scan_ = std::make_unique<PageScan>(
        [folder = pageFolder_](const std::string& target) { return folder->holds(target); });
}

// Runs after startPageScan in the same Select, so the found lists end up holding only what the
// pages picked now link to, while List2 keeps the names from earlier Selects.
void ChooserWindow::pickForWizard() {
    std::vector<std::string> selected;
    // List1 and File1 share row numbers. The name is read from the mirror, and from File1 itself
    // for a row past the mirror's end.
    for (int i = 0; i < File1.ListCount(); ++i)
        if (File1.Selected(i)) selected.push_back(i < List1.ListCount() ? List1.List(i) : File1.List(i));
    std::vector<std::string> chosen;
    for (int i = 0; i < List2.ListCount(); ++i) chosen.push_back(List2.List(i));

    const WizardPicks picks = pickNames(selected, chosen);
    for (const std::string& name : picks.added) {
        peers_->addWizardFile(name, folderPrefix + name);
        List2.AddItem(name);
        timmy(folderPrefix + name);
    }
    if (picks.updateLabels) {
        peers_->wizardPicked();
        Command2.Caption("Done");
    }
}

// Does nothing for a file that is not a page or before a scan exists. Otherwise the path is cut to
// the name after its last backslash, because pageFolder_ already knows the folder.
void ChooserWindow::timmy(const std::string& path) {
    if (!isPageName(path) || !scan_) return;
    const std::size_t cut = path.rfind('\\');
    scannedPages_.push_back(cut == std::string::npos ? path : path.substr(cut + 1));
    pageFolder_->scanPage(scannedPages_.back(), *scan_);
    showFound();
}

// The found lists show what the scan holds; the buttons follow.
void ChooserWindow::showFound() {
    if (!scan_) return;
    const std::vector<std::string>& images = scan_->images();
    // Starting at the row count adds only the new targets: with 2 rows shown and 5 images held,
    // indexes 2 to 4 are appended. This holds only while a list and its half of the scan are
    // emptied together.
    for (int i = List3.ListCount(); i < static_cast<int>(images.size()); ++i) List3.AddItem(images[i]);
    const std::vector<std::string>& pages = scan_->pages();
    for (int i = List4.ListCount(); i < static_cast<int>(pages.size()); ++i) List4.AddItem(pages[i]);
    if (!images.empty()) Command3.Enabled(true);
    if (!pages.empty()) {
        Command4.Enabled(true);
        Command5.Enabled(true);
    }
}

void ChooserWindow::addFound(bool images) {
    forms::ListBox& found = images ? List3 : List4;
    for (int i = 0; i < found.ListCount(); ++i) {
        const std::string target = found.List(i);
        bool listed = false;
        // List2 grows inside the outer loop, so a target that stands twice among the found rows is
        // added once.
        for (int k = 0; k < List2.ListCount() && !listed; ++k) listed = List2.List(k) == target;
        if (listed) continue;
        List2.AddItem(target);
        peers_->addWizardFile(target, pageFolder_ ? pageFolder_->windowsPath(target) : folderPrefix + target);
    }
    // The scan's half is cleared along with the list. If it kept its targets, the next showFound
    // would start from row 0 and bring them all back.
    found.Clear();
    if (images) {
        if (scan_) scan_->clearImages();
        Command3.Enabled(false);
    } else {
        if (scan_) scan_->clearPages();
        Command4.Enabled(false);
        Command5.Enabled(false);
    }
}

void ChooserWindow::Command3_Click() { addFound(true); }

void ChooserWindow::Command4_Click() { addFound(false); }

// The spyder hunt: the pages found are scanned in turn, and the pages they find after them.
void ChooserWindow::Command5_Click() {
    // startPageScan makes scan_ and pageFolder_ together, so this one check also covers the use of
    // pageFolder_ in the reader below.
    if (!scan_) return;
    spyderHunt(
        *scan_, [this](const std::string& target) { return pageFolder_->readPage(target); }, scannedPages_);
    for (const std::string& page : scan_->pages()) scannedPages_.push_back(page);
    showFound();
}

void ChooserWindow::Command6_Click() {
    for (const char* text : wizard_texts::kPagePanelExplanations) forms::MsgBox(text);
}

void ChooserWindow::option1_Click() {
    File1.Pattern("*.htm;*.html");
    File1.Refresh();
    // The mirror must follow each change of pattern, since pickForWizard reads names from List1 by
    // File1's row numbers.
    refillMirror();
}

void ChooserWindow::option2_Click() {
    File1.Pattern("*.*");
    File1.Refresh();
    refillMirror();
}

void showChooserForPicking(ChooserMode mode, ChooserPeers& peers) {
    ChooserWindow& w = *chooserWindow;
    w.peers(peers);
    // The HTX mode starts at the drive's root, the first three characters of the path: C:\docs\web
    // becomes C:\. Hiding Picture1 uncovers the page panel that lies beneath it.
    if (mode == ChooserMode::NewHtx) {
        w.File1.Pattern("*.htm;*.html");
        (void)w.Dir1.Path(w.Dir1.Path().substr(0, 3));
        w.File1.Refresh();
        w.Picture1.Visible(false);
    } else {
        w.File1.Pattern("*.*");
    }
    w.Caption(captionOf(mode));
    w.List1.Visible(true);
    forms::ShowOverOwner(w);
}

} // namespace decoder
