// The listing engine: the current folder turned into the rows of the list view that every view
// is drawn from, and the refresh that everybody calls after something may have changed.
#include "hub/browser/icon_keys.h"
#include "hub/browser/listing_access.h"
#include "hub/browser/listing_row.h"
#include "hub/browser/name_text.h"
#include "hub/browser/view_layout.h"
#include "hub/shell/design_props.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/shell/shell_icons.h"

#include "common/hyperlink.h"
#include "platform/forms/wait.h"
#include "platform/runtime/clock.h"
#include "platform/system/current_dir.h"
#include "platform/system/path_join.h"

#include <algorithm>
#include <malloc.h>
#include <optional>
#include <set>

namespace hub {

namespace {

// Column widths in twips; the three key columns hold their texts unseen.
constexpr int kNameWidth = 3400;
constexpr int kSizeWidth = 1200;
constexpr int kTypeWidth = 900;
constexpr int kDateWidth = 2300;
// The status line's places in the design, and the room a count keeps after it (twips).
constexpr int kFileCountLeft = 2160;
constexpr int kSizeAllLeft = 3120;
constexpr int kTotalLeft = 4080;
constexpr int kCountGap = 120;

// Gives a new window's list view its columns.
void prepareListView(MainWindow& f) {
    forms::ColumnHeaders& columns = f.ListView1.ColumnHeaders();
    if (columns.Count() != 0) return;
    columns.Add("Name", kNameWidth);
    columns.Add("Size", kSizeWidth, forms::lvwColumnRight);
    columns.Add("Type", kTypeWidth);
    columns.Add("Modified", kDateWidth);
    for (int hidden = 0; hidden < 3; ++hidden) columns.Add("", 0);
    f.ListView1.SmallIcons(&f.ImageList4);
}

// The small shell icon of an item, drawn into Picture1 and taken as its picture.
forms::Picture smallShellIcon(MainWindow& f, const std::string& path) {
    f.Picture1.Picture(forms::Picture());
    f.Picture1.Cls();
    drawshellicon(path, f.Picture1, 16);
    f.Picture1.Picture(f.Picture1.Image());
    return f.Picture1.Picture();
}

void addRow(forms::ListItems& items, const ListingRow& row) {
    forms::ListItem item = items.Add(0, {}, row.text, row.folder ? kFolderIconKey : row.iconKey);
    item.SubItems(kSizeText, row.sizeText);
    if (!row.folder) {
        item.SubItems(kTypeText, row.typeText);
        item.SubItems(kDateText, row.dateText);
        item.SubItems(kSizeKey, row.sizeKey);
        item.SubItems(kDateKey, row.dateKey);
    }
    item.SubItems(kNameOnDisk, row.name);
}

} // namespace

FolderEntries readFolderBoxes(MainWindow& f) {
    FolderEntries entries;
    entries.folder = f.File1.Path();
    entries.folders.reserve(static_cast<std::size_t>(f.dirOpenSave.ListCount()));
    for (int i = 0; i < f.dirOpenSave.ListCount(); ++i) entries.folders.push_back(f.dirOpenSave.List(i));
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(f.File1.ListCount()));
    for (int i = 0; i < f.File1.ListCount(); ++i) names.push_back(f.File1.List(i));
    entries.files = fileDetails(entries.folder, names);
    return entries;
}

int MainWindow::listingCount() { return ListView1.ListItems().Count(); }

std::string MainWindow::listingName(int n) { return ListView1.ListItems().Item(n).SubItems(kNameOnDisk); }

std::string MainWindow::listingText(int n) { return ListView1.ListItems().Item(n).Text(); }

bool MainWindow::listingSelected(int n) { return ListView1.ListItems().Item(n).Selected(); }

void MainWindow::listingSelect(int n, bool on) { ListView1.ListItems().Item(n).Selected(on); }

void MainWindow::listingSelectOnly(const std::vector<bool>& marks) { ListView1.selectRows(marks); }

