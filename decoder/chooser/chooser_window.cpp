// The chooser's handlers: load, Select in each mode, Cancel, the folder and drive boxes, the
// title strip and the folder shortcuts. The decisions are in chooser_modes and the shortcuts'
// files in directory_shortcuts; the encoders are in chooser_encoders.cpp.
#include "decoder/chooser/chooser_window.h"

#include "decoder/archives/changes.h"
#include "decoder/archives/contents_window.h"
#include "decoder/chooser/chooser_strip.h"
#include "decoder/chooser/directory_shortcuts.h"
#include "decoder/launcher/antivirus.h"
#include "decoder/launcher/program.h"

#include "common/list_file.h"
#include "common/user_name.h"
#include "platform/forms/disk_entries.h"
#include "platform/forms/owner_modal.h"
#include "platform/runtime/err.h"
#include "platform/runtime/filesystem.h"

namespace decoder {

forms::FormRef<ChooserWindow> chooserWindow;

namespace {

constexpr forms::Colour kOpenModeBack = 0x80C0FF;

// The base class's methods do nothing, so this one shared object can stand in for real peers.
// Being static, it outlives any window that points to it.
ChooserPeers& noPeers() {
    static ChooserPeers none;
    return none;
}

// Falls back to a general device error text, so the message box is never blank when the runtime
// left no description.
std::string errorDescription() {
    const std::string& d = rt::err().description;
    return d.empty() ? rt::errorText(rt::ErrDeviceUnavailable) : d;
}

// The add mode's steps over the archive window, or nowhere while it is not there.
class ChooserAdd : public ChooserAddSteps {
public:
    ChooserAdd(ChooserPeers& peers, ChooserWindow& window) : peers_(peers), window_(window) {}
    // The view is asked for at each call and not kept, so an archive window that is absent simply
    // gets its rows and totals dropped by nowhere_.
    ListingView& archiveList() override {
        ListingView* list = peers_.archiveList();
        return list ? *list : nowhere_;
    }
    std::string archiveLabel() override { return peers_.archiveLabel(); }
    void unloadChooser() override { forms::Unload(window_); }

private:
    class Nowhere : public ListingView {
    public:
        void Clear() override {}
        void AddItem(const std::string&) override {}
        void totals(const std::string&, const std::string&) override {}
    };
    ChooserPeers& peers_;
    ChooserWindow& window_;
    Nowhere nowhere_;
};

} // namespace

// ---- Load

void ChooserWindow::Form_Load() {
    if (!peers_) peers_ = &noPeers();
    Picture3.Move(0, 0);
    Picture2.Move(10, 470);
    // The user name has to be known before the favourites are read, because it is one of the keys
    // they are looked up by.
    session.userName = common::username();
    const common::FavouriteFolders favourites =
        chooserFavourites(session.suiteRoot, session.windowsDir, session.userName);
    fillFavourites(favourites.names, favourites.paths);
    folderPrefix = folderPrefixOf(Dir1.Path());
    Move((forms::Screen::Width() - Width()) / 2, (forms::Screen::Height() - Height()) / 2);
    // Both pictures are painted on stripCanvas_, one after the other, so each is handed to its
    // image before the canvas is used again.
    Image1.Picture(drawStripTabs(stripCanvas_));
    Image2.Picture(drawStripRecent(stripCanvas_));
    (void)File2.Path(Dir1.Path());
    (void)Dir2.Path(Dir1.Path());
    refillMirror();
}

// ---- Select

std::string ChooserWindow::chosenName() const {
    // This is the row in focus, which in a list with several rows selected is just one of them;
    // selectedNames gives the whole selection.
    const int index = File1.ListIndex();
    return index < 0 ? std::string() : File1.List(index);
}

std::vector<std::string> ChooserWindow::selectedNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < File1.ListCount(); ++i)
        if (File1.Selected(i)) names.push_back(File1.List(i));
    return names;
}

