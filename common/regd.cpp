// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "common/regd.h"

#include "platform/system/current_dir.h"

namespace common {

forms::FormRef<Regd> regd;

namespace {

// All three colour bytes are equal, so their order does not matter.
constexpr forms::Colour kLightGrey = 0xE0E0E0;

forms::FormProps design() {
    forms::FormProps p;
    p.Caption = "Simple Registry Defaults Editor";
    p.Width = 6990;
    p.Height = 3390;
    p.BackColor = kLightGrey;
    p.Font = {.Name = "MS Sans Serif", .Size = 8.25};
    return p;
}

// The transparent back lets the form's grey show through; wrap is for captions longer than one
// line.
forms::Label::Props text(const std::string& caption, bool wrap = false) {
    return {.Caption = caption, .BackStyle = forms::vbTransparent, .WordWrap = wrap};
}

forms::CommandButton::Props button(const std::string& caption) {
    forms::CommandButton::Props p;
    p.Caption = caption;
    return p;
}

constexpr const char* kNothingSelected = "You have not selected a file yet.";
constexpr const char* kNoExtension =
    "This file does not have an extension (usually 3 letters after a period at the end of a file's name. Choose a "
    "different file which does have a file type extension at the end of its name.";
constexpr const char* kFillBoxes = "You must fill in the boxes above first.";
// Lists what isPlainExtension turns down; keep the two in step.
constexpr const char* kRefusedExtension =
    "This extension cannot be used: it must not be empty or hold a backslash, a slash, a blank, a quote or a "
    "control character.";
constexpr const char* kDriveNotReady = "This drive cannot be read. Choose another drive.";

} // namespace

// Controls are built in the order the header declares them, so Frame1 must stay declared before
// the controls that take it as their parent. Text1 and Text2 are disabled and get their paths from
// the browse panel, while Text3 can also be typed into. The numbers in the control arrays are
// indexes, not positions: Label1 lists 3 before 2.
Regd::Regd()
    : forms::Form(design()),
      Label1(this, {{0, {120, 120, 6495, 255},
                     text("Name of program to set in registry to set as default for certain types of files:")},
                    {1, {120, 760, 6375, 255},
                     text("Name of icon to show for files types to be opened with program mentioned above")},
                    {3, {600, 960, 4815, 255}, text("Note: leave blank if you wish to use the programs own icon")},
                    {2, {120, 1560, 6135, 255},
                     text("Type of files to open into the program above by double clicking on them")}}),
      Text1(this, {240, 360, 4335, 285}, {.Enabled = false}),
      Text2(this, {240, 1200, 4335, 285}, {.Enabled = false}),
      Text3(this, {240, 1800, 975, 480}, {.Font = {.Name = "MS Sans Serif", .Size = 13.5}}),
      Label3(this, {1440, 1800, 3615, 615},
             text("Type the extension on the left or browse to find a file of the type you wish to set to the program "
                  "above to automatically open with them with",
                  true)),
      Command1(this, {{0, {4680, 380, 975, 255}, button("Browse")},
                      {1, {4680, 1225, 975, 255}, button("Browse")},
                      {2, {5160, 1920, 975, 255}, button("Browse")}}),
      Command4(this, {1080, 2520, 2175, 375}, button("Set into registry")),
      Command5(this, {3600, 2520, 2175, 375}, button("End")),
      Label4(this, {120, 2760, 855, 255}, {.Caption = "", .Visible = false}),
      Frame1(this, {0, 0, 6735, 2895}, {.Visible = false}),
      Dir1(&Frame1, {240, 360, 2175, 1830}, {}),
      Drive1(&Frame1, {480, 2280, 1815, 315}, {}),
      File1(&Frame1, {4440, 240, 2055, 2235}, {}),
      Command2(&Frame1, {2760, 480, 1215, 375}, button("Select")),
      Command3(&Frame1, {2760, 1080, 1215, 375}, button("Cancel")),
      Label2(&Frame1, {2640, 1800, 1575, 255}, text("Choose")) {
    on(Load, &Regd::Form_Load);
    // The three Browse buttons share one handler, which tells them apart by the index it is given.
    on(Command1, &forms::Control::Click, &Regd::command1_Click);
    on(Drive1.Change, &Regd::Drive1_Change);
    on(Dir1.Click, &Regd::Dir1_Click);
    on(Dir1.Change, &Regd::Dir1_Change);
    on(Command2.Click, &Regd::Command2_Click);
    on(File1.DblClick, &Regd::File1_DblClick);
    on(Command3.Click, &Regd::Command3_Click);
    on(Command4.Click, &Regd::Command4_Click);
    on(Command5.Click, &Regd::command5_Click);
}

// Clears the boxes and centres the window: a screen 15360 wide and a form 6990 wide give a left
// edge of 4185.
void Regd::Form_Load() {
    Frame1.Move(0, 120);
    Text1.Text("");
    Text2.Text("");
    Text3.Text("");
    Move((forms::Screen::Width() - Width()) / 2, (forms::Screen::Height() - Height()) / 2);
}

// Opens the browse panel for one of the boxes. The caption set here is more than a heading:
// Command2_Click reads it back to know which box to fill.
void Regd::command1_Click(int Index) {
    // The row number is the index of the Browse button, so the rows must keep the order of
    // Command1.
    static const struct {
        const char* mode;
        const char* pattern;
    } kModes[] = {{kChooseProgram, "*.exe"}, {kChooseIcon, "*.ico"}, {kChooseFileType, "*.*"}};
    if (Index < 0 || Index > 2) return;
    Label2.Caption(kModes[Index].mode);
    File1.Pattern(kModes[Index].pattern);
    Frame1.Visible(true);
}

// A drive that cannot be read leaves the lists where they were, so the panel stays usable.
void Regd::Drive1_Change() {
    // Setting the path also tells whether the folder could be read. On failure the drive box is
    // put back to the drive the folder list still shows.
    if (Dir1.Path(Drive1.Drive())) return;
    forms::MsgBox(kDriveNotReady);
    (void)Drive1.Drive(Dir1.Path());
}

void Regd::Dir1_Click() {
    const int index = Dir1.ListIndex();
    // One click is enough to enter a folder; -1 means that no line is selected.
    if (index != -1) (void)Dir1.Path(Dir1.List(index));
}

// The process's current directory follows the panel, as the file list does.
void Regd::Dir1_Change() {
    (void)sys::ChDir(Dir1.Path());
    (void)File1.Path(Dir1.Path());
}

// Takes the selected file into the box the panel was opened for; a double click on a file comes
// here too. On either message the panel stays open for another choice.
void Regd::Command2_Click() {
    const int index = File1.ListIndex();
    // With no selection the name stays empty and List is not asked for a negative index.
    const std::string name = index >= 0 ? File1.List(index) : std::string();
    if (name.empty()) {
        forms::MsgBox(kNothingSelected);
        return;
    }
    const std::string prefix = folderPrefix(Dir1.Path());
    // Compared by content with the constants, so the caption must be set from those same constants
    // and not reworded elsewhere.
    const std::string mode = Label2.Caption();
    if (mode == kChooseProgram) {
        Text1.Text(prefix + name);
        // The bare file name goes with the path: Associate later stores it as the program's
        // identifier. Setting Text1 without it would pair a new program with the old identifier.
        Label4.Caption(name);
    } else if (mode == kChooseIcon) {
        Text2.Text(prefix + name);
    } else {
        // Reached for the file type mode. The chosen file is a mere example: just its extension is
        // kept, not its path.
        const auto extension = extensionAfterLastPeriod(name);
        if (!extension) {
            forms::MsgBox(kNoExtension);
            return;
        }
        Text3.Text(*extension);
    }
    Frame1.Visible(false);
}

// Leaves the boxes as they were.
void Regd::Command3_Click() { Frame1.Visible(false); }

// Checks the boxes, tidies the extension, asks, and then writes. The icon box is not checked, as
// it may be left blank for the program's own icon.
void Regd::Command4_Click() {
    if (Text1.Text().empty() || Text3.Text().empty()) {
        forms::MsgBox(kFillBoxes);
        return;
    }
    // Accepts ".txt" as well as "txt". The box itself is changed because Associate reads the
    // extension from there. front() relies on the empty test above, and a lone "." becomes empty
    // here, which is why the extension is checked afterwards.
    if (Text3.Text().front() == '.') Text3.Text(Text3.Text().substr(1));
    // "." + extension names a registry key; anything that would make it a path is refused.
    if (!isPlainExtension(Text3.Text())) {
        forms::MsgBox(kRefusedExtension);
        return;
    }
    const std::string question = "Are you sure you wish to open ." + Text3.Text() + " files with " + Text1.Text() +
                                 " when you double click on them?";
    // Any answer but Yes ends here, before anything is written.
    if (forms::MsgBox(question, forms::vbYesNo, "Ok?") != forms::vbYes) return;
    if (Associate(Text1.Text(), Text3.Text()))
        forms::MsgBox("This has succeeded", forms::vbOKOnly, "Yea");
    else
        forms::MsgBox("This did not succeed. Check your values and try again", forms::vbOKOnly, "Nea");
}

void Regd::command5_Click() { forms::Unload(*this); }

// Gathers the values from the controls and hands them to the current writer, whose result is
// returned. useWriter keeps just the address, so a writer given there must live as long as the
// form may use it.
bool Regd::Associate(const std::string& programPath, const std::string& /*extension*/) {
    return writer_->write({.programPath = programPath,
                           .identifier = Label4.Caption(),
                           .iconPath = Text2.Text(),
                           .extension = Text3.Text()});
}

} // namespace common
