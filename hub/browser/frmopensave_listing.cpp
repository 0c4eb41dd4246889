// The listing engine: the current folder turned into the rows of the list view that every view
// is drawn from, and the refresh that everybody calls after something may have changed.
#include "hub/browser/icon_keys.h"
#include "hub/browser/listing_access.h"
#include "hub/browser/listing_row.h"
#include "hub/browser/view_layout.h"
#include "hub/shell/design_props.h"
#include "hub/shell/frmopensave.h"
#include "hub/shell/hub_globals.h"
#include "hub/shell/mdinote.h"

#include "common/hyperlink.h"
#include "common/list_file.h"
#include "platform/system/current_dir.h"

#include <map>

namespace hub {

namespace {

// The folder boxes belong to one window; a new window starts with unread ones.
struct FolderBoxes {
    const FrmOpensaveForm* owner = nullptr;
    FolderEntries entries;
    bool read = false;
};

FolderBoxes& boxesOf(const FrmOpensaveForm& form) {
    static FolderBoxes boxes;
    if (boxes.owner != &form)
        boxes = FolderBoxes{&form, {}, false};
    return boxes;
}

// Column widths in twips; the three key columns hold their texts unseen.
constexpr int kNameWidth = 3400;
constexpr int kSizeWidth = 1200;
constexpr int kTypeWidth = 900;
constexpr int kDateWidth = 2300;

// Sets up a new window's list view; false when it was set up already.
bool prepareListView(FrmOpensaveForm& f) {
    forms::ColumnHeaders& columns = f.ListView1.ColumnHeaders();
    if (columns.Count() != 0)
        return false;
    columns.Add("Name", kNameWidth);
    columns.Add("Size", kSizeWidth, forms::lvwColumnRight);
    columns.Add("Type", kTypeWidth);
    columns.Add("Modified", kDateWidth);
    for (int hidden = 0; hidden < 3; ++hidden)
        columns.Add("", 0);
    f.ListView1.SmallIcons(&f.ImageList4);
    return true;
}

// The small shell icon of an item, drawn into Picture1 and taken as its picture.
forms::Picture smallShellIcon(FrmOpensaveForm& f, const std::string& path) {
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

const FolderEntries& folderBoxes(const FrmOpensaveForm& form) {
    FolderBoxes& boxes = boxesOf(form);
    if (!boxes.read)
        refreshFolderBoxes(form);
    return boxes.entries;
}

void refreshFolderBoxes(const FrmOpensaveForm& form) {
    FolderBoxes& boxes = boxesOf(form);
    boxes.entries = readFolderEntries(sys::CurDir());
    boxes.read = true;
}

int FrmOpensaveForm::listingCount() { return ListView1.ListItems().Count(); }

std::string FrmOpensaveForm::listingName(int n) { return ListView1.ListItems().Item(n).SubItems(kNameOnDisk); }

std::string FrmOpensaveForm::listingText(int n) { return ListView1.ListItems().Item(n).Text(); }

bool FrmOpensaveForm::listingSelected(int n) { return ListView1.ListItems().Item(n).Selected(); }

void FrmOpensaveForm::listingSelect(int n, bool on) { ListView1.ListItems().Item(n).Selected(on); }

void FrmOpensaveForm::loadlist() {
    // A new window's boxes hold the folder that is current when it loads.
    if (prepareListView(*this))
        refreshFolderBoxes(*this);
    for (int s = 0; s <= 2; ++s)
        Picture7[s].Visible(false);
    Picture12.Visible(false);
    const FolderEntries& boxes = folderBoxes(*this);
    listedDirCount = static_cast<int>(boxes.folders.size());
    MousePointer(forms::vbHourglass);

    forms::ListItems& items = ListView1.ListItems();
    items.Clear();
    Image9.Picture(artPicture("open"));
    ImageList4.Clear();
    // The folder image is kept under a key of its own in every listing.
    ImageList4.Add(Image4[1].Picture(), kFolderIconKey);

    for (const std::string& folder : boxes.folders)
        addRow(items, folderRow(folderEntryName(folder)));
    dchtwo();

    List6.Clear();
    // Files of one type share one drawing of their icon.
    std::map<std::string, forms::Picture> typeIcons;
    for (const FileEntry& file : boxes.files) {
        List6.AddItem(file.name);
        const std::string path = common::joinDirAndName(boxes.folder, file.name);
        std::string caption;
        forms::Picture icon;
        if (isHyperlinkName(file.name)) {
            const common::Hyperlink link = common::readHyperlinkFile(path);
            caption = link.caption;
            std::string target = link.target;
            if (target.rfind("rt$", 0) == 0)
                target = rootDir + target.substr(3);
            icon = smallShellIcon(*this, target);
        } else if (const std::string type = iconTypeOf(file.name); type.empty()) {
            icon = smallShellIcon(*this, path);
        } else {
            auto [known, added] = typeIcons.try_emplace(type);
            if (added)
                known->second = smallShellIcon(*this, path);
            icon = known->second;
        }
        ImageList4.Add(icon, fileIconKey(file.name));
        addRow(items, fileRow(file.name, file.length, file.modified, caption));
    }

    MousePointer(forms::vbDefault);
    if (settings.viewMode < 3)
        drawlist();
}

void FrmOpensaveForm::refreshlist() {
    txtOpenSave.Text("");
    refreshFolderBoxes(*this);
    const FolderEntries& boxes = folderBoxes(*this);
    firstShown = 0;

    const std::int64_t entries = static_cast<std::int64_t>(boxes.folders.size() + boxes.files.size());
    if (settings.viewMode == 1) {
        if (labelListPaged(entries) && main.Visible()) {
            Picture12.Move(490, main.Top() + 4640);
            Picture12.Height(385);
            HScroll1.Height(385);
            Picture12.Visible(true);
        } else {
            Picture12.Visible(false);
        }
    }
    if (HScroll1.Value() > 0)
        skipScrollRedraw = 1;
    HScroll1.Value(0);
    HScroll1.Max(static_cast<int>(labelScrollMax(entries)));

    std::int64_t total = 0;
    for (const FileEntry& file : boxes.files)
        total += file.length;
    Label41.Caption(directoryCountText(static_cast<std::int64_t>(boxes.folders.size())));
    Label60.Caption(fileCountText(static_cast<std::int64_t>(boxes.files.size())));
    lblo.Text(boxes.folder);
    Label4.Caption(totalSizeText(total));
    loadlist();
}

} // namespace hub