// The caption gives the mode, decideSelect turns mode, name and length into an action, and one
// helper carries it out. Refuse and NewArchive leave the window open, the latter so that more
// files can be picked.
void ChooserWindow::command1_Click() {
    startPageScan();
    // Done before the decision, so the folder is passed on even when Select then refuses.
    savthisdir(session.programDir, Dir1.Path());

    const std::string name = chosenName();
    const ChooserMode m = mode();
    // Without a name the path would be the bare folder, so the length is taken as 0 and the file
    // system is not asked.
    const std::int64_t length = name.empty() ? 0 : rt::fileLen(folderPrefix + name);
    const SelectDecision decision = decideSelect(m, name, length);
    switch (decision.action) {
    case SelectAction::Refuse: forms::MsgBox(decision.message); return;
    case SelectAction::ReadPics: readPics(name); return;
    case SelectAction::OfferFile:
    case SelectAction::EmptyFile: openFile(decision, name); return;
    case SelectAction::RecordAntivirus: recordAntivirus(name); return;
    case SelectAction::AddToArchive: addToArchive(); return;
    case SelectAction::EncodeLibrary:
        // encod receives only the path, so the kind has to be stored in the window before the
        // call.
        encodeKind = decision.encodeKind;
        encod(folderPrefix + name);
        return;
    case SelectAction::EncodeYenc: yencod(folderPrefix + name); return;
    case SelectAction::NewArchive: pickForWizard(); return;
    case SelectAction::Nothing: return;
    }
}

void ChooserWindow::readPics(const std::string& name) {
    session.currentDir = Dir1.Path();
    session.currentName = name;
    Hide();
    // Only the files this run extracted there and left unchanged go; everything else stays and
    // is named.
    const std::string temp = session.programDir + "\\temp";
    if (!rt::getAttr(temp)) (void)rt::mkDir(temp);
    (void)File1.Path(temp);
    clearWorkFolderTelling(temp);
    // Only File1 was moved to the temp folder. Dir1 did not change, so folderPrefix still names
    // the folder the PICS file was chosen in.
    calls().readpics(folderPrefix + name);
    forms::Unload(*this);
}

// Serves both the offered and the empty file. The session takes the new file in either case, and
// the password of the previous archive is dropped so that it is not carried over to this one.
void ChooserWindow::openFile(const SelectDecision& decision, const std::string& name) {
    session.currentDir = Dir1.Path();
    session.currentName = name;
    session.zipPassword.clear();
    if (decision.action == SelectAction::OfferFile) {
        peers_->fileLabel(folderPrefix + name);
        peers_->offerFile(name, decision.archive);
    } else {
        forms::MsgBox(decision.message);
        peers_->fileLabel("");
    }
    forms::Unload(*this);
}

void ChooserWindow::recordAntivirus(const std::string& name) {
    const std::string program = folderPrefix + name;
    (void)common::writeListLines(session.programDir + "\\antivir.dat", {program});
    // The scan starts as the launcher's scan starts it: the program itself, the current file as
    // its one argument, no shell.
    const std::string& dir = session.currentDir;
    const std::string file = dir + (!dir.empty() && dir.back() == '\\' ? "" : "\\") + session.currentName;
    const ScanStart start = startAntivirus(program, file);
    // A failed start is reported, but the window is unloaded and the program stays recorded either
    // way.
    if (start != ScanStart::Started) forms::MsgBox(scanStartText(start, program));
    forms::Unload(*this);
}

void ChooserWindow::addToArchive() {
    // The steps keep references to the peers and this window, so they are made for this one call
    // and not stored.
    ChooserAdd steps(*peers_, *this);
    FormsArchiveDialogs dialogs;
    ChooserPeers& peers = *peers_; // the add unloads this window
    (void)zipfromchooser(program().zip, session, Dir1.Path(), selectedNames(), steps, dialogs);
    peers.ziconize();
}

// ---- Cancel and Done

