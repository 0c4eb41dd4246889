// The listing engine: the current folder turned into the rows every view is drawn from, and the
// refresh that everybody calls after something may have changed.
#include "hub/browser/listing_access.h"
#include "hub/browser/listing_row.h"
#include "hub/browser/view_layout.h"
#include "hub/shell/design_props.h"
#include "hub/shell/frmopensave.h"
#include "hub/shell/hub_globals.h"

#include "common/hyperlink.h"
#include "common/list_file.h"
#include "platform/system/current_dir.h"

namespace hub {

namespace {

// The listing and the boxes belong to one window; a new window starts with empty ones.
struct BrowserData {
    const FrmOpensaveForm* owner = nullptr;
    ListingStore store;
    FolderEntries boxes;
    bool boxesRead = false;
    std::vector<bool> selected;
};

BrowserData& dataOf(const FrmOpensaveForm& form) {
    static BrowserData data;
    if (data.owner != &form)
        data = BrowserData{&form, {}, {}, false, {}};
    return data;
}

} // namespace

ListingStore& listingStore(const FrmOpensaveForm& form) { return dataOf(form).store; }

const FolderEntries& folderBoxes(const FrmOpensaveForm& form) {
    BrowserData& data = dataOf(form);
    if (!data.boxesRead)
        refreshFolderBoxes(form);
    return data.boxes;
}

void refreshFolderBoxes(const FrmOpensaveForm& form) {
    BrowserData& data = dataOf(form);
    data.boxes = readFolderEntries(sys::CurDir());
    data.boxesRead = true;
}

int FrmOpensaveForm::listingCount() { return listingStore(*this).count(); }

std::string FrmOpensaveForm::listingName(int n) {
    const ListingStore& store = listingStore(*this);
    return n >= 1 && n <= store.count() ? store.row(n - 1).name : std::string();
}

std::string FrmOpensaveForm::listingText(int n) {
    const ListingStore& store = listingStore(*this);
    return n >= 1 && n <= store.count() ? store.row(n - 1).text : std::string();
}

bool FrmOpensaveForm::listingSelected(int n) {
    const std::vector<bool>& selected = dataOf(*this).selected;
    return n >= 1 && n <= static_cast<int>(selected.size()) && selected[static_cast<std::size_t>(n - 1)];
}

void FrmOpensaveForm::listingSelect(int n, bool on) {
    std::vector<bool>& selected = dataOf(*this).selected;
    if (n >= 1 && n <= static_cast<int>(selected.size()))
        selected[static_cast<std::size_t>(n - 1)] = on;
}

void FrmOpensaveForm::loadlist() {
    for (int s = 0; s <= 2; ++s)
        Picture7[s].Visible(false);
    Picture12.Visible(false);
    const FolderEntries& boxes = folderBoxes(*this);
    listedDirCount = static_cast<int>(boxes.folders.size());
    MousePointer(forms::vbHourglass);

    ListingStore& store = listingStore(*this);
    store.clear();
    Image9.Picture(artPicture("open"));

    for (const std::string& folder : boxes.folders)
        store.add(folderRow(folderEntryName(folder)));

    List6.Clear();
    const std::string shownFolder = boxes.folder;
    for (const FileEntry& file : boxes.files) {
        List6.AddItem(file.name);
        std::string caption;
        if (isHyperlinkName(file.name))
            caption = common::readHyperlinkFile(common::joinDirAndName(shownFolder, file.name)).caption;
        store.add(fileRow(file.name, file.length, file.modified, caption));
    }
    store.arrange();
    dataOf(*this).selected.assign(static_cast<std::size_t>(store.count()), false);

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
