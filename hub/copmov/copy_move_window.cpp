// The copy/move window: load and size, the destination display, the drive list, the first
// paint's job preparation and Cancel.
#include "hub/copmov/copy_move_window.h"
#include "hub/copmov/copy_move_title.h"

#include "hub/shell/hub_state.h"

#include "common/list_file.h"

#include "platform/forms/disk_entries.h"

namespace hub {

namespace {

// The constructor builds the form from these, and D() takes the Font for the design table, so a
// font changed here reaches both.
forms::FormProps formProps() {
    forms::FormProps p;
    p.Caption = kCopyMoveCaption;
    p.Width = kCopyMoveDesignWidth;
    p.Height = kCopyMoveDesignHeight;
    p.BorderStyle = forms::vbFixedSingle;
    p.MaxButton = false;
    p.Font = {.Name = "MS Sans Serif", .Size = 8};
    return p;
}

constexpr const char* kListFullMessage = "You've filled the listbox. Search being abandoned...";
// The two leading dots matter: copyMoveTitle sees them and makes the title "Copy or move files
// ..to which drive?".
constexpr const char* kDriveListCaption = "..to which drive?";

std::string recentDestinationsFile() { return state().homeDir + "\\lastcdir.ini"; }

} // namespace

// The table is built on the first call, because the control members' make() calls need it before
// the constructor's body runs.
const DesignTable& CopyMoveWindow::D() {
    static const DesignTable table(copyMoveControls(), formProps().Font);
    return table;
}

CopyMoveWindow::CopyMoveWindow() : Form(formProps()) {
    fillArrays();
    // List2, List3, ListView1 and List5 lie at one place, each covering those after it.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&List5, &ListView1, &List3, &List2})
        c->ZOrder(0);
    wireEvents();
    wireColourPanel();
}

// Turns a design row's parent name into the control that holds it; an empty name means the window
// itself. Every make() comes through here, so a control whose parent is not listed stops the
// construction with the logic_error.
forms::Container* CopyMoveWindow::containerNamed(const std::string& key) {
    if (key.empty()) return this;
    if (key == "Frame3") return &Frame3;
    if (key == "Frame4") return &Frame4;
    if (key == "frame1") return &frame1;
    if (key == "Frame2") return &Frame2;
    if (key == "Picture2") return &Picture2;
    throw std::logic_error("copmov has no container " + key);
}

void CopyMoveWindow::wireEvents() {
    on(Load, &CopyMoveWindow::Form_Load);
    on(Resize, &CopyMoveWindow::Form_Resize);
    on(Paint, &CopyMoveWindow::Form_Paint);
    on(Unload, &CopyMoveWindow::Form_Unload);
    on(Dir2.Change, &CopyMoveWindow::Dir2_Change);
    on(Command3.Click, &CopyMoveWindow::Command3_Click);
    on(ListView1.DblClick, &CopyMoveWindow::ListView1_DblClick);
    on(List5.MouseDown, &CopyMoveWindow::List5_MouseDown);
    on(Image4.MouseDown, &CopyMoveWindow::image4_MouseDown);
    on(Image4.MouseUp, &CopyMoveWindow::image4_MouseUp);
    on(Image5.MouseUp, &CopyMoveWindow::image4_MouseUp); // the pressed look lies over the button
    on(Image6.MouseDown, &CopyMoveWindow::image6_MouseDown);
    on(Image6.MouseUp, &CopyMoveWindow::image6_MouseUp);
    on(Image7.MouseUp, &CopyMoveWindow::image6_MouseUp);
    on(List11.Click, &CopyMoveWindow::List11_Click);
    on(Command1.Click, &CopyMoveWindow::command1_Click);
    on(Command2.Click, &CopyMoveWindow::Command2_Click);
    on(Command5.Click, &CopyMoveWindow::command5_Click);
    on(Command4.Click, &CopyMoveWindow::Command4_Click);
    on(Command8.Click, &CopyMoveWindow::command8_Click);
    on(Command11.Click, &CopyMoveWindow::Command11_Click);
    on(Command12.Click, &CopyMoveWindow::Command12_Click);
    on(Command13.Click, &CopyMoveWindow::Command13_Click);
    on(Drive1.Change, &CopyMoveWindow::Drive1_Change);
    on(Dir1.Click, &CopyMoveWindow::Dir1_Click);
}

void CopyMoveWindow::Form_Load() {
    Command8.Move(120, 4840);
    Width(kCopyMoveLoadWidth);
    List2.Left(120);
    List3.Left(120);
    // Lets startFirstPaint queue the preparation again for this loading.
    firstPaintDone = 0;
    // A screen height of exactly 9000 still gets the tall window. The height must be set before
    // the Move below, which centres by Height().
    Height(forms::Screen::Height() >= 9000 ? kCopyMoveTallHeight : kCopyMoveShortHeight);
    copyTotal = 0;
    // Centred for the load's width, a little above the middle.
    Move((forms::Screen::Width() - kCopyMoveLoadWidth) / 2, (forms::Screen::Height() - Height()) / 2 - 250);
    frame1.Move(30, -40);
    Picture3.Left(0);
    Frame2.Move(100, 240);
    (void)ImageList4.Add(artPicture("folder"), "zeb");
    Frame3.Move(120, 4000);
    // The folder picker takes the whole backup panel: its caption never lies over the totals,
    // and its folder box shows a few rows.
    Frame4.Move(120, 0);
    ListView1.SmallIcons(&ImageList4);
    ListView1.ColumnHeaders().Add("Name", 3300);
    ListView1.ColumnHeaders().Add("Size", 1000);
    ListView1.ColumnHeaders().Add("Type", 1000);
    ListView1.ColumnHeaders().Add("Modified", 1400);
    // The last three columns have no width, so their text stays out of sight. Dir2_Change keeps a
    // copy of each row's name in the seventh, which is sub-item 6.
    ListView1.ColumnHeaders().Add(" ", 0);
    ListView1.ColumnHeaders().Add(" ", 0);
    ListView1.ColumnHeaders().Add("", 0);
    readRecentDestinations();
}

void CopyMoveWindow::readRecentDestinations() {
    // A home folder where the file cannot be made or read leaves the list empty.
    common::touchFile(recentDestinationsFile());
    for (const std::string& item : common::readListItems(recentDestinationsFile())) List11.AddItem(item);
}

// Any resize ends at the shown width, whatever Form_Load set; a minimised window is left alone.
void CopyMoveWindow::Form_Resize() {
    if (WindowState() == forms::vbMinimized) return;
    Width(kCopyMoveShownWidth);
}

// show() has normally queued the preparation already, and then firstPaintDone makes this call do
// nothing.
void CopyMoveWindow::Form_Paint() { startFirstPaint(); }

// The flag ends a walk in progress through firstPaint's hook and makes jobUnderWay() false. The
// cancel argument stays untouched, so the unload is not refused here.
void CopyMoveWindow::Form_Unload(int&) { closing_ = true; }

// Rebuilds both folder lists from Dir2's subfolders, then points File1 and Label3 at the same
// path. The two lists get their rows in the same order.
void CopyMoveWindow::Dir2_Change() {
    ListView1.ListItems().Clear();
    List5.Clear();
    for (int i = 0; i < Dir2.ListCount(); ++i) {
        const std::string& full = Dir2.List(i);
        const std::size_t cut = full.rfind('\\');
        // "C:\a\b" becomes "\b"; an entry without a backslash is kept whole behind the added one.
        const std::string name = "\\" + (cut == std::string::npos ? full : full.substr(cut + 1));
        List5.AddItem("       " + name);
        forms::ListItem row = ListView1.ListItems().Add(0, {}, " " + name, "zeb");
        row.SubItems(6, row.Text());
        row.SubItems(1, "");
    }
    (void)File1.Path(Dir2.Path());
    Label3.Caption(Dir2.Path());
}

// With hyperlinksToo false, Command4 keeps the state it has, whichever way the other two go.
void CopyMoveWindow::enableJobButtons(bool on, bool hyperlinksToo) {
    Command1.Enabled(on);
    Command2.Enabled(on);
    if (hyperlinksToo) Command4.Enabled(on);
}

void CopyMoveWindow::enterDriveList(bool disableHyperlinks) {
    Caption(copyMoveTitle(kDriveListCaption));
    List5.Clear();
    // List5 lies beneath ListView1, so the drives come into view only once that is hidden.
    ListView1.Visible(false);
    enableJobButtons(false, disableHyperlinks);
    // The drive box's entries behind four blanks: the letter and colon are the fifth and sixth.
    for (const std::string& drive : forms::driveEntries()) List5.AddItem("    " + drive);
}

// The flag is set before posting, so a second call while the first still waits queues nothing.
// Posting also lets show() call this ahead of a modal Show, which does not return until the window
// is gone.
void CopyMoveWindow::startFirstPaint() {
    if (firstPaintDone == 1) return;
    firstPaintDone = 1;
    postCall([this] { firstPaint(); });
}

// Reads the caption, Label1 and Dir2 as the caller left them, so they must be set before the
// queued call runs. prepareJob fills job from them, and the lists, totals and captions are then
// drawn from job.
void CopyMoveWindow::firstPaint() {
    Option1.Value(true);
    copyDone = 0;
    JobSetup setup;
    setup.items = items;
    setup.caption = Caption();
    setup.sourceFolder = Label1.Caption();
    setup.destination = Dir2.Path();
    setup.listCapacity = listCapacity;
    const WalkHooks hooks{
        .letMessagesThrough =
            [this] {
                // Cancel can be clicked while messages run here; its unload sets closing_, and the
                // false returned then stops the walk.
                forms::DoEvents();
                return !closing_;
            },
        .listFull = [] { forms::MsgBox(kListFullMessage, forms::vbOKOnly); },
    };
    // On this way out prepared stays false, and the lists and totals are not filled.
    if (!prepareJob(setup, *lister, hooks, job)) return; // the window closed meanwhile
    items = job.items;
    if (job.leftOutLines > 0)
        forms::MsgBox(std::to_string(job.leftOutLines) +
                      (job.leftOutLines == 1 ? " line of this list was" : " lines of this list were") +
                      " left out: each line must hold a full folder path, a question mark and the name of a "
                      "file or folder in that folder.");
    copyTotal = job.copyTotal;
    for (const std::string& file : job.files) List2.AddItem(file);
    for (const std::string& entry : job.shown) List3.AddItem(entry);
    for (int i : {0, 1}) {
        Label6[i].Caption(filesTotalText(job.copyTotal));
        Label7[i].Caption(bytesTotalText(job.byteTotal));
    }
    // Without files, command8_Click has only the folders in job.tree.removal left to remove.
    if (job.files.empty()) Command8.Caption("Remove this empty directory structure");
    // Called directly because Dir2 raises no Change when its path stays as it was, and the lists
    // would then stay empty.
    Dir2_Change();
    // Must follow Dir2_Change, which would otherwise put folders back into List5 and the path back
    // into Label3.
    if (job.mode == JobMode::List) {
        Label3.Caption("");
        enterDriveList(false);
    }
    // Set last: until then command8_Click and the hyperlink part of Command4_Click return at once.
    // copyMoveSetItems also unloads a window that has it set, unless its job is under way.
    prepared = true;
}

// Form_Unload does the rest, so Cancel also ends a preparation that is still walking folders.
void CopyMoveWindow::Command3_Click() { (void)forms::Unload(*this); }

} // namespace hub
