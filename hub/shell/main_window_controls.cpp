// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The main window composed of its parts: the form from its design, containers by name, events.
#include "hub/shell/main_window.h"
#include "hub/shell/menu_holder.h"

#include "platform/forms/menu_keys.h"

namespace hub {

namespace {

forms::Font formFont() {
    const FormDesign d = mainWindowFormDesign();
    return {.Name = d.fontName, .Size = d.fontSize, .Bold = d.fontBold};
}

forms::FormProps formProps() {
    const FormDesign d = mainWindowFormDesign();
    forms::FormProps p;
    p.Caption = d.caption;
    p.Left = d.left;
    p.Top = d.top;
    p.Width = d.width;
    p.Height = d.height;
    p.BorderStyle = forms::vbBSNone;
    p.ControlBox = false;
    p.MinButton = false;
    p.MaxButton = false;
    p.BackColor = static_cast<forms::Colour>(d.backColour);
    p.AutoRedraw = d.autoRedraw;
    p.Font = formFont();
    return p;
}

} // namespace

const DesignTable& MainWindow::D() {
    static const DesignTable table(mainWindowControls(), formFont());
    return table;
}

// The parts are made through the form's FormParts base, reached by a plain conversion: no member
// of the form may be called before all its bases are made.
MainWindow::MainWindow()
    : Form(formProps()),
      FormParts(D(), *this, *this),
      ChromePart(static_cast<FormParts&>(*this)),
      ToolbarPart(static_cast<FormParts&>(*this), main),
      DriveBarPart(static_cast<FormParts&>(*this), main),
      ListingPart(static_cast<FormParts&>(*this), static_cast<BrowserView&>(*this), main),
      ShowFilesPart(static_cast<FormParts&>(*this)),
      MergePanelPart(static_cast<FormParts&>(*this), Picture20),
      ZipChoicePart(static_cast<FormParts&>(*this), main) {
    checkPlaces();
    fillArrays();
    // The surface's own scale is a user scale of one unit each way.
    main.Scale(0, 0, 1, 1);
    wireEvents();
    // The menus this window pops up live on the holder: their keys work from here.
    forms::shortcutMenus(*this, []() -> forms::MenuOwner* { return &*menuHolder; });
}

forms::Container* MainWindow::containerNamed(const std::string& key) {
    if (key.empty())
        return this;
    if (key == "main") return &main;
    if (key == "Frame5") return &Frame5;
    if (key == "Picture3") return &Picture3;
    if (key == "Picture2") return &Picture2;
    if (key == "Picture12") return &Picture12;
    if (key == "Picture20") return &Picture20;
    if (key == "Frame1") return &Frame1;
    if (key == "Frame2") return &Frame2;
    if (key == "Frame3") return &Frame3;
    if (key == "Frame4") return &Frame4;
    for (int i = 0; i <= 2; ++i)
        if (key == "Picture7(" + std::to_string(i) + ")")
            return &Picture7[i];
    return nullptr;
}

void MainWindow::wireEvents() {
    on(Load, &MainWindow::Form_Load);
    on(Unload, &MainWindow::Form_Unload);
    on(Click, &MainWindow::Form_Click);
    on(main.Paint, &MainWindow::main_Paint);
    on(Command13.GotFocus, &MainWindow::Command13_GotFocus);
    on(HScroll1.Change, &MainWindow::HScroll1_Change);
    on(ListView1.ColumnClick, &MainWindow::ListView1_ColumnClick);
    on(Label19, &forms::Label::MouseMove, &MainWindow::Label19_MouseMove);
    on(Label19, &forms::Label::MouseDown, &MainWindow::Label19_MouseDown);
    on(main.MouseDown, &MainWindow::main_MouseDown);
    on(Image11.MouseDown, &MainWindow::Image11_MouseDown);
    on(Label18, &forms::Label::MouseDown, &MainWindow::Label18_MouseDown);
    wireBrowserEvents();
    wirePromptEvents();
    wireChromeEvents();
    wireButtonEvents();
    wireToolbarEvents();
    wireLaunchEvents();
    wireShowFilesEvents();
    wireMergeEvents();
    wireDropEvents();
}

} // namespace hub
