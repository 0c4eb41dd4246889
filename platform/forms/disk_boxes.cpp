/*
 * Shows drives, folders and files in three boxes that keep their own copy of what they list and
 * refill the Qt widget from it. A folder request goes through changeFolder, which either stores
 * the resolved folder or reports an error. Only a real change leads on to Refresh and then to the
 * change event, so handlers find the new list in place. Programmatic updates of the widget run
 * with its signals blocked, and the user's choices come back through the same setters that
 * programs call.
 */
#include "platform/forms/disk_boxes.h"

#include "platform/forms/internal/list_presses.h"
#include "platform/forms/internal/qt.h"
#include "platform/forms/picture.h"
#include "platform/runtime/err.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/name_case.h"
#include "platform/system/path_join.h"

#include <QComboBox>
#include <QListWidget>
#include <QPointer>

#include <algorithm>
#include <cctype>

namespace forms {

using detail::Access;

namespace {

void paintColours(QWidget* w, Colour back, Colour fore) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, detail::qcolour(back));
    pal.setColor(QPalette::Text, detail::qcolour(fore));
    w->setPalette(pal);
}

// A picture without an image gives an empty icon, so the row still appears with its text alone.
QIcon stockIcon(StockPicture which) {
    const Picture pic = stockPicture(which);
    const QImage* img = detail::imageOf(pic);
    return img ? QIcon(QPixmap::fromImage(*img)) : QIcon();
}

std::string withoutLabel(const std::string& path);

// Fails a path that cannot be shown: 68 when its drive is not there, 76 otherwise.
bool failPath(const std::string& path) {
    const std::string full = sys::absolutePath(withoutLabel(path));
    // An absolute path begins with its drive letter. With D not ready, "d:\x" gives 68; a missing
    // folder on a ready drive gives 76, and so does a path that resolves to nothing.
    return rt::fail(!full.empty() && !driveReady(full[0]) ? rt::ErrDeviceUnavailable : rt::ErrPathNotFound);
}

// A drive box's entry names its drive: "c: [label]" stands for "c:".
std::string withoutLabel(const std::string& path) {
    // The blank after the colon tells an entry from a path: "c: [label]" becomes "c:", while
    // "c:\a" is returned whole.
    if (path.size() > 2 && path[1] == ':' && path[2] == ' ') return path.substr(0, 2);
    return path;
}

// Resolves a folder a box is asked to show: 1 when it differs from `current` (which takes it),
// 0 when it is the same folder, -1 when it cannot be shown (Err 76 or 68).
int changeFolder(const std::string& requested, std::string& current) {
    const std::string folder = existingFolder(withoutLabel(requested));
    // Nothing has been stored yet, so a failed request leaves current as it was.
    if (folder.empty()) return failPath(requested) ? 0 : -1;
    // A request that differs only in case counts as the same folder, and current keeps its
    // spelling.
    if (sys::sameNameIgnoringCase(folder, current)) return 0;
    current = folder;
    return 1;
}

} // namespace

// ---- DiskBox ----

DiskBox::DiskBox(Container* parent, Rect at, const Props& props)
    : Control(parent, at, commonOf(props)), p_(props) {
    p_.Font = inheritFont(parent, p_.Font);
}

DiskBox::Props DiskBox::snapshot() const {
    Props p = p_;
    writeCommon(p);
    return p;
}

// Needs the widget, so the derived constructors call it after attachWidget; the DiskBox
// constructor runs too early for that.
void DiskBox::showColours() { paintColours(Access::peer(*this)->widget, p_.BackColor, p_.ForeColor); }

void DiskBox::BackColor(Colour c) {
    p_.BackColor = c;
    showColours();
}

void DiskBox::ForeColor(Colour c) {
    p_.ForeColor = c;
    showColours();
}

// ---- DriveListBox ----

DriveListBox::DriveListBox(Container* parent, Rect at, const Props& props) : DiskBox(parent, at, props) {
    auto* w = new QComboBox();
    w->setEditable(false);
    detail::attachWidget(*this, w);
    detail::installBridge(*this, w);
    showColours();
    entries_ = driveEntries();
    // Entries are compared by a lower-case first letter here and in Drive. If none matches, index_
    // stays -1 and the box shows no selection.
    const char current = char(std::tolower(static_cast<unsigned char>(sys::currentDrive())));
    for (int i = 0; i < ListCount(); ++i)
        if (entries_[size_t(i)][0] == current) index_ = i;
    show();
    // Qt emits activated for the user's choice only, not for setCurrentIndex. By then the widget
    // shows the new row but index_ still holds the old one, so ListIndex sees a change and runs
    // Change; picking the same row again does nothing.
    QObject::connect(w, &QComboBox::activated, [this](int i) { ListIndex(i); });
}

