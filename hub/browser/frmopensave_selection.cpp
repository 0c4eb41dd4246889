// Pressing, pointing at and opening items in the label list and the picture grid: which items
// are selected, what the name box, the size and date texts and the Open button's picture show,
// when a single press already opens, and the default open button.
#include "hub/browser/item_details.h"
#include "hub/browser/label_selection.h"
#include "hub/browser/name_text.h"
#include "hub/browser/view_layout.h"
#include "hub/shell/design_props.h"
#include "hub/shell/frmopensave.h"
#include "hub/shell/hub_globals.h"

#include "common/hyperlink.h"
#include "common/list_file.h"
#include "platform/runtime/filesystem.h"
#include "platform/system/current_dir.h"

namespace hub {

namespace {

constexpr forms::Colour kSelectedLabelText = 0xFFFFFF;

// The name box can show a hyperlink's caption in place of the file's name; the commands still
// act on the file.
struct ShownName {
    const FrmOpensaveForm* owner = nullptr;
    std::string caption;
    std::string nameOnDisk;
};

ShownName& shownName(const FrmOpensaveForm& f) {
    static ShownName shown;
    if (shown.owner != &f)
        shown = ShownName{&f, {}, {}};
    return shown;
}

void showCaptionFor(FrmOpensaveForm& f, const std::string& caption, const std::string& nameOnDisk) {
    ShownName& shown = shownName(f);
    shown.caption = caption;
    shown.nameOnDisk = nameOnDisk;
    f.txtOpenSave.Text(caption);
}

bool isFolderName(const std::string& name) { return !name.empty() && name[0] == '\\'; }

std::string pathOf(const std::string& name) { return common::joinDirAndName(sys::CurDir(), name); }

// The large shell icon of a path, drawn into the icon buffer and shown on the Open button.
void showShellIcon(FrmOpensaveForm& f, const std::string& path) {
    std::string item = path;
    f.getticon(item, 2);
    f.Image9.Picture(f.Picture9.Image());
}

// Size and date of a file; a date that cannot be read leaves the previous one.
void showDetails(FrmOpensaveForm& f, const std::string& path, bool withDate = true) {
    const FileDetails details = fileDetails(path);
    f.Label2.Caption(details.size);
    if (withDate && details.date)
        f.Label15.Caption(*details.date);
}

void markLabels(FrmOpensaveForm& f, const LabelMarks& marks) {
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

LabelMarks labelMarks(FrmOpensaveForm& f) {
    LabelMarks marks{};
    for (int i = 1; i <= kLabelsOnScreen; ++i)
        marks[static_cast<std::size_t>(i)] = f.Label20[i].BackStyle() == forms::vbOpaque;
    return marks;
}

void highlightCaption(FrmOpensaveForm& f, int k) {
    for (int i = 0; i < kPictureSlots; ++i)
        f.Lab[i].BackStyle(i == k ? forms::vbOpaque : forms::vbTransparent);
}

// The hyperlink the file holds, as the label list and the picture grid read it.
common::Hyperlink hyperlinkOf(const std::string& name) { return common::readHyperlinkFile(pathOf(name)); }

} // namespace

std::string FrmOpensaveForm::selectedName() {
    const ShownName& shown = shownName(*this);
    const std::string text = txtOpenSave.Text();
    return !shown.caption.empty() && text == shown.caption ? shown.nameOnDisk : text;
}

void FrmOpensaveForm::Label20_MouseDown(int Index, int Button, int Shift, float X, float Y) {
    const int p = Index;
    if (Button == forms::vbRightButton) {
        gopoppy(X + static_cast<float>(Label20[p].Left()), Y + static_cast<float>(Label20[p].Top()));
        return;
    }
    // The keys come with the press itself; Ctrl adds as Alt does, since window managers take
    // Alt with a press for moving windows.
    const LabelPress press{p, (Shift & forms::vbShiftMask) != 0, (Shift & (forms::vbAltMask | forms::vbCtrlMask)) != 0};
    if (!press.add)
        Text2.ForeColor(lblo.ForeColor());
    markLabels(*this, pressLabel(labelMarks(*this), rangeAnchor, press));
    rangeAnchor = p;

    const std::string name = listingName(firstShown + p);
    txtOpenSave.Text(name);
    Command15.SetFocus();
    const bool folder = isFolderName(name);
    if (!folder) {
        showShellIcon(*this, homeDir);
        showDetails(*this, pathOf(name));
    }

    clickedPath = txtOpenSave.Text();
    switch (itemKind(name)) {
    case ItemKind::Icon: Image9.Picture(forms::LoadPicture(pathOf(name))); break;
    case ItemKind::MultiPicture: Image9.Picture(Image4[2].Picture()); break;
    case ItemKind::Book: Image9.Picture(artPicture("book")); break;
    case ItemKind::Program: showShellIcon(*this, name); break;
    case ItemKind::Hyperlink: {
        const common::Hyperlink link = hyperlinkOf(name);
        if (!link.caption.empty())
            showCaptionFor(*this, link.caption, name);
        clickedPath = link.target;
        if (!link.target.empty() && rt::getAttr(link.target))
            showDetails(*this, link.target);
        break;
    }
    default:
        if (lowerAscii(lastChars(name, 3)) == "ics")
            showShellIcon(*this, name);
        break;
    }

    if (folder) {
        showShellIcon(*this, homeDir);
        if (settings.singleClickDirs == 1) {
            fivedouble();
            return;
        }
    } else if (settings.singleClickFiles == 1) {
        fivedouble();
        return;
    }
    dragIndex = p;
}

void FrmOpensaveForm::Label20_DblClick(int) { aload(1); }

void FrmOpensaveForm::Image10_MouseDown(int Index, int, int Shift, float, float) {
    Label20_MouseDown(labelOfIcon(Index, Picture12.Visible()), 0, Shift, 0, 0);
}

void FrmOpensaveForm::Image7_MouseDown(int Index, int Button, int, float X, float Y) {
    const int k = Index - 1;
    Label2.Caption("");
    Label15.Caption("");
    if (Button == forms::vbRightButton) {
        gopoppy(X, Y);
        return;
    }
    // A press selects the item under it also when no pointer move came first.
    highlightCaption(*this, k);
    dragIndex = Index;
    const std::string name = listingName(firstShown + Index);
    txtOpenSave.Text(name);
    clickedPath = name;
    const bool folder = isFolderName(name);
    if (!folder)
        showDetails(*this, pathOf(name));

    switch (itemKind(name)) {
    case ItemKind::ToolbarItem: showCaptionFor(*this, Lab[k].Caption(), name); break;
    case ItemKind::Hyperlink: {
        const common::Hyperlink link = hyperlinkOf(name);
        if (!link.caption.empty())
            showCaptionFor(*this, link.caption, name);
        if (!link.target.empty() && rt::getAttr(link.target))
            Label2.Caption(fileDetails(link.target).size);
        break;
    }
    default: break;
    }

    if ((folder && settings.singleClickDirs == 1) || (!folder && settings.singleClickFiles == 1))
        fivedouble();
}

void FrmOpensaveForm::Image7_DblClick(int Index) {
    txtOpenSave.Text(listingName(firstShown + Index));
    std::string item = txtOpenSave.Text();
    openitem(item);
}

void FrmOpensaveForm::Image7_MouseMove(int Index, int, int, float, float) {
    if (Index == hoveredPicture)
        return;
    hoveredPicture = Index;
    highlightCaption(*this, Index - 1);
}

void FrmOpensaveForm::Lab_MouseMove(int Index, int, int, float, float) {
    if (!Lab[Index].Caption().empty())
        highlightCaption(*this, Index);
}

void FrmOpensaveForm::Lab_MouseDown(int Index, int Button, int, float X, float Y) {
    if (Button == forms::vbRightButton) {
        gopoppy(X, Y);
        return;
    }
    highlightCaption(*this, Index);
    // A press on a caption always opens its item at once.
    txtOpenSave.Text(listingName(firstShown + Index + 1));
    std::string item = txtOpenSave.Text();
    openitem(item);
}

void FrmOpensaveForm::pictureGridBackground_MouseMove() { hoveredPicture = 0; }

void FrmOpensaveForm::listArea_MouseDown(int Button, float X, float Y) {
    if (Button == forms::vbRightButton)
        gopoppy(X, Y);
}

void FrmOpensaveForm::txtOpenSave_Change() { cmdopensave.Default(true); }

void FrmOpensaveForm::cmdOpenSave_Click() {
    const int view = settings.viewMode;
    if (view != 1 && view != 2 && view != 3)
        return;
    if (view != 2 && selectedEntries().size() > 1) {
        aload(1);
        return;
    }
    std::string item = selectedName();
    openitem(item);
}

} // namespace hub
