/*
 * Fills the name box, the size and date texts and the Open button's picture for one entry.
 * showSelection compares the browser's current entry with what the box stands for and, if they
 * differ, goes through showSelectedEntry, which first shows the entry as a plain file and then
 * overlays a hyperlink's caption and target details. The caption and the name behind it sit in one
 * shared record, which nameBoxName uses to turn the box's text back into a name on disk.
 */
#include "hub/browser/item_preview.h"

#include "hub/browser/item_details.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"

#include "common/hyperlink.h"
#include "platform/runtime/filesystem.h"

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
    // There is one record for the whole process: asking for another window's record clears the one
    // held before.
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
    // Must come before the box is filled: a caption left from an earlier link could equal this
    // name and make nameBoxName return the old file.
    forgetHyperlinkCaption(f);
    f.txtOpenSave.Text(name);
    if (isFolderEntry(name)) return;
    showLargeIcon(f, state().homeDir);
    showItemDetails(f, entryPath(name));
}

std::string MainWindow::nameBoxName() {
    const ShownCaption& shown = shownCaption(*this);
    const std::string text = txtOpenSave.Text();
    // The name behind the caption counts only while the box still shows that caption; once the
    // text is edited, the text itself is the name.
    return !shown.caption.empty() && text == shown.caption ? shown.nameOnDisk : text;
}

void showSelectedEntry(MainWindow& f, const std::string& name) {
    // Runs first because it clears the caption record and fills in the link file's own size and
    // date, which stay if the target cannot be found.
    showPressedEntry(f, name);
    if (itemKind(name) != ItemKind::Hyperlink) return;
    const common::Hyperlink link = common::readHyperlinkFile(entryPath(name));
    if (!link.caption.empty()) showHyperlinkCaption(f, link.caption, name);
    // A leading "rt$" stands for the root folder: "rt$\a.txt" becomes rootDir followed by
    // "\a.txt".
    const std::string target =
        link.target.rfind("rt$", 0) == 0 ? state().rootDir + link.target.substr(3) : link.target;
    if (!target.empty() && rt::getAttr(target)) showItemDetails(f, target);
}

void MainWindow::showSelection() {
    if (listing) return; // the listing shows its selection once it is done
    const std::string current = browser.selection().current;
    // Compared by name on disk, so a box showing a link's caption still matches its entry and the
    // link file is not read again.
    const std::string shown = nameBoxName();
    // A box that names nothing (empty, or the file pattern) already says nothing is selected.
    if (current.empty() ? shown.empty() || shown[0] == '*' : shown == current) return;
    if (current.empty()) {
        forgetHyperlinkCaption(*this);
        txtOpenSave.Text("");
        Label2.Caption("");
        Label15.Caption("");
        return;
    }
    showSelectedEntry(*this, current);
}

} // namespace hub