void DriveListBox::show() {
    auto* w = static_cast<QComboBox*>(Access::peer(*this)->widget.data());
    const QSignalBlocker block(w);
    w->clear();
    for (const std::string& e : entries_) {
        // The lookup takes an upper-case letter, while entries begin with a lower-case one. A
        // drive that is not found gets the hard disk picture.
        const sys::Drive* d = sys::findDrive(char(std::toupper(static_cast<unsigned char>(e[0]))));
        const StockPicture pic = !d                                     ? StockPicture::HardDisk
                                 : d->type == sys::DriveType::CdRom     ? StockPicture::CdDrive
                                 : d->type == sys::DriveType::Removable ? StockPicture::FloppyDrive
                                 : d->type == sys::DriveType::Remote    ? StockPicture::NetworkDrive
                                                                        : StockPicture::HardDisk;
        w->addItem(stockIcon(pic), detail::qstr(e));
    }
    w->setCurrentIndex(index_);
}

std::string DriveListBox::Drive() const { return List(index_); }

std::string DriveListBox::List(int index) const {
    // Any index out of range gives "", so Drive() is "" while index_ is -1.
    return index >= 0 && index < ListCount() ? entries_[size_t(index)] : std::string();
}

bool DriveListBox::Drive(const std::string& drive) {
    if (drive.empty()) return rt::fail(rt::ErrDeviceUnavailable);
    const char letter = char(std::tolower(static_cast<unsigned char>(drive[0])));
    for (int i = 0; i < ListCount(); ++i) {
        if (entries_[size_t(i)][0] != letter) continue;
        // Tested before ListIndex, so a drive that is not ready leaves the old selection in place.
        // Asking for the drive already selected succeeds without running Change.
        if (!driveReady(letter)) return rt::fail(rt::ErrDeviceUnavailable);
        ListIndex(i);
        return true;
    }
    return rt::fail(rt::ErrDeviceUnavailable);
}

void DriveListBox::ListIndex(int index) {
    if (index < 0 || index >= ListCount() || index == index_) return;
    // Stored before Change runs, so a handler that reads Drive() gets the new entry.
    index_ = index;
    auto* w = static_cast<QComboBox*>(Access::peer(*this)->widget.data());
    const QSignalBlocker block(w);
    w->setCurrentIndex(index_);
    Change();
}

void DriveListBox::Refresh() {
    const std::string was = Drive();
    entries_ = driveEntries();
    index_ = -1;
    // Only the letter is matched, because the label in an entry may have changed since the last
    // reading. A drive that has gone leaves index_ at -1, and Change does not run.
    for (int i = 0; i < ListCount(); ++i)
        if (!was.empty() && entries_[size_t(i)][0] == was[0]) index_ = i;
    show();
}

// ---- DirListBox ----

namespace {

// A folder list shows whole rows, as a list box of whole rows does: its height drops the part of
// a row that would show cut.
void fitWholeRows(QListWidget* w) {
    // An empty list has no row to measure, so its height is left alone.
    const int row = w->count() > 0 ? w->sizeHintForRow(0) : 0;
    if (row <= 0) return;
    const int frame = 2 * w->frameWidth();
    // With a height of 100, a frame of 1 on each side and rows of 16, 98 / 16 gives 6 rows and a
    // height of 6 * 16 + 2 = 98. At least one row is kept however low the box is.
    const int wanted = std::max(1, (w->height() - frame) / row) * row + frame;
    // The resize comes back here through WholeRows. The second pass finds the height already
    // fitting and stops, so this test ends the recursion.
    if (wanted != w->height()) w->resize(w->width(), wanted);
}

class WholeRows : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Resize) fitWholeRows(static_cast<QListWidget*>(watched));
        // False lets the list handle the resize itself as well.
        return false;
    }
};

} // namespace

