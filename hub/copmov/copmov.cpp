// The copy/move window: load and size, the destination display, the drive list, the first
// paint's job preparation and Cancel.
#include "hub/copmov/copmov.h"
#include "hub/copmov/copmov_title.h"

#include "hub/shell/hub_state.h"

#include "common/list_file.h"

#include "platform/forms/disk_entries.h"

namespace hub {

namespace {

// Used by the constructor for the window itself and by D() for the default font, so both work from
// one set of values.
forms::FormProps formProps() {
    forms::FormProps p;
    p.Caption = kCopmovCaption;
    p.Width = kCopmovDesignWidth;
    p.Height = kCopmovDesignHeight;
    p.BorderStyle = forms::vbFixedSingle;
    p.MaxButton = false;
    p.Font = {.Name = "MS Sans Serif", .Size = 8};
    return p;
}

constexpr const char* kListFullMessage = "You've filled the listbox. Search being abandoned...";
constexpr const char* kDriveListCaption = "..to which drive?";

std::string recentDestinationsFile() { return state().homeDir + "\\lastcdir.ini"; }

} // namespace

const DesignTable& CopmovForm::D() {
    // Built on the first call and then shared by every window of this class.
    static const DesignTable table(copmovControls(), formProps().Font);
    return table;
}

// ZOrder(0) brings a control to the front, so the loop goes from the lowest list to the topmost
// and List2 ends above the others.
CopmovForm::CopmovForm() : Form(formProps()) {
    fillArrays();
    // List2, List3, ListView1 and List5 lie at one place, each covering those after it.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&List5, &ListView1, &List3, &List2})
        c->ZOrder(0);
    wireEvents();
    wireColourPanel();
}

// An empty key means the window itself. The match is case-sensitive, "frame1" being the one key in
// lower case, and an unknown key throws instead of putting a control in the wrong place.
forms::Container* CopmovForm::containerNamed(const std::string& key) {
    if (key.empty()) return this;
    if (key == "Frame3") return &Frame3;
    if (key == "Frame4") return &Frame4;
    if (key == "frame1") return &frame1;
    if (key == "Frame2") return &Frame2;
    if (key == "Picture2") return &Picture2;
    throw std::logic_error("copmov has no container " + key);
}

void CopmovForm::wireEvents() {
    on(Load, &CopmovForm::Form_Load);
    on(Resize, &CopmovForm::Form_Resize);
    on(Paint, &CopmovForm::Form_Paint);
    on(Unload, &CopmovForm::Form_Unload);
    on(Dir2.Change, &CopmovForm::Dir2_Change);
    on(Command3.Click, &CopmovForm::Command3_Click);
    on(ListView1.DblClick, &CopmovForm::ListView1_DblClick);
    on(List5.MouseDown, &CopmovForm::List5_MouseDown);
    on(Image4.MouseDown, &CopmovForm::image4_MouseDown);
    on(Image4.MouseUp, &CopmovForm::image4_MouseUp);
    on(Image5.MouseUp, &CopmovForm::image4_MouseUp); // the pressed look lies over the button
    on(Image6.MouseDown, &CopmovForm::image6_MouseDown);
    on(Image6.MouseUp, &CopmovForm::image6_MouseUp);
    on(Image7.MouseUp, &CopmovForm::image6_MouseUp);
    on(List11.Click, &CopmovForm::List11_Click);
    on(Command1.Click, &CopmovForm::command1_Click);
    on(Command2.Click, &CopmovForm::Command2_Click);
    on(Command5.Click, &CopmovForm::command5_Click);
    on(Command4.Click, &CopmovForm::Command4_Click);
    on(Command8.Click, &CopmovForm::command8_Click);
    on(Command11.Click, &CopmovForm::Command11_Click);
    on(Command12.Click, &CopmovForm::Command12_Click);
    on(Command13.Click, &CopmovForm::Command13_Click);
    on(Drive1.Change, &CopmovForm::Drive1_Change);
    on(Dir1.Click, &CopmovForm::Dir1_Click);
}

// Sets the places, the list columns and the recent destinations only; the job itself waits for the
// first paint.
void CopmovForm::Form_Load() {
    Command8.Move(120, 4840);
    Width(kCopmovLoadWidth);
    List2.Left(120);
    List3.Left(120);
    // Cleared so that the next paint prepares the job; startFirstPaint() does nothing while this
    // is 1.
    firstPaintDone = 0;
    Height(forms::Screen::Height() >= 9000 ? kCopmovTallHeight : kCopmovShortHeight);
    copyTotal = 0;
    // Centred for the load's width, a little above the middle.
    Move((forms::Screen::Width() - kCopmovLoadWidth) / 2, (forms::Screen::Height() - Height()) / 2 - 250);
    frame1.Move(30, -40);
    Picture3.Left(0);
    Frame2.Move(100, 240);
    (void)ImageList4.Add(artPicture("folder"), "zeb");
    Frame3.Move(120, 4000);
    // The folder picker takes the whole backup panel: its caption never lies over the totals,
    // and its folder box shows a few rows.
    Frame4.Move(120, 0);
    // The "zeb" picture is already in the image list here, and Dir2_Change() names it as the icon
    // of each row it adds.
    ListView1.SmallIcons(&ImageList4);
    ListView1.ColumnHeaders().Add("Name", 3300);
    ListView1.ColumnHeaders().Add("Size", 1000);
    ListView1.ColumnHeaders().Add("Type", 1000);
    ListView1.ColumnHeaders().Add("Modified", 1400);
    // The last three columns have no width, so their sub-items hold data without showing;
    // Dir2_Change() puts the row's text in the last of them, sub-item 6.
    ListView1.ColumnHeaders().Add(" ", 0);
    ListView1.ColumnHeaders().Add(" ", 0);
    ListView1.ColumnHeaders().Add("", 0);
    readRecentDestinations();
}

void CopmovForm::readRecentDestinations() {
    // A home folder where the file cannot be made or read leaves the list empty.
    common::touchFile(recentDestinationsFile());
    // List11 is not cleared first, so a second call would add the same entries again.
    for (const std::string& item : common::readListItems(recentDestinationsFile())) List11.AddItem(item);
}

void CopmovForm::Form_Resize() {
    // The width is set only while the window is not minimized; it replaces the load width that
    // Form_Load() centred the window for.
    if (WindowState() == forms::vbMinimized) return;
    Width(kCopmovShownWidth);
}

void CopmovForm::Form_Paint() { startFirstPaint(); }

// firstPaint() checks this flag through its hook while the job is being prepared, which is how
// closing the window stops that work.
void CopmovForm::Form_Unload(int&) { closing_ = true; }

// Fills List5 and ListView1 side by side, so entry i of either is folder i of Dir2, then brings
// the file box and the destination label to the same folder.
void CopmovForm::Dir2_Change() {
    ListView1.ListItems().Clear();
    List5.Clear();
    for (int i = 0; i < Dir2.ListCount(); ++i) {
        const std::string& full = Dir2.List(i);
        const std::size_t cut = full.rfind('\\');
        // Only the last part of the path is kept: "C:\Data\Photos" gives "\Photos", and a path
        // without a backslash is taken whole.
        const std::string name = "\\" + (cut == std::string::npos ? full : full.substr(cut + 1));
        List5.AddItem("       " + name);
        forms::ListItem row = ListView1.ListItems().Add(0, {}, " " + name, "zeb");
        row.SubItems(6, row.Text());
        row.SubItems(1, "");
    }
    (void)File1.Path(Dir2.Path());
    Label3.Caption(Dir2.Path());
}

void CopmovForm::enableJobButtons(bool on, bool hyperlinksToo) {
    Command1.Enabled(on);
    Command2.Enabled(on);
    // When hyperlinksToo is false Command4 keeps its present state, whatever the value of on.
    if (hyperlinksToo) Command4.Enabled(on);
}

// Turns the destination display into a list of drives. Hiding ListView1 matters because it lies
// over List5, where the drives are put.
void CopmovForm::enterDriveList(bool disableHyperlinks) {
    Caption(copyMoveTitle(kDriveListCaption));
    List5.Clear();
    ListView1.Visible(false);
    enableJobButtons(false, disableHyperlinks);
    // The drive box's entries behind four blanks: the letter and colon are the fifth and sixth.
    for (const std::string& drive : forms::driveEntries()) List5.AddItem("    " + drive);
}

void CopmovForm::startFirstPaint() {
    if (firstPaintDone == 1) return;
    // Set before the call is posted, so paints that arrive before firstPaint() runs do not queue
    // it again.
    firstPaintDone = 1;
    // Posted so that the paint handler returns first: firstPaint() pumps messages and may open
    // message boxes.
    postCall([this] { firstPaint(); });
}

// Copies the window's lists and captions into a JobSetup, lets prepareJob() work out the job, then
// shows the result. The order matters, since messages are handled during the preparation and the
// window may be closed before it ends.
void CopmovForm::firstPaint() {
    Option1.Value(true);
    copyDone = 0;
    JobSetup setup;
    for (int i = 0; i < List1.ListCount(); ++i) setup.items.push_back(List1.List(i));
    setup.caption = Caption();
    setup.sourceFolder = Label1.Caption();
    setup.destination = Dir2.Path();
    setup.listCapacity = listCapacity;
    const WalkHooks hooks{
        .letMessagesThrough =
            [this] {
                // DoEvents() can run Form_Unload() right here, so closing_ is read after it; false
                // tells the walk to stop.
                forms::DoEvents();
                return !closing_;
            },
        .listFull = [] { forms::MsgBox(kListFullMessage, forms::vbOKOnly); },
    };
    // Leaving here keeps the lists and totals unfilled and prepared unset by this run.
    if (!prepareJob(setup, *lister, hooks, job)) return; // the window closed meanwhile
    // Item i of the job is taken to be line i of List1, and only lines whose text differs are
    // written back.
    for (std::size_t i = 0; i < job.items.size(); ++i)
        if (List1.List(int(i)) != job.items[i]) List1.List(int(i), job.items[i]);
    if (job.leftOutLines > 0)
        forms::MsgBox(std::to_string(job.leftOutLines) +
                      (job.leftOutLines == 1 ? " line of this list was" : " lines of this list were") +
                      " left out: each line must hold a full folder path, a question mark and the name of a "
                      "file or folder in that folder.");
    copyTotal = job.copyTotal;
    for (const std::string& file : job.files) List2.AddItem(file);
    for (const std::string& entry : job.shown) List3.AddItem(entry);
    // Both elements of each label array show the same totals.
    for (int i : {0, 1}) {
        Label6[i].Caption(filesTotalText(job.copyTotal));
        Label7[i].Caption(bytesTotalText(job.byteTotal));
    }
    if (job.files.empty()) Command8.Caption("Remove this empty directory structure");
    // Called directly to fill the folder lists without waiting for a change of folder. It must
    // come before the List branch, which blanks the Label3 text set here and replaces the List5
    // entries with drives.
    Dir2_Change();
    if (job.mode == JobMode::List) {
        Label3.Caption("");
        enterDriveList(false);
    }
    // Set last, so it marks a job whose lists, totals and destination display are all filled.
    prepared = true;
}

// Unloading raises Form_Unload(), which sets closing_ and so also ends a preparation still under
// way.
void CopmovForm::Command3_Click() { (void)forms::Unload(*this); }

} // namespace hub