void ChooserWindow::Command2_Click() {
    // The same button is Cancel and Done. Peers and caption are used before Unload, and only the
    // two wizard modes hand the focus back to the wizard's next button.
    peers_->clearLauncherChoice();
    peers_->showLauncher();
    const ChooserMode m = mode();
    if (m == ChooserMode::NewZip || m == ChooserMode::NewHtx) peers_->wizardNextAsDefault();
    forms::Unload(*this);
}

// Unlike Command2, this leaves the launcher's choice and the wizard's button as they are.
void ChooserWindow::Command11_Click() { forms::Unload(*this); }

// ---- Folder and file navigation

void ChooserWindow::refillMirror() {
    List1.Clear();
    for (int i = 0; i < File1.ListCount(); ++i) List1.AddItem(File1.List(i));
}

void ChooserWindow::Dir1_Change() {
    const std::string path = Dir1.Path();
    (void)File1.Path(path);
    (void)File2.Path(path);
    (void)Dir2.Path(path);
    refillMirror();
    folderPrefix = folderPrefixOf(path);
}

void ChooserWindow::dir1_MouseDown() {
    // A single press opens the folder under the pointer. Index -1 stands for the folder already
    // open, so there is nothing to change.
    const int index = Dir1.ListIndex();
    if (index != -1) (void)Dir1.Path(Dir1.List(index));
}

void ChooserWindow::Drive1_Change() {
    const std::string drive = Drive1.Drive();
    // The error is cleared before each attempt, so a message describes that attempt and not an
    // earlier failure. Only the drive's first two characters are used: "c: [disk]" becomes c:\.
    rt::err().clear();
    if (!Dir1.Path(drive.substr(0, 2) + "\\")) forms::MsgBox(errorDescription());
    rt::err().clear();
    if (!Drive2.Drive(drive)) forms::MsgBox(errorDescription());
}

// A press in the open mode shows the files that came or went since the list was read. The list is
// read again only when they did: a new reading drops the row the press is about to select.
void ChooserWindow::file1_MouseDown(int, int, float, float) {
    if (mode() != ChooserMode::Open) return;
    // The fresh reading uses File1's own attribute settings and pattern. Otherwise files the box
    // hides on purpose would count as new and force a refresh at every press.
    const forms::FileFilter filter{File1.Archive(), File1.Hidden(), File1.Normal(), File1.ReadOnly(),
                                   File1.System()};
    const std::vector<std::string> now = forms::matchingFiles(File1.Path(), File1.Pattern(), filter);
    std::vector<std::string> shown;
    for (int i = 0; i < File1.ListCount(); ++i) shown.push_back(File1.List(i));
    if (now == shown) return;
    // The choice is remembered by name because rows shift when files come or go. If the chosen
    // file itself is gone, the loop finds no match and selects nothing.
    const std::string chosen = File1.FileName();
    File1.Refresh();
    for (int i = 0; i < File1.ListCount(); ++i)
        if (File1.List(i) == chosen) File1.ListIndex(i);
}

void ChooserWindow::image1_MouseDown(int, int, float X, float) {
    // Picture2 may have been hidden by the recent-folders tab, so any press here brings it back. A
    // press at 2000 then shows the file page, at 3000 the merge page, and at 5600 leaves Picture3
    // as it was.
    Picture2.Visible(true);
    switch (stripTabAt(X)) {
    case StripTab::FilePage: Picture3.Visible(false); break;
    case StripTab::MergePage: Picture3.Visible(true); break;
    case StripTab::None: break;
    }
}

// ---- Favourite folders

void ChooserWindow::fillFavourites(const std::vector<std::string>& names,
                                   const std::vector<std::string>& paths) {
    // Both lists are emptied and filled together, since List5_Click uses a row of List5 as the
    // index into List6.
    List5.Clear();
    List6.Clear();
    for (const std::string& n : names) List5.AddItem(n);
    for (const std::string& p : paths) List6.AddItem(p);
}

