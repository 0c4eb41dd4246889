// The main window's controls: arrays filled from the design table, containers by name, events.
#include "hub/shell/frmopensave.h"

namespace hub {

namespace {

// Both the window's own properties and the design table take their font from here, so the two
// cannot drift apart.
forms::Font formFont() {
    const FormDesign d = frmOpensaveForm();
    return {.Name = d.fontName, .Size = d.fontSize, .Bold = d.fontBold};
}

forms::FormProps formProps() {
    const FormDesign d = frmOpensaveForm();
    forms::FormProps p;
    p.Caption = d.caption;
    p.Left = d.left;
    p.Top = d.top;
    p.Width = d.width;
    p.Height = d.height;
    // Without a border the window has no title bar, so neither a caption strip nor system buttons
    // are there to move or close it by.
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

// The table is built on the first call and then shared by every window of this class. Callers hold
// a reference to that one object.
const DesignTable& FrmOpensaveForm::D() {
    static const DesignTable table(frmOpensaveControls(), formFont());
    return table;
}

FrmOpensaveForm::FrmOpensaveForm() : Form(formProps()) {
    // The arrays get their elements before wireEvents() connects handlers to Label19 and Label18.
    buildArrays();
    // The surface's own scale is a user scale of one unit each way.
    main.Scale(0, 0, 1, 1);
    wireEvents();
}

void FrmOpensaveForm::buildArrays() {
    const DesignTable& d = D();
    d.fill(Label19, "Label19");
    d.fill(Image6, "Image6");
    d.fill(Image14, "Image14");
    d.fill(Image16, "Image16");
    d.fill(Label5, "Label5");
    d.fill(Image3, "Image3");
    d.fill(Label20, "Label20");
    d.fill(Image7, "Image7");
    d.fill(Lab, "Lab");
    d.fill(Label18, "Label18");
    d.fill(lblopensave, "lblopensave");
    d.fill(Label3, "Label3");
    d.fill(Label6, "Label6");
    d.fill(Label7, "Label7");
    // Picture7 has to be filled before the Image1 and Image10 loops below, because
    // containerNamed() may hand out one of its elements as their parent.
    d.fill(Picture7, "Picture7");
    d.fill(Image4, "Image4");
    d.fill(Label9, "Label9");
    d.fill(chck, "chck");
    d.fill(Label10, "Label10");
    d.fill(Label11, "Label11");
    d.fill(Label12, "Label12");
    d.fill(Command7, "Command7");
    d.fill(Label1, "Label1");
    // These elements can sit in different containers, so each is added singly with the parent its
    // own row names, together with its place and picture.
    for (const ControlRow* r : d.elements("Image1"))
        Image1.add(r->index, containerNamed(r->parent), DesignTable::place(*r), d.image(*r));
    for (const ControlRow* r : d.elements("Image10"))
        Image10.add(r->index, containerNamed(r->parent), DesignTable::place(*r), d.image(*r));
}

// Turns a row's parent key into the container object. An empty key means the window itself, and a
// key that matches nothing gives a null pointer. A new container that holds Image1 or Image10
// elements needs its own line here.
forms::Container* FrmOpensaveForm::containerNamed(const std::string& key) {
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
    // Array elements are named with their index in brackets, so "Picture7(1)" gives the address of
    // Picture7[1]. Indexes 0 to 2 are recognised.
    for (int i = 0; i <= 2; ++i)
        if (key == "Picture7(" + std::to_string(i) + ")")
            return &Picture7[i];
    return nullptr;
}

void FrmOpensaveForm::wireEvents() {
    on(Load, &FrmOpensaveForm::Form_Load);
    on(Unload, &FrmOpensaveForm::Form_Unload);
    on(Click, &FrmOpensaveForm::Form_Click);
    on(main.Paint, &FrmOpensaveForm::main_Paint);
    on(Command13.GotFocus, &FrmOpensaveForm::Command13_GotFocus);
    on(HScroll1.Change, &FrmOpensaveForm::HScroll1_Change);
    on(ListView1.ColumnClick, &FrmOpensaveForm::ListView1_ColumnClick);
    // For a control array the event is named as a member of the element type, since the array
    // itself is not the control that raises it.
    on(Label19, &forms::Label::MouseMove, &FrmOpensaveForm::Label19_MouseMove);
    on(Label19, &forms::Label::MouseDown, &FrmOpensaveForm::Label19_MouseDown);
    on(main.MouseDown, &FrmOpensaveForm::main_MouseDown);
    on(Image11.MouseDown, &FrmOpensaveForm::Image11_MouseDown);
    on(Label18, &forms::Label::MouseDown, &FrmOpensaveForm::Label18_MouseDown);
    wireBrowserEvents();
}

} // namespace hub