namespace {

// The status line: the listing's folders, files and their total size.
void showFolderCounts(MainWindow& f, const FolderEntries& boxes) {
    std::int64_t total = 0;
    for (const FileEntry& file : boxes.files) total += file.length;
    f.Label41.Caption(directoryCountText(static_cast<std::int64_t>(boxes.folders.size())));
    f.Label60.Caption(fileCountText(static_cast<std::int64_t>(boxes.files.size())));
    // The counts and the total never run together: a long count moves what follows it along.
    f.Label60.Left(std::max(kFileCountLeft, f.Label41.Left() + f.Label41.Width() + kCountGap));
    f.Label6[0].Left(std::max(kSizeAllLeft, f.Label60.Left() + f.Label60.Width() + kCountGap));
    f.Label4.Left(std::max(kTotalLeft, f.Label6[0].Left() + f.Label6[0].Width()));
    f.Label4.Caption(totalSizeText(total));
}

// Rebuilds the rows from what the boxes hold; the label and picture views are drawn from them.
// The status line and the name box follow the rows, whoever asked for them.
void listFolder(MainWindow& f, const FolderEntries& boxes, int view) {
    struct Listing {
        MainWindow& f;
        explicit Listing(MainWindow& window) : f(window) { f.listing = true; }
        Listing(const Listing&) = delete;
        Listing& operator=(const Listing&) = delete;
        ~Listing() { f.listing = false; }
    };
    std::optional<Listing> rebuilding(std::in_place, f);
    showFolderCounts(f, boxes);
    prepareListView(f);
    for (int s = 0; s <= 2; ++s) f.Picture7[s].Visible(false);
    f.Picture12.Visible(false);
    f.browser.listed(static_cast<int>(boxes.folders.size()));
    f.MousePointer(forms::vbHourglass);

    forms::ListItems& items = f.ListView1.ListItems();
    items.Clear();
    f.Image9.Picture(artPicture("open"));
    f.ImageList4.Clear();
    f.shellIcons.clear();
    // The folder image is kept under a key of its own in every listing.
    f.ImageList4.Add(f.Image4[1].Picture(), kFolderIconKey);

    for (const std::string& folder : boxes.folders) addRow(items, folderRow(folderEntryName(folder)));
    f.dchtwo();

    f.List6.Clear();
    // Files of one type share one drawing of their icon and one image under the type's key.
    std::set<std::string> typesKept;
    for (const FileEntry& file : boxes.files) {
        f.List6.AddItem(file.name);
        const std::string path = sys::joinPath(boxes.folder, file.name);
        std::string caption;
        std::string iconKey = fileIconKey(file.name);
        if (isHyperlinkName(file.name)) {
            const common::Hyperlink link = common::readHyperlinkFile(path);
            caption = link.caption;
            std::string target = link.target;
            if (target.rfind("rt$", 0) == 0) target = state().rootDir + target.substr(3);
            f.ImageList4.Add(smallShellIcon(f, target), iconKey);
        } else if (const std::string type = iconTypeOf(file.name); type.empty()) {
            f.ImageList4.Add(smallShellIcon(f, path), iconKey);
        } else {
            iconKey = typeIconKey(type);
            if (typesKept.insert(type).second) f.ImageList4.Add(smallShellIcon(f, path), iconKey);
        }
        ListingRow row = fileRow(file.name, file.length, file.modified, caption);
        row.iconKey = iconKey;
        addRow(items, row);
    }

    f.MousePointer(forms::vbDefault);
    if (view < 3) f.drawlist();
    rebuilding.reset();
    f.showSelection();
}

// Made first in a listing, gone last: the rows of the listing left behind and the names read
// on the way go back to the system, not only to the heap.
struct ReturnFreedMemory {
    ReturnFreedMemory() = default;
    ReturnFreedMemory(const ReturnFreedMemory&) = delete;
    ReturnFreedMemory& operator=(const ReturnFreedMemory&) = delete;
    ~ReturnFreedMemory() { malloc_trim(0); }
};

// A listing this long lets the user click and type before its rows show.
constexpr std::int64_t kSlowListingMs = 300;
// Long enough for the window system's queue of that input to be read and dropped.
constexpr int kDropQueuedInputMs = 20;

bool sameDrive(const std::string& a, const std::string& b) {
    return a.size() >= 2 && b.size() >= 2 && lowerAscii(a.substr(0, 2)) == lowerAscii(b.substr(0, 2));
}

} // namespace

// Made when a listing starts: the clicks and keys the user made while a slow one was built were
// aimed at the rows shown before it, so they are dropped, never delivered to whatever row the
// new listing put under the pointer.
InputDuringListing::InputDuringListing() : started_(rt::clock().monotonicMs()) {}

InputDuringListing::~InputDuringListing() {
    if (rt::clock().monotonicMs() - started_ >= kSlowListingMs)
        forms::Wait(kDropQueuedInputMs, forms::WaitMode::DropInput);
}

void MainWindow::loadlist() { loadlist(state().settings.viewMode); }

void MainWindow::loadlist(int view) {
    const InputDuringListing dropped;
    const ReturnFreedMemory afterwards;
    listFolder(*this, readFolderBoxes(*this), view);
}

void MainWindow::refreshlist() {
    // A folder that is gone is never shown as an empty one under its old name.
    if (leaveGoneFolder()) return;
    const InputDuringListing dropped;
    const ReturnFreedMemory afterwards;
    txtOpenSave.Text("");
    // The size and date of an entry of the listing left behind go with it.
    Label2.Caption("");
    Label15.Caption("");
    // The boxes name the folder to show.
    if (!sameDrive(sys::CurDir(), drvopensave.Drive())) sys::ChDrive(drvopensave.Drive().substr(0, 2));
    sys::ChDir(dirOpenSave.Path());
    txtOpenSave.Text("");
    drvopensave.Refresh();
    dirOpenSave.Refresh();
    File1.Refresh();
    txtOpenSave.Refresh();
    // A rebuild that moves the bar back to its start draws the view itself.
    browser.rebuilding(HScroll1.Value() > 0);

    const FolderEntries boxes = readFolderBoxes(*this);
    const std::int64_t entries = static_cast<std::int64_t>(boxes.folders.size() + boxes.files.size());
    if (state().settings.viewMode == 1) {
        if (labelListPaged(entries) && main.Visible()) {
            Picture12.Move(490, main.Top() + 4640);
            Picture12.Height(385);
            HScroll1.Height(385);
            Picture12.Visible(true);
        } else {
            Picture12.Visible(false);
        }
    }
    HScroll1.Value(0);
    HScroll1.Max(static_cast<int>(labelScrollMax(entries)));

    const std::string shown = sys::CurDir();
    drvopensave.Drive(shown);
    dirOpenSave.Path(shown);
    lblo.Text(shown);
    listFolder(*this, boxes, state().settings.viewMode);
}

} // namespace hub
