// Pressing, pointing at and opening items in the label list and the picture grid: which items
// are selected, what the name box, the size and date texts and the Open button's picture show,
// when a single press already opens, and the default open button.
#include "hub/browser/item_details.h"
#include "hub/browser/item_preview.h"
#include "hub/browser/label_selection.h"
#include "hub/browser/name_text.h"
#include "hub/browser/view_layout.h"
#include "hub/shell/design_props.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"

#include "common/hyperlink.h"
#include "common/list_file.h"
#include "platform/runtime/filesystem.h"
#include "platform/system/current_dir.h"

namespace hub {

namespace {

constexpr forms::Colour kSelectedLabelText = 0xFFFFFF;

void markLabels(MainWindow& f, const LabelMarks& marks) {
    for (int i = 1; i <= kLabelsOnScreen; ++i) {
        forms::Label& label = f.Label20[i];
        if (marks[static_cast<std::size_t>(i)]) {
            label.BackStyle(forms::vbOpaque);
            label.ForeColor(kSelectedLabelText);
        } else {
            label.BackStyle(forms::vbTransparent);
            label.ForeColor(f.lblo.ForeColor());
        }
    }
}

LabelMarks labelMarks(MainWindow& f) {
    LabelMarks marks{};
    for (int i = 1; i <= kLabelsOnScreen; ++i)
        marks[static_cast<std::size_t>(i)] = f.Label20[i].BackStyle() == forms::vbOpaque;
    return marks;
}

void highlightCaption(MainWindow& f, int k) {
    for (int i = 0; i < kPictureSlots; ++i)
        f.Lab[i].BackStyle(i == k ? forms::vbOpaque : forms::vbTransparent);
}

// The hyperlink the file holds, as the label list and the picture grid read it.
common::Hyperlink hyperlinkOf(const std::string& name) { return common::readHyperlinkFile(entryPath(name)); }

} // namespace

void MainWindow::Label20_MouseDown(int Index, int Button, int Shift, float X, float Y) {
    const int p = Index;
    if (Button == forms::vbRightButton) {
        gopoppy(X + static_cast<float>(Label20[p].Left()), Y + static_cast<float>(Label20[p].Top()));
        return;
    }
    // The keys come with the press itself; Ctrl adds as Alt does, since window managers take
    // Alt with a press for moving windows.
    const LabelPress press{p, (Shift & forms::vbShiftMask) != 0,
                           (Shift & (forms::vbAltMask | forms::vbCtrlMask)) != 0};
    if (!press.add) Text2.ForeColor(lblo.ForeColor());
    const LabelMarks before = labelMarks(*this);
    // A plain press on a selected label keeps the selection for a drag; a click narrows it.
    pressedOnSelection = !press.add && !press.range && before[static_cast<std::size_t>(p)] ? p : 0;
    dragged.reset();
    const LabelMarks after = browser.pressLabel(before, press);
    markLabels(*this, after);
    if (!after[static_cast<std::size_t>(p)]) {
        // A press that took the label out of the selection: the name box names what is left.
        showSelection();
        return;
    }

    const std::string name = browser.entryAt(p);
    showPressedEntry(*this, name);
    Command15.SetFocus();
    const bool folder = isFolderEntry(name);
    clickedPath = txtOpenSave.Text();
    switch (itemKind(name)) {
    case ItemKind::Icon: Image9.Picture(forms::LoadPicture(entryPath(name))); break;
    case ItemKind::MultiPicture: Image9.Picture(Image4[2].Picture()); break;
    case ItemKind::Book: Image9.Picture(artPicture("book")); break;
    case ItemKind::Program: showLargeIcon(*this, name); break;
    case ItemKind::Hyperlink: {
        const common::Hyperlink link = hyperlinkOf(name);
        if (!link.caption.empty()) showHyperlinkCaption(*this, link.caption, name);
        clickedPath = link.target;
        if (!link.target.empty() && rt::getAttr(link.target)) showItemDetails(*this, link.target);
        break;
    }
    default:
        if (lowerAscii(lastChars(name, 3)) == "ics") showLargeIcon(*this, name);
        break;
    }

    if (folder) {
        showLargeIcon(*this, state().homeDir);
        if (state().settings.singleClickDirs == 1) {
            fivedouble();
            return;
        }
    } else if (state().settings.singleClickFiles == 1) {
        fivedouble();
        return;
    }
    // The drop targets (toolbar, Back and trash buttons, drive labels, ...) read the selection.
    forms::Label& label = Label20[p];
    label.DragIcon(drvopensave.DragIcon());
    dragIndex = p;
    // The drag carries the entries selected now, whatever the listing shows by its drop.
    carrySelection(label);
    label.Drag(forms::vbBeginDrag);
}

void MainWindow::Label20_DblClick(int) { aload(SelectionAction::Open); }

void MainWindow::Label20_DragDrop(int Index, forms::Control* Source, float, float) {
    // A press on a selected label that ends where it began was a click, not a drag: the label
    // is then selected alone.
    if (Source == &Label20[Index] && pressedOnSelection == Index) {
        markLabels(*this, releaseLabel(Index));
        showSelection();
    }
    pressedOnSelection = 0;
}

void MainWindow::Image10_MouseDown(int Index, int, int Shift, float, float) {
    Label20_MouseDown(labelOfIcon(Index, Picture12.Visible()), 0, Shift, 0, 0);
}

void MainWindow::Image7_MouseDown(int Index, int Button, int, float X, float Y) {
    const int k = Index - 1;
    // The popup acts on the selection the name box, size and date texts describe.
    if (Button == forms::vbRightButton) {
        gopoppy(X, Y);
        return;
    }
    Label2.Caption("");
    Label15.Caption("");
    // A press selects the item under it also when no pointer move came first.
    highlightCaption(*this, k);
    dragIndex = Index;
    const std::string name = browser.entryAt(Index);
    forgetHyperlinkCaption(*this);
    txtOpenSave.Text(name);
    clickedPath = name;
    const bool folder = isFolderEntry(name);
    if (!folder) showItemDetails(*this, entryPath(name));

    switch (itemKind(name)) {
    case ItemKind::ToolbarItem: showHyperlinkCaption(*this, Lab[k].Caption(), name); break;
    case ItemKind::Hyperlink: {
        const common::Hyperlink link = hyperlinkOf(name);
        if (!link.caption.empty()) showHyperlinkCaption(*this, link.caption, name);
        if (!link.target.empty() && rt::getAttr(link.target)) Label2.Caption(fileDetails(link.target).size);
        break;
    }
    default: break;
    }

    if ((folder && state().settings.singleClickDirs == 1) ||
        (!folder && state().settings.singleClickFiles == 1))
        fivedouble();
}

void MainWindow::Image7_DblClick(int Index) {
    txtOpenSave.Text(browser.entryAt(Index));
    std::string item = txtOpenSave.Text();
    openitem(item);
}

// The pointer's rest marks nothing: the highlighted caption is the selection, which only a
// press changes.
void MainWindow::Image7_MouseMove(int Index, int, int, float, float) { hoveredPicture = Index; }

void MainWindow::Lab_MouseDown(int Index, int Button, int, float X, float Y) {
    if (Button == forms::vbRightButton) {
        gopoppy(X, Y);
        return;
    }
    highlightCaption(*this, Index);
    // A press on a caption always opens its item at once.
    txtOpenSave.Text(browser.entryAt(Index + 1));
    std::string item = txtOpenSave.Text();
    openitem(item);
}

void MainWindow::pictureGridBackground_MouseMove() { hoveredPicture = 0; }

void MainWindow::listArea_MouseDown(int Button, float X, float Y) {
    if (Button == forms::vbRightButton) gopoppy(X, Y);
}

void MainWindow::txtOpenSave_Change() { cmdopensave.Default(true); }

void MainWindow::Command15_KeyDown(int& KeyCode, int) {
    // The key-watch button holds the keyboard after a press in the label list: Return there opens
    // what is selected, as the default open button does in the other views, not the button itself.
    if (KeyCode != 13) return;
    KeyCode = 0;
    cmdOpenSave_Click();
}

void MainWindow::cmdOpenSave_Click() {
    const int view = state().settings.viewMode;
    if (view != 1 && view != 2 && view != 3) return;
    if (view != 2 && selectedEntries().size() > 1) {
        aload(SelectionAction::Open);
        return;
    }
    std::string item = nameBoxName();
    openitem(item);
}

} // namespace hub