DirListBox::DirListBox(Container* parent, Rect at, const Props& props) : DiskBox(parent, at, props) {
    auto* w = new QListWidget();
    w->setUniformItemSizes(true);
    detail::attachWidget(*this, w);
    // A press highlights its row (running Click, whose handler may go into that folder); a double
    // click goes into the row the first press found, unless the list shows another folder by then.
    detail::guardListPresses(w, {.pressed =
                                     [this](int row) {
                                         // Widget rows count from the root, list indexes from the
                                         // first subdirectory. With three folders above the
                                         // subdirectories, row 0 is index -3 and row 3 is index 0.
                                         if (row >= 0) ListIndex(row - depth());
                                     },
                                 .doubleClicked =
                                     [this, w](int row, bool sameRows) {
                                         // The DblClick handler may destroy the box, so alive is
                                         // tested before any member is used again.
                                         QPointer<QListWidget> alive(w);
                                         DblClick();
                                         if (alive && sameRows && row >= 0) Path(List(row - depth()));
                                     }});
    // Qt delivers an item view's mouse events to its viewport and its key events to the list
    // itself, so both are bridged.
    detail::installBridge(*this, w->viewport());
    detail::installBridge(*this, w, false);
    // The filter is a child of the list and is deleted with it.
    w->installEventFilter(new WholeRows(w));
    showColours();
    path_ = existingFolder(sys::CurDir());
    Refresh();
    // Keys move the highlight only: a list whose click goes into the folder would otherwise go
    // into each folder the arrow keys pass.
    QObject::connect(w, &QListWidget::currentRowChanged, [this](int row) {
        if (row >= 0 && row - depth() < ListCount()) index_ = row - depth();
    });
    // Enter goes into the highlighted row (the mouse's one and double clicks come above).
    QObject::connect(w, &QListWidget::itemActivated,
                     [this, w](QListWidgetItem* item) { Path(List(w->row(item) - depth())); });
}

bool DirListBox::Path(const std::string& path) {
    const int moved = changeFolder(path, path_);
    // 0 returns true without refilling the list or running Change, and -1 returns false.
    if (moved <= 0) return moved == 0;
    Refresh();
    Change();
    return true;
}

void DirListBox::Refresh() {
    // For "C:\a\b" the loop adds "C:\" at i = 2, "C:\a" at i = 4 and the whole path at i = 6. For
    // "C:\" the end adds nothing, as the path ends in a backslash. An empty path adds no rows at
    // all.
    parents_.clear();
    // One row a folder from the drive's root down: the root ("C:\\") ends in its backslash, and
    // that is its own row, never one more.
    for (size_t i = 2; i <= path_.size(); ++i)
        if (i == path_.size() ? path_.back() != '\\' : path_[i] == '\\')
            parents_.push_back(path_.substr(0, i == 2 ? 3 : i));
    subdirs_ = path_.empty() ? std::vector<std::string>() : subdirectories(path_);
    index_ = -1;
    show();
}

void DirListBox::show() {
    auto* w = static_cast<QListWidget*>(Access::peer(*this)->widget.data());
    const QSignalBlocker block(w);
    w->clear();
    const QIcon open = stockIcon(StockPicture::OpenFolder), closed = stockIcon(StockPicture::Folder);
    for (int i = 0; i < depth(); ++i) {
        const std::string& p = parents_[size_t(i)];
        // The root is shown whole, the others by their last part. For "C:\a\b" the rows are "C:\",
        // "a" indented by 2 and "b" by 4, with the subdirectories below indented by 6.
        const std::string name = i == 0 ? p : p.substr(p.rfind('\\') + 1);
        w->addItem(new QListWidgetItem(open, QString(i * 2, ' ') + detail::qstr(name)));
    }
    for (const std::string& name : subdirs_)
        w->addItem(new QListWidgetItem(closed, QString(depth() * 2, ' ') + detail::qstr(name)));
    // Index -1 lands on the folder's own row, the last one above the subdirectories. With no
    // folder at all the row is -1, which selects nothing.
    w->setCurrentRow(index_ + depth());
    // Fitted again after filling, since the height of a row is known only once there is one.
    fitWholeRows(w);
}

