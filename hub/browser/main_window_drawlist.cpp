// Drawing the label list and the picture grid from the listing: the preparation both share and
// the label list with its icon strips.
#include "hub/browser/draw_views.h"
#include "hub/browser/label_text.h"
#include "hub/browser/name_text.h"
#include "hub/browser/view_layout.h"
#include "hub/shell/design_props.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"

#include "common/hyperlink.h"
#include "platform/runtime/filesystem.h"
#include "platform/system/current_dir.h"
#include "platform/system/path_join.h"

namespace hub {

// Draws the listing's rows as labels with icons, or hands them to the picture grid. drawlist
// resets the shared controls and picks the view by the viewMode setting; drawLabelList then lays
// out the strips and fills one label for each row in the visible window. Names come from the rows
// of ListView1, but file lengths and hyperlink files are read through the current directory, so
// that must still be the listed folder.
std::string hyperlinkIconTarget(const std::string& target) {
    // With rootDir "C:\hub\", the target "rt$docs" becomes "C:\hub\docs".
    if (target.rfind("rt$", 0) == 0) return state().rootDir + target.substr(3);
    // The user name takes the place of the "!" with no separator added: profile root "C:\Users\",
    // user "ann" and target "!\a.txt" give "C:\Users\ann\a.txt". With no profile root the target
    // is returned unchanged.
    if (target.rfind('!', 0) == 0 && !state().profileRoot.empty())
        return state().profileRoot + state().userName + target.substr(1);
    return target;
}

// The folder is not read again here, so listFolder fills the rows before it calls this. The view
// is chosen by the setting, not by the view number passed to loadlist.
void MainWindow::drawlist() {
    if (state().settings.viewMode > 2) return;
    ListView1.Visible(false);
    Picture9.BackColor(lblo.BackColor());
    List2.Clear();
    MousePointer(forms::vbHourglass);
    dchtwo();
    Image9.Picture(artPicture("open"));
    // Every drawing starts with all labels empty and unselected.
    for (int k = 1; k <= kLabelsOnScreen; ++k) {
        Image10[k].Visible(false);
        forms::Label& label = Label20[k];
        label.Visible(false);
        label.Caption("");
        label.BackStyle(forms::vbTransparent);
        label.ForeColor(lblo.ForeColor());
        Image10[k].Picture(Picture2.Picture());
        Image10[k].Stretch(false);
    }
    txtOpenSave.Text("");
    const int n = listingCount();
    // The counts are recorded before drawing because drawLabelList asks browser for the first row
    // to show.
    browser.drawn(dirOpenSave.ListCount(), n);
    if (state().settings.viewMode == 1)
        drawLabelList(*this, n);
    else if (state().settings.viewMode == 2)
        drawPictureGrid(*this, n);
    MousePointer(forms::vbDefault);
}

namespace {

// The item's small shell icon beside the label at window position p.
void showIcon(MainWindow& f, int element, const forms::Picture& picture) {
    forms::Image& icon = f.Image10[element];
    icon.Picture(f.Picture2.Picture());
    icon.Picture(picture);
    icon.Visible(true);
}

// getticon works on a copy of the name, and its result is picked up from Picture9, the surface
// whose background drawlist matched to lblo.
forms::Picture shellIcon(MainWindow& f, const std::string& item) {
    std::string tri = item;
    f.getticon(tri, 1);
    return f.Picture9.Image();
}

void drawLabelEntry(MainWindow& f, int position, bool paged, const std::string& name, std::int64_t length) {
    if (name.empty()) return;
    const int element = labelIconElement(position, paged);
    forms::Label& label = f.Label20[position];
    const std::string shown = shownName(name, state().settings.showExtensions != 0);
    const std::string extension = lowerAscii(lastChars(name, 3));

    // A leading backslash marks a folder. Returning here keeps a folder whose name ends in "hyp"
    // from being opened as a hyperlink file.
    if (name[0] == '\\') {
        label.Caption(folderLabel(shown));
        label.Visible(true);
        showIcon(f, element, shellIcon(f, name));
        return;
    }
    if (extension == "hyp") {
        const common::Hyperlink link = common::readHyperlinkFile(sys::joinPath(sys::CurDir(), name));
        // The icon is that of the link's target, not of the hyperlink file itself.
        const forms::Picture icon = shellIcon(f, hyperlinkIconTarget(link.target));
        label.Caption(hyperlinkLabel(link.caption));
        label.Visible(true);
        showIcon(f, element, icon);
        return;
    }
    label.Caption(fileLabel(length, shown));
    label.Visible(true);
    // Only three characters were kept as the extension, so "trip.pics" and "plan.ics" both give
    // "ics"; the five-character test sends just the first to the fixed picture.
    if (extension == "ics" && lowerAscii(lastChars(name, 5)) == ".pics") {
        showIcon(f, element, f.Image4[2].Picture());
        return;
    }
    showIcon(f, element, shellIcon(f, name));
    // showIcon has already made the image visible, so swapping the picture is enough.
    if (extension == "cbl") f.Image10[element].Picture(f.Image4[0].Picture());
}

} // namespace

void drawLabelList(MainWindow& f, int n) {
    for (int s = 0; s <= 2; ++s) f.Picture7[s].Visible(false);
    // Strips of zero height keep their old height and stay hidden; the others reappear only after
    // the labels are filled.
    const StripHeights strips = iconStripHeights(n);
    for (int s = 0; s <= 2; ++s)
        if (strips.strip[s] > 0) f.Picture7[s].Height(strips.strip[s]);
    const bool paged = labelListPaged(n);
    if (paged) {
        f.lset2();
        f.Picture12.Visible(true);
        f.Picture12.ZOrder(0); // above the strips, whose full height reaches down across it
        f.HScroll1.Max(static_cast<int>(labelScrollMax(n)));
    } else {
        f.lset1();
    }

    const std::string folder = sys::CurDir();
    const EntryWindow window = labelWindow(n, f.browser.place().firstShown);
    for (std::int64_t i = window.first; i < window.end; ++i) {
        // Window positions count from 0, rows and labels from 1: with window.first at 40, the
        // first pass reads row 41 into label 1.
        const std::string name = f.listingName(static_cast<int>(i) + 1);
        // Folders and empty names count as length 0 without asking the file system.
        const std::int64_t length =
            name.empty() || name[0] == '\\' ? 0 : rt::fileLen(sys::joinPath(folder, name));
        drawLabelEntry(f, static_cast<int>(i - window.first) + 1, paged, name, labelLength(length, paged));
    }

    f.txtOpenSave.Text("");
    f.Label2.Caption("");
    f.Label15.Caption("");
    if (!paged) f.Picture9.Picture(f.Picture2.Picture());
    for (int s = 0; s <= 2; ++s) f.Picture7[s].Visible(strips.strip[s] > 0);
}

} // namespace hub
