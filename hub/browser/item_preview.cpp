#include "hub/browser/item_preview.h"

#include "hub/browser/item_details.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"

#include "platform/system/current_dir.h"
#include "platform/system/path_join.h"

namespace hub {

namespace {

struct ShownCaption {
    const MainWindow* owner = nullptr;
    std::string caption;
    std::string nameOnDisk;
};

ShownCaption& shownCaption(const MainWindow& f) {
    static ShownCaption shown;
    if (shown.owner != &f) shown = ShownCaption{&f, {}, {}};
    return shown;
}

} // namespace

bool isFolderEntry(const std::string& name) { return !name.empty() && name[0] == '\\'; }

std::string entryPath(const std::string& name) { return sys::joinPath(sys::CurDir(), name); }

void showLargeIcon(MainWindow& f, const std::string& path) {
    std::string item = path;
    f.getticon(item, 2);
    f.Image9.Picture(f.Picture9.Image());
}

void showItemDetails(MainWindow& f, const std::string& path) {
    const FileDetails details = fileDetails(path);
    f.Label2.Caption(details.size);
    if (details.date) f.Label15.Caption(*details.date);
}

void showHyperlinkCaption(MainWindow& f, const std::string& caption, const std::string& nameOnDisk) {
    ShownCaption& shown = shownCaption(f);
    shown.caption = caption;
    shown.nameOnDisk = nameOnDisk;
    f.txtOpenSave.Text(caption);
}

void forgetHyperlinkCaption(MainWindow& f) { shownCaption(f) = ShownCaption{&f, {}, {}}; }

void showPressedEntry(MainWindow& f, const std::string& name) {
    forgetHyperlinkCaption(f);
    f.txtOpenSave.Text(name);
    if (isFolderEntry(name)) return;
    showLargeIcon(f, state().homeDir);
    showItemDetails(f, entryPath(name));
}

std::string MainWindow::selectedName() {
    const ShownCaption& shown = shownCaption(*this);
    const std::string text = txtOpenSave.Text();
    return !shown.caption.empty() && text == shown.caption ? shown.nameOnDisk : text;
}

} // namespace hub