void ChooserWindow::List5_Click() {
    const int index = List5.ListIndex();
    if (index < 0 || index >= List6.ListCount()) return;
    // The drive is set before the folder, because a change of drive can send Dir1 to that drive's
    // root through Drive1_Change and would undo the folder.
    const std::string folder = List6.List(index);
    (void)Drive1.Drive(folder.substr(0, 1));
    (void)Dir1.Path(folder);
}

void ChooserWindow::Label3_MouseDown(int, int, float, float) { Label3.ForeColor(forms::vbWhite); }

void ChooserWindow::Label3_MouseUp(int, int, float, float) {
    Label3.ForeColor(forms::vbBlack);
    peers_->showLinkMaker(*this);
}

// ---- Recent folders

void ChooserWindow::image2_Click() {
    // Hiding the file page uncovers the recent page beneath it. The lines are read again at each
    // visit, so folders recorded since the last one appear.
    Picture2.Visible(false);
    List9.Clear();
    for (const std::string& line : recentPageLines(session.programDir)) List9.AddItem(line);
    if (List9.ListCount() > 0) Option3.Enabled(true);
}

void ChooserWindow::list9_Click() {
    const int index = List9.ListIndex();
    if (index >= 0) {
        const std::string folder = List9.List(index);
        (void)Drive1.Drive(folder.substr(0, 1));
        (void)Dir1.Path(folder);
    }
    // The file page returns even when no row was hit.
    Picture2.Visible(true);
}

void ChooserWindow::Option3_Click() {
    // An option button stays set once clicked. Resetting it first lets it work as a push button,
    // even when the list is empty.
    Option3.Value(false);
    if (List9.ListCount() == 0) return;
    clearRecentList(session.programDir);
    List9.Clear();
    Option3.Enabled(false);
}

// ---- Openers

namespace {

ChooserWindow& prepared(ChooserPeers& peers, ChooserMode mode, const std::string& pattern) {
    ChooserWindow& w = *chooserWindow;
    w.peers(peers);
    w.File1.Pattern(pattern);
    // The caption is what mode() reads later, so setting it decides what Select will do.
    if (mode != ChooserMode::Open) w.Caption(captionOf(mode));
    return w;
}

// The folder box made as tall as the file list, over the list of names chosen so far and its
// label, which only the new-archive modes use: hidden, so no edge of them shows below it.
void lengthenFolderBox(ChooserWindow& w) {
    w.Dir1.Height(w.File1.Height() + 100);
    w.List2.Visible(false);
    w.Label1[0].Visible(false);
}

} // namespace

// Does its own preparation: it starts in the suite's archive folder and turns on the title strip,
// which the other show functions leave alone, so the merge and recent pages are reached from here.
void showChooserForOpening(ChooserPeers& peers) {
    ChooserWindow& w = *chooserWindow;
    w.peers(peers);
    (void)w.Dir1.Path(w.session.suiteRoot + "\\zip-htx directory");
    w.File1.Pattern("*.*");
    lengthenFolderBox(w);
    w.Image1.Visible(true);
    w.Image2.Visible(true);
    w.Picture2.BackColor(kOpenModeBack);
    w.Picture1.BackColor(kOpenModeBack);
    w.Line1.Visible(true);
    w.Line2.Visible(true);
    w.Line6.Visible(true);
    w.Caption(captionOf(ChooserMode::Open));
    forms::ShowOverOwner(w);
}

void showChooserForAntivirus(ChooserPeers& peers) {
    forms::ShowOverOwner(prepared(peers, ChooserMode::Antivirus, "*.exe"));
}

void showChooserForAdding(ChooserPeers& peers) {
    ChooserWindow& w = prepared(peers, ChooserMode::AddToZip, "*.*");
    w.List1.Visible(true);
    forms::ShowOverOwner(w);
}

// Serves every encoding mode; the caption set from the mode later tells Select which encoder to
// run.
void showChooserForEncoding(ChooserMode mode, ChooserPeers& peers) {
    ChooserWindow& w = prepared(peers, mode, "*.*");
    lengthenFolderBox(w);
    forms::ShowOverOwner(w);
}

} // namespace decoder
