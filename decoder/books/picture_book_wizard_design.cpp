// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The wizard's design: every control once, with its container, place in twips and design
// properties. Controls made later lie above those made earlier: the step panel over the welcome
// page, and inside it the style panel, the titles frame and the name frame over the picture
// choice; the ordering frame over the title boxes.
#include "decoder/books/picture_book_wizard.h"

#include "decoder/books/picture_book_wizard_texts.h"
#include "decoder/launcher/program.h"

namespace decoder {

namespace {

namespace t = books::htx_texts;

// Colours are written blue, green, red from the high byte down: 0x800000 is a half-strength blue
// and 0x0000FF a full red. The form, the frames, the option buttons and the check box share this
// grey so that their edges do not show.
constexpr forms::Colour kGrey = 0xE0E0E0;
constexpr forms::Colour kHeadingColour = 0x800000;  // navy
// Used for the copy of a text that lies slightly to the right and below it. The headline's copy is
// at 270, 390 against 240, 360, an offset of 30 twips or 2 pixels at 96 dpi; the paragraphs use 15
// twips. Moving a text means moving its copy by the same amount.
constexpr forms::Colour kShadowColour = 0xFFFFFF;
constexpr forms::Colour kRed = 0x0000FF;

const forms::Font kHeadlineFont{.Name = "MS Sans Serif", .Size = 13.5, .Bold = true};
const forms::Font kHeadingFont{.Name = "MS Sans Serif", .Size = 12, .Bold = true};
// A point is 20 twips, so 9.75 points are 195 twips. The paragraph boxes are 1335 twips high and
// hold six lines at the very most; a longer text needs a taller box.
const forms::Font kParagraphFont{.Name = "MS Sans Serif", .Size = 9.75};

// Given to both Label2(2) and its shadow Label2(3), so the two cannot differ. The leading blanks
// indent the first line of the paragraph.
constexpr const char* kSecondParagraph =
    "              This wizard copies the pictures you choose into one picture book or photo album, a "
    "single file you can send to anyone as one file. You don't need to know any HTML to make one. HTX "
    "files open with any unzip program and any web browser.";

// The transparent background matters for the shadowed texts: the upper label covers nearly all of
// its shadow and would hide it if it were filled. Word wrap lets long captions run on inside their
// fixed boxes.
forms::Label::Props text(const std::string& caption, const forms::Font& font = {}, forms::Colour fore = forms::vbBlack) {
    forms::Label::Props p;
    p.Caption = caption;
    p.BackStyle = forms::vbTransparent;
    p.ForeColor = fore;
    p.WordWrap = true;
    p.Font = font;
    return p;
}

// Used for Label8 and Label10, which start at the same spot at the foot of Frame2. Label8 keeps a
// picture index in its caption and begins at "0", the first picture.
forms::Label::Props hidden(const std::string& caption) {
    forms::Label::Props p = text(caption);
    p.Visible = false;
    return p;
}

// The first flag is visibility and the second is enabling, which is easy to mix up at the call.
// Back is made with a single false and starts hidden, while Next is made with true, false and
// starts visible but greyed.
forms::CommandButton::Props button(const std::string& caption, bool visible = true, bool enabled = true) {
    forms::CommandButton::Props p;
    p.Caption = caption;
    p.Visible = visible;
    p.Enabled = enabled;
    return p;
}

// One button of each group must start with true: index 0 in both Option1 and Option2. For Option1
// the index carries meaning, since Option1_Click reads 0 as the caption above the picture.
forms::OptionButton::Props option(const std::string& caption, bool value) {
    forms::OptionButton::Props p;
    p.Caption = caption;
    p.BackColor = kGrey;
    p.Value = value;
    return p;
}

// All four frames start hidden, as they would otherwise cover the welcome page or the picture
// choice. Form_Load moves them to their places again, so a new left or top value in the
// constructor must be repeated there. Frame3 lies inside Frame2 and can only be seen while Frame2
// is shown; it ends at 4080 across and 4215 down, which leaves the preview at 4200 and Label10 at
// 4305 uncovered.
forms::Frame::Props panel(bool visible) {
    forms::Frame::Props p;
    p.BackColor = kGrey;
    p.BorderStyle = 0;
    p.Visible = visible;
    return p;
}

// Only List3 asks for extended selection, because List4_DragDrop gathers every selected row of it
// for one drop. List1 and List2 are both visible in the same rectangle, and List2, made later,
// covers the paths with the file names.
forms::ListBox::Props list(int multiSelect = forms::vbMultiSelectNone, bool visible = true) {
    forms::ListBox::Props p;
    p.MultiSelect = multiSelect;
    p.Visible = visible;
    return p;
}

// Only the caption box Text3 is multi-line and gets scroll bars; the title, name and directory
// boxes stay on one line.
forms::TextBox::Props box(bool multiLine = false) {
    forms::TextBox::Props p;
    p.MultiLine = multiLine;
    p.ScrollBars = multiLine ? 2 : 0;
    return p;
}

// The mask changes only what is displayed: Text4_Change still passes the typed text on to the step
// machine.
forms::TextBox::Props masked() {
    forms::TextBox::Props p;
    p.PasswordChar = "*";
    return p;
}

} // namespace

// Members are initialised in the order the header declares them, not in the order of this list, so
// the header decides both the stacking and whether a container exists before its children. A new
// control must be declared after its frame and at the right height among its neighbours. In the
// control arrays the leading number is the index, and a shadow is listed before its text so that
// it lies underneath. steps_ takes its folders from the program's session, which must be filled in
// before the wizard is created.
PictureBookWizard::PictureBookWizard()
    : forms::Form({.Caption = t::kBookCaption, .Width = 8370, .Height = 6120, .BorderStyle = forms::vbFixedSingle,
                   .MaxButton = false, .BackColor = kGrey}),
      // The welcome page
      Label1(this, {{1, {270, 390, 7815, 495},    text(t::kBookWelcome, kHeadlineFont, kShadowColour)},
                    {0, {240, 360, 7815, 495},    text(t::kBookWelcome, kHeadlineFont, kHeadingColour)}}),
      Label2(this, {{1, {495, 1215, 7455, 1335},  text(t::kBookIntroduction, kParagraphFont, kShadowColour)},
                    {0, {480, 1200, 7455, 1335},  text(t::kBookIntroduction, kParagraphFont)},
                    {3, {495, 2775, 7455, 1335},  text(kSecondParagraph, kParagraphFont, kShadowColour)},
                    {2, {480, 2760, 7455, 1335},  text(kSecondParagraph, kParagraphFont)}}),
      Label3(this,   {3960, 5160, 2535, 255},     text("Just click NEXT to Begin  ->", {}, kHeadingColour)),
      Command1(this, {6600, 5040, 1335, 495},     button("Next  >")),
      // The step panel
      Frame1(this,   {120, 0, 8130, 6000},        panel(false)),
      Label4(&Frame1, {{1, {150, 150, 7815, 375}, text(t::kStepOne, kHeadingFont, kShadowColour)},
                       {0, {120, 120, 7815, 375}, text(t::kStepOne, kHeadingFont, kHeadingColour)}}),
      Label5(&Frame1, {{1, {120, 720, 3255, 255},  text("Directories:")},
                       {2, {120, 3120, 3255, 255}, text("Files:")},
                       {0, {3600, 720, 4335, 255}, text("Pictures to add:")}}),
      Dir1(&Frame1,    {120, 960, 3255, 1695},    {}),
      Drive1(&Frame1,  {120, 2700, 3255, 315},    {}),
      File1(&Frame1,   {120, 3360, 3255, 1935},   {.Pattern = t::kPicturePattern, .MultiSelect = forms::vbMultiSelectExtended}),
      List1(&Frame1,   {3600, 960, 4335, 2535},   list()),
      List2(&Frame1,   {3600, 960, 4335, 2535},   list()),
      Command2(&Frame1, {3600, 3600, 4335, 375},  button("<--  Add selected files on left to the list  ^")),
      Command3(&Frame1, {3600, 4020, 4335, 375},  button("<--    Add all files on the left to the list    ^")),
      Command6(&Frame1, {3600, 4440, 4335, 375},  button("Reset (clear) the list of pictures to add")),
      stylePanel(&Frame1, {120, 840, 7815, 4455}),
      Frame2(&Frame1,  {120, 800, 7815, 4575},    panel(false)),
      Label7(&Frame2, {{0, {120, 120, 3960, 255}, text("Title for page containing this picture:")},
                       {1, {120, 780, 3960, 255}, text("Optional caption to also display (Type it below):")}}),
      Text2(&Frame2,   {120, 360, 3960, 315},     box()),
      Text3(&Frame2,   {120, 1020, 3960, 1575},   box(true)),
      Option1(&Frame2, {{0, {120, 2700, 1935, 255},  option("Caption above picture", true)},
                        {1, {2160, 2700, 1935, 255}, option("Caption below picture", false)}}),
      Command15(&Frame2, {2160, 3060, 1920, 375}, button("Next Picture  >", false)),
      Command16(&Frame2, {120, 3480, 3960, 375},  button("Why you should add Titles and Captions")),
      Command17(&Frame2, {120, 3900, 3960, 375},  button("Why your pictures are not really resized")),
      Label10(&Frame2, {120, 4305, 3960, 255},    hidden("You can't change the order, there is only 1 picture")),
      Label8(&Frame2,  {120, 4305, 495, 255},     hidden("0")),
      Label6(&Frame2,  {4200, 120, 3495, 255},    text(t::kPictureCounterAsDesigned)),
      Image1(&Frame2,  {4200, 480, kPreviewWidth, kPreviewHeight}, {.Stretch = true, .BorderStyle = 1}),
      Frame3(&Frame2,  {120, 120, 3960, 4095},    panel(false)),
      Command19(&Frame3, {0, 0, 1920, 495},       button("How to change the order")),
      Command20(&Frame3, {2040, 0, 1920, 495},    button("Clear New Order list")),
      Label9(&Frame3, {{0, {0, 600, 1920, 255},    text("Original order:")},
                       {1, {2040, 600, 1920, 255}, text("New Order:")}}),
      List3(&Frame3,   {0, 840, 1920, 3135},      list(forms::vbMultiSelectExtended)),
      List4(&Frame3,   {2040, 840, 1920, 3135},   list()),
      List5(&Frame3,   {0, 840, 1920, 255},       list(forms::vbMultiSelectNone, false)),
      List6(&Frame3,   {2040, 840, 1920, 255},    list(forms::vbMultiSelectNone, false)),
      Frame4(&Frame1,  {3480, 840, 4455, 4455},   panel(false)),
      Label11(&Frame4, {{0, {120, 120, 4215, 255},  text("Name for the HTX file: ")},
                        {1, {120, 780, 4215, 255},  text("Directory to create the HTX file in: ")},
                        {2, {120, 1440, 4215, 255}, text("(Optonal) Leave blank or type a  Password  below")},
                        {3, {120, 2100, 4215, 495}, text("NOTE: It is recommended that you do not use a password unless you are sure you won't forget or lose it.", {}, kRed)}}),
      Text5(&Frame4,   {120, 360, 4215, 315},     box()),
      Text6(&Frame4,   {120, 1020, 4215, 315},    box()),
      Text4(&Frame4,   {120, 1680, 4215, 315},    masked()),
      Option2(&Frame4, {{0, {120, 2700, 4215, 255}, option("Create only the HTX file (Recommended)", true)},
                        {1, {120, 3000, 4215, 495}, option("Create the HTX file and keep the extra HTML files and make extra copies of pictures", false)}}),
      Check1(&Frame4,  {120, 3600, 4215, 255},    {.Caption = "Create separate thumbnails", .BackColor = kGrey, .Visible = false}),
      Command18(&Frame4, {120, 3960, 4215, 375},  button("About the separate thumbnails option", false)),
      Command7(&Frame1, {3840, 5520, 1275, 375},  button("<  Back", false)),
      Command5(&Frame1, {5280, 5520, 1275, 375},  button("Cancel")),
      Command4(&Frame1, {6660, 5520, 1275, 375},  button("Next  >", true, false)),
      steps_(program().session.programDir, program().session.suiteRoot) {
    // The ordering drag shows the first button's icon, the second's while over "New Order:".
    Command19.DragIcon(forms::stockPicture(forms::StockPicture::File));
    // The two buttons serve as storage for the drag icons: List4_DragOver copies this one to List3
    // when the drag enters the new order and puts the other back when it leaves.
    Command20.DragIcon(forms::stockPicture(forms::StockPicture::OpenFolder));
    // Connected last, so that nothing set while the controls are built can reach a handler.
    wireEvents();
}

// clang-format on

void PictureBookWizard::wireEvents() {
    // Form_Load fills File1 and tells the step machine the first folder itself, as no directory
    // change has been handled by then.
    on(Load, &PictureBookWizard::Form_Load);
    on(Command1.Click, &PictureBookWizard::Command1_Click);
    on(Command2.Click, &PictureBookWizard::Command2_Click);
    // Selects every row of File1 and then calls Command2_Click directly, so both buttons add
    // pictures by the same path.
    on(Command3.Click, &PictureBookWizard::Command3_Click);
    on(Command6.Click, &PictureBookWizard::Command6_Click);
    // Next, Back and Cancel hand the step machine's answer to apply(), unlike handlers that only
    // change its state and then call render().
    on(Command4.Click, &PictureBookWizard::Command4_Click);
    on(Command7.Click, &PictureBookWizard::Command7_Click);
    on(Command5.Click, &PictureBookWizard::Command5_Click);
    // The one place where a new folder reaches File1 and the step machine. dir1_Click and
    // Drive1_Change merely set Dir1.Path and rely on this event for the rest.
    on(Dir1.Change, &PictureBookWizard::Dir1_Change);
    on(Dir1.Click,
       &PictureBookWizard::dir1_Click); // the toolkit selects the entry under the press, then clicks
    // Putting the old drive back after a failure raises this event again, and restoringDrive_ ends
    // that inner call at once. Only the first two characters of the drive text are used, so "d:
    // [DATA]" becomes "d:".
    on(Drive1.Change, &PictureBookWizard::Drive1_Change);
    // This box, the title, caption, name and password boxes, Option1 and List4 are also filled by
    // render(). Their handlers return while rendering_ is set, so that copied values are not taken
    // for the user's input.
    on(Text6.Change, &PictureBookWizard::Text6_Change);
    on(Text2.Change, &PictureBookWizard::Text2_Change);
    on(Text3.Change, &PictureBookWizard::Text3_Change);
    on(Option1, &forms::OptionButton::Click, &PictureBookWizard::Option1_Click);
    on(Command15.Click, &PictureBookWizard::Command15_Click);
    // A press on List3 is reported to the step machine and rendered before the drag begins. List4
    // then receives the drag events and ignores any source other than List3.
    on(List3.MouseDown, &PictureBookWizard::List3_MouseDown);
    on(List4.DragOver, &PictureBookWizard::List4_DragOver);
    on(List4.DragDrop, &PictureBookWizard::List4_DragDrop);
    on(List4.Click, &PictureBookWizard::List4_Click);
    on(Command20.Click, &PictureBookWizard::Command20_Click);
    on(Text5.Change, &PictureBookWizard::Text5_Change);
    on(Text4.Change, &PictureBookWizard::Text4_Change);
    on(Command16.Click, &PictureBookWizard::Command16_Click);
    on(Command17.Click, &PictureBookWizard::Command17_Click);
    on(Command18.Click, &PictureBookWizard::Command18_Click);
    // Clicking this button shows the two help messages about ordering; its drag icon is used by
    // List3 and plays no part in the click.
    on(Command19.Click, &PictureBookWizard::Command19_Click);
}

} // namespace decoder