std::string DirListBox::List(int index) const {
    if (index >= 0)
        return index < ListCount() ? sys::joinPath(path_, subdirs_[size_t(index)]) : std::string();
    // With a depth of 3, -1 reads parents_[2], the folder itself, and -3 reads the root; -4 falls
    // before the root and gives "".
    const int at = depth() + index;
    return at >= 0 ? parents_[size_t(at)] : std::string();
}

void DirListBox::ListIndex(int index) {
    if (index < -depth() || index >= ListCount() || index == index_) return;
    index_ = index;
    auto* w = static_cast<QListWidget*>(Access::peer(*this)->widget.data());
    {
        // The inner braces lift the block before Click runs, because its handler may call Path and
        // refill the list, or destroy it.
        const QSignalBlocker block(w);
        w->setCurrentRow(index_ + depth());
    }
    Click();
}

// ---- FileListBox ----

namespace {
// Copies just the settings ListBox takes in its own Props; path, pattern and attribute flags stay
// with FileListBox.
ListBox::Props listPropsOf(const FileListBox::Props& p) {
    ListBox::Props l;
    l.BackColor = p.BackColor;
    l.ForeColor = p.ForeColor;
    l.Font = p.Font;
    l.MultiSelect = p.MultiSelect;
    l.Visible = p.Visible;
    l.Enabled = p.Enabled;
    l.ToolTipText = p.ToolTipText;
    l.Tag = p.Tag;
    l.TabIndex = p.TabIndex;
    l.MousePointer = p.MousePointer;
    return l;
}
} // namespace

FileListBox::FileListBox(Container* parent, Rect at, const Props& props)
    : ListBox(parent, at, listPropsOf(props)),
      pattern_(props.Pattern), filter_{props.Archive, props.Hidden, props.Normal, props.ReadOnly,
                                       props.System} {
    // Set directly and not through Path, so building the box runs no PathChange. A folder that
    // cannot be resolved leaves path_ empty and the list with it.
    path_ = existingFolder(props.Path.empty() ? sys::CurDir() : props.Path);
    Refresh();
}

FileListBox::Props FileListBox::snapshot() const {
    // Colours, font and MultiSelect are kept by the base list, so their current values are read
    // from its snapshot.
    const ListBox::Props l = ListBox::snapshot();
    Props p;
    p.Path = path_;
    p.Pattern = pattern_;
    p.Archive = filter_.Archive;
    p.Hidden = filter_.Hidden;
    p.Normal = filter_.Normal;
    p.ReadOnly = filter_.ReadOnly;
    p.System = filter_.System;
    p.MultiSelect = l.MultiSelect;
    p.BackColor = l.BackColor;
    p.ForeColor = l.ForeColor;
    p.Font = l.Font;
    writeCommon(p);
    return p;
}

bool FileListBox::Path(const std::string& path) {
    const int moved = changeFolder(path, path_);
    if (moved <= 0) return moved == 0;
    // The files are listed before PathChange, so a handler already sees those of the new folder.
    Refresh();
    PathChange();
    return true;
}

void FileListBox::Pattern(const std::string& patterns) {
    // Compared exactly: going from "*.jpg" to "*.JPG" reads the folder again and runs
    // PatternChange.
    if (patterns == pattern_) return;
    pattern_ = patterns;
    Refresh();
    PatternChange();
}

void FileListBox::Refresh() {
    // Clearing comes before the test for a folder, so names from an earlier listing don't stay
    // behind when there is none.
    ListControl::Clear();
    if (path_.empty()) return;
    for (const std::string& name : matchingFiles(path_, pattern_, filter_)) ListControl::AddItem(name);
}

// The member pointer picks the flag, so the five setters below share one body. Setting a flag to
// the value it has saves a disk read and keeps the selection; a real change refills the list but
// runs neither PathChange nor PatternChange.
void FileListBox::setFilter(bool FileFilter::*flag, bool on) {
    if (filter_.*flag == on) return;
    filter_.*flag = on;
    Refresh();
}

void FileListBox::Archive(bool on) { setFilter(&FileFilter::Archive, on); }
void FileListBox::Hidden(bool on) { setFilter(&FileFilter::Hidden, on); }
void FileListBox::Normal(bool on) { setFilter(&FileFilter::Normal, on); }
void FileListBox::ReadOnly(bool on) { setFilter(&FileFilter::ReadOnly, on); }
void FileListBox::System(bool on) { setFilter(&FileFilter::System, on); }

} // namespace forms
