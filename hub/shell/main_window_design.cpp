// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "hub/shell/main_window_design.h"

namespace hub {

namespace {

using K = ControlKind;

// Colours hold blue in the high byte and red in the low one, so 0xC00000 is a blue and not a red.
// The greys have three equal bytes and read the same either way.
constexpr std::int32_t kMenuGrey = 0xC0C0C0;
constexpr std::int32_t kDarkBlue = 0xC00000;
constexpr std::int32_t kPanelGrey = 0xE0E0E0;
constexpr std::int32_t kGreen = 0x00FF00;

// None of these rows names a parent, and containerNamed answers an empty key with the form itself,
// so the places count from the form's corner and not from the surface `main`.
void addTitleAndMenuBar(std::vector<ControlRow>& rows) {
    // C++ wants designated fields in the order ControlRow declares them, so a field added to a row
    // has to go in at its declared place: flags before tip, tip before picture. Fields left out
    // take the struct's defaults.
    rows.push_back({.name = "Image5", .kind = K::Image, .left = 0, .top = 0, .width = 8955, .height = 405,
                    .picture = "titlebar"});
    // Ten edges serve nine items: a width is the distance to the next edge less a gap of 60. The
    // first item gets 2520 - 2040 - 60 = 420, the ninth 7680 - 7080 - 60 = 540. The last edge is
    // also where Image17 starts, so the two move together.
    const int lefts[] = {2040, 2520, 3060, 3600, 4160, 4800, 5760, 6480, 7080, 7680};
    const char* captions[] = {" File", " Edit", " View", "New", "Setup", "ZIP / HTX", "Games", "A / V", "Help"};
    // The index runs from 1 while both arrays start at 0, hence the i - 1. Label19's mouse
    // handlers receive this index, so the order of the captions decides which menu a number means.
    for (int i = 1; i <= 9; ++i)
        rows.push_back({.name = "Label19", .index = i, .kind = K::Label, .left = lefts[i - 1],
                        .top = (i == 2 || i == 3) ? 200 : 195, .width = lefts[i] - lefts[i - 1] - 60,
                        .height = 255, .caption = captions[i - 1], .flags = kTransparent,
                        .foreColour = kMenuGrey, .backColour = kDarkBlue});
    rows.push_back({.name = "Image17", .kind = K::Image, .left = 7680, .top = 0, .width = 345, .height = 420,
                    .tip = "Minimize the program to the taskbar", .picture = "minimize"});
    rows.push_back({.name = "Image8", .kind = K::Image, .left = 8070, .top = 0, .width = 345, .height = 420,
                    .tip = "Shrink program to minimal mode", .picture = "minimal"});
    // Image1 is one control array spread over three functions and three parents: element 3 is on
    // the form, 2 on Picture3, and 1, 4 and 5 on the surface. Its handlers are told which one by
    // Index, so renumbering a row here changes what a click does.
    rows.push_back({.name = "Image1", .index = 3, .kind = K::Image, .left = 8440, .top = 60, .width = 420,
                    .height = 300, .tip = "Close the program", .picture = "close"});
}

// Places are relative to the parent, so an item's place on the surface is a sum through Frame5 and
// Picture3: item 1 is 1260 + 30 + 600 = 1890 from the left of `main` and -90 + 120 + 45 = 75 from
// its top.
void addToolbarStrip(std::vector<ControlRow>& rows) {
    rows.push_back({.name = "Frame5", .kind = K::Frame, .parent = "main", .left = 1260, .top = -90,
                    .width = 7035, .height = 790});
    rows.push_back({.name = "Picture3", .kind = K::PictureBox, .parent = "Frame5", .left = 30, .top = 120,
                    .width = 6975, .height = 645});
    // Two rows of 17 items, with k as the place in the row. Item 17 starts at 600 + 360 * 16 =
    // 6360 and ends at 6660, short of Image16 at 6700; item 18 goes back to 600 with top 360. An
    // eighteenth place in a row would start at 6720, on top of Image16.
    for (int i = 1; i <= 34; ++i) {
        const int k = i <= 17 ? i : i - 17;
        rows.push_back({.name = "Image6", .index = i, .kind = K::Image, .parent = "Picture3",
                        .left = 600 + 360 * (k - 1), .top = i <= 17 ? 45 : 360, .width = 300, .height = 300,
                        .flags = kHidden | kStretch | kAcceptsFiles});
    }
    // The home item shares the Image6 handlers but has an index far outside 1 to 34, so a loop
    // over the toolbar's items does not touch it.
    rows.push_back({.name = "Image6", .index = 99, .kind = K::Image, .parent = "Picture3", .left = 120,
                    .top = 0, .width = 375, .height = 270, .tip = "Home directory / Most recent before clicked",
                    .picture = "home"});
    rows.push_back({.name = "Image14", .index = 0, .kind = K::Image, .parent = "Picture3", .left = 0, .top = 0,
                    .width = 105, .height = 150, .flags = kHidden, .picture = "switchup"});
    rows.push_back({.name = "Image14", .index = 1, .kind = K::Image, .parent = "Picture3", .left = 0,
                    .top = 180, .width = 105, .height = 150, .picture = "switchdown"});
    // The toolbar's colour bar, with the colours of the toolbars above and below over its ends.
    const struct {
        const char* name;
        int top, height;
    } marks[] = {{"Shape1", 45, 375}, {"Shape2", 345, 75}, {"Shape3", 45, 85}};
    // Shape2 ends where Shape1 ends (345 + 75 = 45 + 375 = 420) and Shape3 starts where it starts,
    // at 45. A change to Shape1's top or height has to be carried over to the other two.
    for (const auto& m : marks)
        rows.push_back({.name = m.name, .kind = K::Shape, .parent = "Picture3", .left = 520, .top = m.top,
                        .width = 60, .height = m.height, .flags = kFilled, .backColour = kMenuGrey});
    rows.push_back({.name = "Image16", .index = 0, .kind = K::Image, .parent = "Picture3", .left = 6700,
                    .top = 20, .width = 285, .height = 270, .flags = kHidden, .picture = "restore"});
    rows.push_back({.name = "Image16", .index = 1, .kind = K::Image, .parent = "Picture3", .left = 6700,
                    .top = 360, .width = 285, .height = 270, .flags = kHidden, .picture = "close"});
    rows.push_back({.name = "Image1", .index = 2, .kind = K::Image, .parent = "Picture3", .left = 0, .top = 350,
                    .width = 495, .height = 255, .tip = "Back out one directory", .picture = "back"});
}

void addSurfaceButtons(std::vector<ControlRow>& rows) {
    // This element spans 120 to 1200 across and 315 to 1035 down, so Image9 and Label111 below lie
    // wholly inside it. Moving one of the three means moving the others, or the picture and its
    // word leave the area around them.
    rows.push_back({.name = "Image1", .index = 1, .kind = K::Image, .parent = "main", .left = 120, .top = 315,
                    .width = 1080, .height = 720});
    rows.push_back({.name = "Image1", .index = 4, .kind = K::Image, .parent = "main", .left = 8320,
                    .top = 5220, .width = 420, .height = 300, .tip = "Click to erase or drop here",
                    .picture = "trash"});
    rows.push_back({.name = "Image1", .index = 5, .kind = K::Image, .parent = "main", .left = 180, .top = 60,
                    .width = 915, .height = 260, .tip = "Back out one directory"});
    rows.push_back({.name = "Image9", .kind = K::Image, .parent = "main", .left = 360, .top = 520, .width = 495,
                    .height = 495, .picture = "open"});
    rows.push_back({.name = "Label111", .kind = K::Label, .parent = "main", .left = 360, .top = 330,
                    .width = 495, .height = 195, .caption = "Open", .flags = kTransparent});
    rows.push_back({.name = "Image15", .kind = K::Image, .parent = "main", .left = 8280, .top = 480,
                    .width = 300, .height = 200, .flags = kStretch,
                    .tip = "Add selected file, program, or directory to the toolbar", .picture = "addtool"});
    rows.push_back({.name = "Image12", .kind = K::Image, .parent = "main", .left = 8370, .top = 120,
                    .width = 255, .height = 255, .flags = kStretch, .tip = "Play a CD", .picture = "playcd"});
    rows.push_back({.name = "Image13", .kind = K::Image, .parent = "main", .left = 8610, .top = 120,
                    .width = 255, .height = 255, .flags = kStretch, .tip = "Play selected music files",
                    .picture = "playmusic"});
    rows.push_back({.name = "drvopensave", .kind = K::DriveListBox, .parent = "main", .left = 7920, .top = 740,
                    .width = 900, .height = 315});
}

void addDriveBarAndHint(std::vector<ControlRow>& rows) {
    // Sixteen labels hidden until there is a drive for them; "a:" is only a starting text, which
    // dch replaces from the drive box. The step of 240 is 15 less than the height, so neighbouring
    // borders overlap instead of showing a double line.
    for (int i = 0; i <= 15; ++i)
        rows.push_back({.name = "Label5", .index = i, .kind = K::Label, .parent = "main", .left = 120,
                        .top = 1100 + 240 * i, .width = 245, .height = 255, .caption = "a:",
                        .flags = kHidden | kBordered | kAutoSize | kAcceptsFiles});
    // The places are listed because no single step gives them: the lefts go up by 360, but the
    // tops go down by 120 twice and then stay level at 5880.
    const int cdLefts[] = {240, 600, 960, 1320};
    const int cdTops[] = {5640, 5760, 5880, 5880};
    for (int i = 0; i <= 3; ++i)
        rows.push_back({.name = "Image3", .index = i, .kind = K::Image, .parent = "main", .left = cdLefts[i],
                        .top = cdTops[i], .width = 255, .height = 255, .flags = kHidden, .picture = "cd"});
    rows.push_back({.name = "Label13", .kind = K::Label, .parent = "main", .left = 1920, .top = 480,
                    .width = 5535, .height = 195, .flags = kCentred | kTransparent});
}

void addFileArea(std::vector<ControlRow>& rows) {
    // Three columns of 20, filled downwards: label 20 is at 20 * 197 + 883 = 4823 and label 21
    // starts the second column at 1080. The step of 197 is also that of the Image10 icons beside
    // the labels; changing one alone makes icons and names drift apart.
    for (int i = 1; i <= 60; ++i) {
        const int row = (i - 1) % 20 + 1;
        rows.push_back({.name = "Label20", .index = i, .kind = K::Label, .parent = "main",
                        .left = kListColumnLefts[(i - 1) / 20] + kIconStripRoom, .top = row * 197 + 883, .width = 2685,
                        .height = 195, .caption = "Label20", .flags = kTransparent});
    }
    // ListView1, Picture2 and the rows of Label20 take nearly the same area, one for each kind of
    // view. The first two start hidden, so the label list is the face in place until vuefmt
    // switches.
    rows.push_back({.name = "ListView1", .kind = K::ListView, .parent = "main", .left = 475, .top = 1090,
                    .width = 8070, .height = 3945, .caption = "Name|Size|Type|Modified", .flags = kHidden});
    rows.push_back({.name = "Picture2", .kind = K::PictureBox, .parent = "main", .left = 475, .top = 1080,
                    .width = 8055, .height = 3930, .flags = kHidden});
    rows.push_back({.name = "Image11", .kind = K::Image, .parent = "Picture2", .left = 0, .top = 0,
                    .width = 1815, .height = 1335});
    const int imageLefts[] = {60, 2730, 5400};
    // Captions start 75 units right of their picture in the first two columns (60 + 795 + 75 =
    // 930) but 45 in the third (5400 + 795 + 45 = 6240), which is why the lefts are a table.
    const int captionLefts[] = {930, 3600, 6240};
    // Fifteen slots in three columns of five, filled downwards. Image7 counts from 1 but Lab and
    // Label18 from 0: slot 7 is Image7(7) at 2730, 765, with Lab(6) and Label18(6) as its two
    // captions. Code that goes from a picture to its caption has to subtract one.
    for (int k = 1; k <= 15; ++k) {
        const int column = (k - 1) / 5;
        const int row = (k - 1) % 5;
        rows.push_back({.name = "Image7", .index = k, .kind = K::Image, .parent = "Picture2",
                        .left = imageLefts[column], .top = 30 + 735 * row, .width = 795, .height = 675});
        // A transparent label does not paint its back colour, so the green stays unseen while the
        // flag holds. applyMainWindowColours overwrites it with the lists' background.
        rows.push_back({.name = "Lab", .index = k - 1, .kind = K::Label, .parent = "Picture2",
                        .left = captionLefts[column], .top = 60 + 735 * row, .width = 1800, .height = 200,
                        .flags = kTransparent, .backColour = kGreen});
        rows.push_back({.name = "Label18", .index = k - 1, .kind = K::Label, .parent = "Picture2",
                        .left = captionLefts[column], .top = 270 + 735 * row, .width = 1800, .height = 375,
                        .flags = kTransparent});
    }
}

void addStatusRows(std::vector<ControlRow>& rows) {
    rows.push_back({.name = "txtOpenSave", .kind = K::TextBox, .parent = "main", .left = 720, .top = 5310,
                    .width = 3255, .height = 285});
    rows.push_back({.name = "lblopensave", .index = 0, .kind = K::Label, .parent = "main", .left = 120,
                    .top = 5340, .width = 645, .height = 255, .caption = "Name", .flags = kTransparent,
                    .tip = "Rename this file or directory"});
    rows.push_back({.name = "lblopensave", .index = 3, .kind = K::Label, .parent = "main", .left = 6240,
                    .top = 6000, .width = 495, .height = 255, .caption = "&Dir:", .flags = kHidden});
    rows.push_back({.name = "Label3", .index = 0, .kind = K::Label, .parent = "main", .left = 4080, .top = 5340,
                    .width = 495, .height = 255, .caption = "Size:", .flags = kTransparent});
    rows.push_back({.name = "Label2", .kind = K::Label, .parent = "main", .left = 4560, .top = 5340,
                    .width = 1695, .height = 255, .flags = kTransparent});
    rows.push_back({.name = "Label14", .kind = K::Label, .parent = "main", .left = 5640, .top = 5340,
                    .width = 495, .height = 255, .caption = "Date:", .flags = kTransparent});
    rows.push_back({.name = "Label15", .kind = K::Label, .parent = "main", .left = 6120, .top = 5340,
                    .width = 2175, .height = 315, .flags = kTransparent});
    // Label41 and Label60 give no width or height: with kAutoSize the text decides the size, so a
    // longer text in Label41 grows towards Label60 at 2160.
    rows.push_back({.name = "Label41", .kind = K::Label, .parent = "main", .left = 1080, .top = 5070,
                    .flags = kAutoSize | kTransparent});
    rows.push_back({.name = "Label60", .kind = K::Label, .parent = "main", .left = 2160, .top = 5070,
                    .flags = kAutoSize | kTransparent});
    rows.push_back({.name = "Label6", .index = 0, .kind = K::Label, .parent = "main", .left = 3120, .top = 5070,
                    .width = 855, .height = 195, .caption = "Size All:", .flags = kTransparent});
    rows.push_back({.name = "Label4", .kind = K::Label, .parent = "main", .left = 4080, .top = 5070,
                    .width = 1575, .height = 195, .flags = kTransparent});
    rows.push_back({.name = "selec", .kind = K::Label, .parent = "main", .left = 5760, .top = 5070,
                    .width = 1335, .height = 195, .caption = "Show files...", .flags = kTransparent,
                    .tip = "Select only certain types of files to show", .foreColour = 0x800000});
    rows.push_back({.name = "Label38", .kind = K::Label, .parent = "main", .left = 7320, .top = 5070,
                    .width = 855, .height = 195, .caption = "Refresh", .flags = kTransparent,
                    .tip = "Refresh the file list", .foreColour = 0x008000});
    rows.push_back({.name = "Label16", .kind = K::Label, .parent = "main", .left = 5280, .top = 5640,
                    .width = 855, .height = 195, .flags = kTransparent});
    rows.push_back({.name = "Label7", .index = 0, .kind = K::Label, .parent = "main", .left = 9960, .top = 240,
                    .width = 855, .height = 195, .flags = kHidden});
    // A combo box, although its name reads like a label's. Its colours are also what
    // mainWindowColours reports as the lists' background and text, so they must stay in step with
    // the lists.
    rows.push_back({.name = "lblo", .kind = K::ComboBox, .parent = "main", .left = 720, .top = 6000,
                    .width = 6585, .height = 315, .flags = kAcceptsFiles});
    rows.push_back({.name = "dirOpenSave", .kind = K::DirListBox, .parent = "main", .left = 10800, .top = 80,
                    .width = 2175, .height = 1215});
    // Not flagged hidden, but 110000 lies far beyond the surface's width of 11415, so the box is
    // never seen. It works as a store: fileBoxEntries reads the shown folder's files from it.
    rows.push_back({.name = "File1", .kind = K::FileListBox, .parent = "main", .left = 110000, .top = 0,
                    .width = 2175, .height = 1215});
    rows.push_back({.name = "cmdopensave", .kind = K::CommandButton, .parent = "main", .left = 3480,
                    .top = 7000, .width = 1215, .height = 375, .caption = "Command7"});
    rows.push_back({.name = "Picbuf1", .kind = K::PictureBox, .parent = "main", .left = 240, .top = 350,
                    .width = 855, .height = 675, .flags = kHidden});
    rows.push_back({.name = "List1", .kind = K::ListBox, .parent = "main", .left = 0, .top = 7000,
                    .width = 1215, .height = 450, .flags = kHidden});
    rows.push_back({.name = "List6", .kind = K::ListBox, .parent = "main", .left = 1300, .top = 7000,
                    .width = 1215, .height = 450, .flags = kHidden});
}

void addAuxiliaryControls(std::vector<ControlRow>& rows) {
    // Its GotFocus event runs the menu command dispatcher, so giving this button the focus is
    // itself a command. It starts disabled, and enabling it without a command to run needs care.
    rows.push_back({.name = "Command13", .kind = K::CommandButton, .left = 2160, .top = 6960, .width = 615,
                    .height = 735, .caption = "Command13", .flags = kDisabled});
    rows.push_back({.name = "Command15", .kind = K::CommandButton, .left = 3600, .top = 7080, .width = 1215,
                    .height = 375, .caption = "Command15"});
    rows.push_back({.name = "Command17", .kind = K::CommandButton, .left = 7560, .top = 1150, .width = 255,
                    .height = 299, .caption = "v"});
    rows.push_back({.name = "Text2", .kind = K::TextBox, .left = 1260, .top = 1150, .width = 6320, .height = 285,
                    .caption = "Text2", .flags = kAcceptsFiles});
    // The paging bar under the file area: the surface's top (420) + 4740.
    rows.push_back({.name = "Picture12", .kind = K::PictureBox, .left = 490, .top = 5160, .width = 8020,
                    .height = 285});
    // The bar fills Picture12 exactly, 8020 by 285, so showing, hiding or moving the box does the
    // same to the bar. A change of size has to be made in both rows.
    rows.push_back({.name = "HScroll1", .kind = K::HScrollBar, .parent = "Picture12", .left = 0, .top = 0,
                    .width = 8020, .height = 285, .interval = 18, .largeChange = 54});
    for (int s = 0; s <= 2; ++s)
        rows.push_back({.name = "Picture7", .index = s, .kind = K::PictureBox, .left = iconStripLeft(s),
                        .top = 1510, .width = 195, .height = 3890, .flags = kPixelScale | kAutoSize});
    // Icons 1 to 20 go into Picture7(0), 21 to 40 into Picture7(1) and 41 to 60 into Picture7(2).
    // The parent text must be spelled exactly as containerNamed builds it, since a key it does not
    // know gives nullptr. Tops start at 0 again in each strip.
    for (int i = 1; i <= 60; ++i)
        rows.push_back({.name = "Image10", .index = i, .kind = K::Image,
                        .parent = "Picture7(" + std::to_string((i - 1) / 20) + ")", .left = 0,
                        .top = ((i - 1) % 20) * 197, .width = 195, .height = 195});
    rows.push_back({.name = "Picture1", .kind = K::PictureBox, .left = 5760, .top = 7680, .width = 320,
                    .height = 320, .flags = kAutoRedraw});
    // Ends at -700 + 500 = -200, above the form's upper edge, so it is out of sight without being
    // hidden. getticon uses it as the surface it draws icons on.
    rows.push_back({.name = "Picture9", .kind = K::PictureBox, .left = 0, .top = -700, .width = 500,
                    .height = 500});
    rows.push_back({.name = "ImageList4", .kind = K::ImageList});
    const char* filterPictures[] = {"copylist", "folder", "multipicture", "filter"};
    // There are no elements 4 to 7. Element 8 takes the fifth place, at 240 * 4 = 960, and repeats
    // the last picture, since filterPictures has only four entries and an index of 8 would read
    // past its end.
    for (int i : {0, 1, 2, 3, 8})
        rows.push_back({.name = "Image4", .index = i, .kind = K::Image, .left = 240 * (i < 4 ? i : 4),
                        .top = 7000, .width = 240, .height = 240, .flags = kHidden,
                        .picture = i < 4 ? filterPictures[i] : "filter"});
    rows.push_back({.name = "Image2", .kind = K::Image, .left = 8160, .top = 720, .width = 480, .height = 480,
                    .picture = "hyperlink"});
    // A sorted list puts a new item in its alphabetical place and not at the end, so code that
    // fills it cannot count on the order of adding. List7 beside it keeps that order.
    rows.push_back({.name = "List2", .kind = K::ListBox, .left = 0, .top = 7500, .width = 1215, .height = 450,
                    .flags = kHidden | kSorted});
    rows.push_back({.name = "List7", .kind = K::ListBox, .left = 1300, .top = 7500, .width = 1215,
                    .height = 450, .flags = kHidden});
    rows.push_back({.name = "File2", .kind = K::FileListBox, .left = 2600, .top = 7500, .width = 1215,
                    .height = 450, .flags = kHidden});
    rows.push_back({.name = "Picbuf2", .kind = K::PictureBox, .left = 3900, .top = 7500, .width = 500,
                    .height = 500, .flags = kHidden});
    rows.push_back({.name = "Timer1", .kind = K::Timer, .interval = 5000});
}

void addFilterPanel(std::vector<ControlRow>& rows) {
    // Starts at the form's corner and, at 9495 wide, reaches past the title picture's 8955, so the
    // panel covers title and surface alike when shown. It also holds Frame1 of the merge panel,
    // which cannot be seen while Picture20 is hidden.
    rows.push_back({.name = "Picture20", .kind = K::PictureBox, .left = 0, .top = 0, .width = 9495,
                    .height = 6735, .flags = kHidden, .backColour = kPanelGrey});
    rows.push_back({.name = "Label9", .index = 0, .kind = K::Label, .parent = "Picture20", .left = 600,
                    .top = 360, .width = 8055, .height = 495, .caption = "Show files...", .flags = kTransparent,
                    .foreColour = 0x800000, .fontSize = 18});
    const char* options[] = {"All files", "Select files", "Type in..."};
    const int optionLefts[] = {1320, 3120, 4920};
    const int optionWidths[] = {3495, 1455, 4215};
    // The names become Option1 to Option3: separate controls with a Click handler each, not an
    // array, so these rows carry no index.
    for (int o = 0; o < 3; ++o)
        rows.push_back({.name = "Option" + std::to_string(o + 1), .kind = K::OptionButton, .parent = "Picture20",
                        .left = optionLefts[o], .top = 1320, .width = optionWidths[o], .height = 255,
                        .caption = options[o], .backColour = kPanelGrey});
    rows.push_back({.name = "Option4", .kind = K::OptionButton, .parent = "Picture20", .left = 1320,
                    .top = 1680, .width = 2775, .height = 255, .caption = "Use a temporary playlist",
                    .flags = kHidden, .backColour = kPanelGrey});
    rows.push_back({.name = "Option5", .kind = K::OptionButton, .parent = "Picture20", .left = 3960,
                    .top = 1680, .width = 2895, .height = 255, .caption = "What a temporary playlist is",
                    .flags = kHidden, .backColour = kPanelGrey});
    rows.push_back({.name = "Command1", .kind = K::CommandButton, .parent = "Picture20", .left = 7080,
                    .top = 840, .width = 1095, .height = 375, .caption = "&OK"});
    rows.push_back({.name = "command2", .kind = K::CommandButton, .parent = "Picture20", .left = 7080,
                    .top = 1560, .width = 1095, .height = 375, .caption = "&Cancel"});
    // Frame3 and Frame4 have the same top and size and overlap from 2400 to 6735 across. Both
    // start hidden, and only one of them should be shown at a time.
    rows.push_back({.name = "Frame3", .kind = K::Frame, .parent = "Picture20", .left = 2400, .top = 3000,
                    .width = 5535, .height = 1455, .flags = kHidden | kBordered, .backColour = kPanelGrey});
    const char* groups[] = {"Programs",     "Text files", "Compressed files", "Picture files", "Sound files",
                            "Movies",       "Mail (uue,mme)", "Databases",   "System files"};
    // Three columns of three, filled downwards: box 5 is in the second column and second row, at
    // 120 + 1800 = 1920 and 240 + 360 = 600. The index is tied to the caption's place in `groups`,
    // so reordering the names changes what each number selects.
    for (int c = 1; c <= 9; ++c)
        rows.push_back({.name = "chck", .index = c, .kind = K::CheckBox, .parent = "Frame3",
                        .left = 120 + 1800 * ((c - 1) / 3), .top = 240 + 360 * ((c - 1) % 3), .width = 1695,
                        .height = 255, .caption = groups[c - 1], .backColour = kPanelGrey});
    rows.push_back({.name = "Frame4", .kind = K::Frame, .parent = "Picture20", .left = 1200, .top = 3000,
                    .width = 5535, .height = 1455, .flags = kHidden | kBordered, .backColour = kPanelGrey});
    rows.push_back({.name = "Label10", .index = 0, .kind = K::Label, .parent = "Frame4", .left = 120,
                    .top = 240, .width = 5295, .height = 435,
                    .caption = "Type in the extension(s) of the types of files you wish to have shown in the "
                               "file list.",
                    .flags = kTransparent});
    rows.push_back({.name = "Label11", .index = 0, .kind = K::Label, .parent = "Frame4", .left = 120,
                    .top = 690, .width = 5295, .height = 255, .caption = "Example: *.exe;*.tx?;*.bmp",
                    .flags = kTransparent});
    rows.push_back({.name = "Text1", .kind = K::TextBox, .parent = "Frame4", .left = 600, .top = 960,
                    .width = 4335, .height = 285});
    rows.push_back({.name = "List8", .kind = K::ListBox, .parent = "Picture20", .left = 1080, .top = 2310,
                    .width = 5775, .height = 2010});
    // Label17 in the next row lies wholly within this list's bounds, so showing the list and a
    // text in the label together would lay one over the other.
    rows.push_back({.name = "List9", .kind = K::ListBox, .parent = "Picture20", .left = 940, .top = 4440,
                    .width = 6495, .height = 840, .flags = kHidden});
    rows.push_back({.name = "Label17", .kind = K::Label, .parent = "Picture20", .left = 1560, .top = 4560,
                    .width = 5175, .height = 255, .flags = kTransparent});
    rows.push_back({.name = "Label12", .index = 0, .kind = K::Label, .parent = "Picture20", .left = 0,
                    .top = 0, .width = 495, .height = 195, .flags = kHidden});
}

void addMergeFrame(std::vector<ControlRow>& rows) {
    // Hidden on its own account and also inside Picture20, so the merge panel appears only when
    // both are made visible; hiding either one is enough to take it away.
    rows.push_back({.name = "Frame1", .kind = K::Frame, .parent = "Picture20", .left = 240, .top = 120,
                    .width = 8295, .height = 5295, .flags = kHidden | kBordered, .backColour = kPanelGrey});
    rows.push_back({.name = "Label8", .kind = K::Label, .parent = "Frame1", .left = 240, .top = 240,
                    .width = 3855, .height = 255, .caption = "Merge files list", .flags = kTransparent});
    rows.push_back({.name = "List4", .kind = K::ListBox, .parent = "Frame1", .left = 240, .top = 540,
                    .width = 4575, .height = 3960});
    rows.push_back({.name = "List37", .kind = K::ListBox, .parent = "Frame1", .left = 240, .top = 4560,
                    .width = 1215, .height = 450, .flags = kHidden});
    rows.push_back({.name = "Text3", .kind = K::TextBox, .parent = "Frame1", .left = 4920, .top = 4680,
                    .width = 495, .height = 285, .caption = "4"});
    // kNoIndex marks a single control; Command7 is an array of two whose index tells its handler
    // to merge as text (0) or also decode (1). In a caption "&&" shows one ampersand, because a
    // single one would mark an access key.
    struct Button {
        const char* name;
        int index;
        const char* caption;
    } const buttons[] = {
        {"Command7", 0, "Merge these files as text"},
        {"Command7", 1, "Merge && decode (mime,uue,base64)"},
        {"Command8", kNoIndex, "Merge these files as binary"},
        {"Command9", kNoIndex, "Delete (erase) all files on merge list"},
        {"Command10", kNoIndex, "Clear merge list (no file deleting)"},
        {"Command11", kNoIndex, "Explanations for these merge options"},
        {"Command12", kNoIndex, "Hide this window"},
        {"Command14", kNoIndex, "Merge && decode if yEnc encoded"},
    };
    // The buttons stack in table order, 480 apart, the eighth at 540 + 7 * 480 = 3900. A ninth
    // would run from 4380 to 4755 and into Text3, which starts at 4680.
    int top = 540;
    for (const auto& b : buttons) {
        rows.push_back({.name = b.name, .index = b.index, .kind = K::CommandButton, .parent = "Frame1",
                        .left = 4920, .top = top, .width = 3135, .height = 375, .caption = b.caption});
        top += 480;
    }
    rows.push_back({.name = "Command16", .kind = K::CommandButton, .parent = "Frame1", .left = 5520,
                    .top = 4680, .width = 375, .height = 375, .caption = "Command16", .flags = kHidden,
                    .picture = "addtooldrag"});
    rows.push_back({.name = "Command18", .kind = K::CommandButton, .parent = "Frame1", .left = 7680,
                    .top = 4680, .width = 375, .height = 375, .caption = "C"});
}

void addZipDestinationFrame(std::vector<ControlRow>& rows) {
    // Sits on the form and not in Picture20, so it is shown and hidden independently of the filter
    // and merge panels.
    rows.push_back({.name = "Frame2", .kind = K::Frame, .left = 20, .top = 0, .width = 8960,
                    .height = 6100, .flags = kHidden, .backColour = kPanelGrey});
    rows.push_back({.name = "Label1", .index = 40, .kind = K::Label, .parent = "Frame2", .left = 600,
                    .top = 600, .width = 7695, .height = 1695, .flags = kTransparent});
    const char* captions[] = {"This directory", "A new directory", "Your Inbox directory", "Cancel"};
    // The names become Command3 to Command6, left to right, the last ending at 6540 + 1815 = 8355.
    // A fifth would be called Command7, which the merge panel already uses, and would end beyond
    // the frame's 8960.
    for (int b = 0; b < 4; ++b)
        rows.push_back({.name = "Command" + std::to_string(3 + b), .kind = K::CommandButton, .parent = "Frame2",
                        .left = 600 + 1980 * b, .top = 2760, .width = 1815, .height = 495,
                        .caption = captions[b]});
}

std::vector<ControlRow> buildControls() {
    // The steps keep each container ahead of the controls that name it as parent: `main` comes
    // before the strip, Picture20 before the merge frame. A new row belongs after its parent's.
    std::vector<ControlRow> rows;
    addTitleAndMenuBar(rows);
    // The surface starts right below the title row, so add 420 to a top on `main` to compare it
    // with one on the form: the first Label20 row is at 420 + 1080 = 1500, ten units above the
    // icon strips at 1510.
    rows.push_back({.name = "main", .kind = K::PictureBox, .left = 0, .top = 420, .width = 11415,
                    .height = 6135, .flags = kAutoRedraw | kUserScale, .backColour = kMenuGrey});
    addToolbarStrip(rows);
    addSurfaceButtons(rows);
    addDriveBarAndHint(rows);
    addFileArea(rows);
    addStatusRows(rows);
    addAuxiliaryControls(rows);
    addFilterPanel(rows);
    addMergeFrame(rows);
    addZipDestinationFrame(rows);
    return rows;
}

} // namespace

// Builds a fresh value at each call. The font given here serves twice: for the form itself and as
// the font handed to the design table with the rows. A row such as Label9 gives its own size
// instead.
FormDesign mainWindowFormDesign() {
    return {.name = "FrmOpensave", .caption = "Torvane 2009", .bordered = false, .backColour = 0xFF8080,
            .left = 1005, .top = 3345, .width = 11520, .height = 8460, .fontName = "MS Sans Serif",
            .fontSize = 8.25, .fontBold = true, .autoRedraw = true};
}

// The rows are built once, at the first call, and live until the program ends, so the reference
// stays valid and later calls cost nothing. Callers share the one table and can only read it.
const std::vector<ControlRow>& mainWindowControls() {
    static const std::vector<ControlRow> rows = buildControls();
    return rows;
}

} // namespace hub
