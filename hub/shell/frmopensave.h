#pragma once
// The hub's main window FrmOpensave: one form carrying every control of the file manager. The
// class is declared once here; its procedures are defined in the folders of the subsystems that
// own them (shell, browser, fileops, toolbars).
#include "hub/shell/design_props.h"
#include "hub/shell/frmopensave_design.h"

#include "platform/forms/forms.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/listview.h"

#include <string>
#include <vector>

namespace hub {

class FrmOpensaveForm : public forms::Form {
    static const DesignTable& D();

public:
    FrmOpensaveForm();

    // The container a design row names ("main", "Picture7(1)", "" for the form itself).
    forms::Container* containerNamed(const std::string& key);

    // ---- Title and menu bar
    forms::Image Image5{this, D().at("Image5"), D().image("Image5")};
    forms::ControlArray<forms::Label> Label19{this};
    forms::Image Image17{this, D().at("Image17"), D().image("Image17")};
    forms::Image Image8{this, D().at("Image8"), D().image("Image8")};
    forms::ControlArray<forms::Image> Image1; // Open, Back, Close, trash and second Back pictures

    // ---- The surface and the toolbar strip
    forms::PictureBox main{this, D().at("main"), D().pictureBox("main")};
    forms::Frame Frame5{&main, D().at("Frame5"), D().frame("Frame5")};
    forms::PictureBox Picture3{&Frame5, D().at("Picture3"), D().pictureBox("Picture3")};
    forms::ControlArray<forms::Image> Image6{&Picture3};
    forms::ControlArray<forms::Image> Image14{&Picture3};
    forms::Shape Shape1{&Picture3, D().at("Shape1"), D().shape("Shape1")};
    forms::Shape Shape2{&Picture3, D().at("Shape2"), D().shape("Shape2")};
    forms::Shape Shape3{&Picture3, D().at("Shape3"), D().shape("Shape3")};
    forms::ControlArray<forms::Image> Image16{&Picture3};
    forms::Image Image9{&main, D().at("Image9"), D().image("Image9")};
    forms::Label Label111{&main, D().at("Label111"), D().label("Label111")};
    forms::Image Image15{&main, D().at("Image15"), D().image("Image15")};
    forms::Image Image12{&main, D().at("Image12"), D().image("Image12")};
    forms::Image Image13{&main, D().at("Image13"), D().image("Image13")};
    forms::DriveListBox drvopensave{&main, D().at("drvopensave"), {}};
    forms::ControlArray<forms::Label> Label5{&main};
    forms::ControlArray<forms::Image> Image3{&main};
    forms::Label Label13{&main, D().at("Label13"), D().label("Label13")};

    // ---- File area
    forms::ControlArray<forms::Label> Label20{&main};
    forms::PictureBox Picture2{&main, D().at("Picture2"), D().pictureBox("Picture2")};
    forms::Image Image11{&Picture2, D().at("Image11"), D().image("Image11")};
    forms::ControlArray<forms::Image> Image7{&Picture2};
    forms::ControlArray<forms::Label> Lab{&Picture2};
    forms::ControlArray<forms::Label> Label18{&Picture2};
    // The store of every listing, shown itself as the details and small-icon views (several rows
    // may be selected); its columns are set up by the first listing.
    forms::ListView ListView1{&main, D().at("ListView1"),
                              {.View = forms::lvwReport, .MultiSelect = true, .Visible = false}};

    // ---- Status rows and the file area's helpers on the surface
    forms::TextBox txtOpenSave{&main, D().at("txtOpenSave"), D().textBox("txtOpenSave")};
    forms::ControlArray<forms::Label> lblopensave{&main};
    forms::ControlArray<forms::Label> Label3{&main};
    forms::Label Label2{&main, D().at("Label2"), D().label("Label2")};
    forms::Label Label14{&main, D().at("Label14"), D().label("Label14")};
    forms::Label Label15{&main, D().at("Label15"), D().label("Label15")};
    forms::Label Label41{&main, D().at("Label41"), D().label("Label41")};
    forms::Label Label60{&main, D().at("Label60"), D().label("Label60")};
    forms::ControlArray<forms::Label> Label6{&main};
    forms::Label Label4{&main, D().at("Label4"), D().label("Label4")};
    forms::Label selec{&main, D().at("selec"), D().label("selec")};
    forms::Label Label38{&main, D().at("Label38"), D().label("Label38")};
    forms::Label Label16{&main, D().at("Label16"), D().label("Label16")};
    forms::ControlArray<forms::Label> Label7{&main};
    forms::ComboBox lblo{&main, D().at("lblo"), D().comboBox("lblo")};
    // The folder shown, as the disk boxes hold it; both lie outside the visible area.
    forms::DirListBox dirOpenSave{&main, D().at("dirOpenSave"), {}};
    forms::FileListBox File1{&main, D().at("File1"), {}};
    forms::CommandButton cmdopensave{&main, D().at("cmdopensave"), D().button("cmdopensave")};
    forms::PictureBox Picbuf1{&main, D().at("Picbuf1"), D().pictureBox("Picbuf1")};
    forms::ListBox List1{&main, D().at("List1"), D().listBox("List1")};
    forms::ListBox List6{&main, D().at("List6"), D().listBox("List6")};

    // ---- Auxiliary controls on the window
    forms::CommandButton Command13{this, D().at("Command13"), D().button("Command13")};
    forms::CommandButton Command15{this, D().at("Command15"), D().button("Command15")};
    forms::CommandButton Command17{this, D().at("Command17"), D().button("Command17")};
    forms::TextBox Text2{this, D().at("Text2"), D().textBox("Text2")};
    forms::PictureBox Picture12{this, D().at("Picture12"), D().pictureBox("Picture12")};
    forms::HScrollBar HScroll1{&Picture12, D().at("HScroll1"), D().scrollBar("HScroll1")};
    forms::ControlArray<forms::PictureBox> Picture7{this};
    forms::ControlArray<forms::Image> Image10; // label-list icons, 20 in each icon strip
    forms::PictureBox Picture1{this, D().at("Picture1"), D().pictureBox("Picture1")};
    forms::PictureBox Picture9{this, D().at("Picture9"), D().pictureBox("Picture9")};
    forms::ImageList ImageList4{this};
    forms::ControlArray<forms::Image> Image4{this};
    forms::Image Image2{this, D().at("Image2"), D().image("Image2")};
    forms::ListBox List2{this, D().at("List2"), D().listBox("List2")};
    forms::ListBox List7{this, D().at("List7"), D().listBox("List7")};
    forms::FileListBox File2{this, D().at("File2"), {.Visible = false}};
    forms::PictureBox Picbuf2{this, D().at("Picbuf2"), D().pictureBox("Picbuf2")};
    forms::Timer Timer1{this, D().timer("Timer1")};

    // ---- The "Show files..." panel and playlist picker, with the merge window
    forms::PictureBox Picture20{this, D().at("Picture20"), D().pictureBox("Picture20")};
    forms::ControlArray<forms::Label> Label9{&Picture20};
    forms::OptionButton Option1{&Picture20, D().at("Option1"), D().optionButton("Option1")};
    forms::OptionButton Option2{&Picture20, D().at("Option2"), D().optionButton("Option2")};
    forms::OptionButton Option3{&Picture20, D().at("Option3"), D().optionButton("Option3")};
    forms::OptionButton Option4{&Picture20, D().at("Option4"), D().optionButton("Option4")};
    forms::OptionButton Option5{&Picture20, D().at("Option5"), D().optionButton("Option5")};
    forms::CommandButton Command1{&Picture20, D().at("Command1"), D().button("Command1")};
    forms::CommandButton command2{&Picture20, D().at("command2"), D().button("command2")};
    forms::Frame Frame3{&Picture20, D().at("Frame3"), D().frame("Frame3")};
    forms::ControlArray<forms::CheckBox> chck{&Frame3};
    forms::Frame Frame4{&Picture20, D().at("Frame4"), D().frame("Frame4")};
    forms::ControlArray<forms::Label> Label10{&Frame4};
    forms::ControlArray<forms::Label> Label11{&Frame4};
    forms::TextBox Text1{&Frame4, D().at("Text1"), D().textBox("Text1")};
    forms::ListBox List8{&Picture20, D().at("List8"), D().listBox("List8")};
    forms::ListBox List9{&Picture20, D().at("List9"), D().listBox("List9")};
    forms::Label Label17{&Picture20, D().at("Label17"), D().label("Label17")};
    forms::ControlArray<forms::Label> Label12{&Picture20};
    forms::Frame Frame1{&Picture20, D().at("Frame1"), D().frame("Frame1")};
    forms::Label Label8{&Frame1, D().at("Label8"), D().label("Label8")};
    forms::ListBox List4{&Frame1, D().at("List4"), D().listBox("List4")};
    forms::ListBox List37{&Frame1, D().at("List37"), D().listBox("List37")};
    forms::TextBox Text3{&Frame1, D().at("Text3"), D().textBox("Text3")};
    forms::ControlArray<forms::CommandButton> Command7{&Frame1};
    forms::CommandButton Command8{&Frame1, D().at("Command8"), D().button("Command8")};
    forms::CommandButton Command9{&Frame1, D().at("Command9"), D().button("Command9")};
    forms::CommandButton Command10{&Frame1, D().at("Command10"), D().button("Command10")};
    forms::CommandButton Command11{&Frame1, D().at("Command11"), D().button("Command11")};
    forms::CommandButton Command12{&Frame1, D().at("Command12"), D().button("Command12")};
    forms::CommandButton Command14{&Frame1, D().at("Command14"), D().button("Command14")};
    forms::CommandButton Command16{&Frame1, D().at("Command16"), D().button("Command16")};
    forms::CommandButton Command18{&Frame1, D().at("Command18"), D().button("Command18")};

    // ---- The ZIP destination choice
    forms::Frame Frame2{this, D().at("Frame2"), D().frame("Frame2")};
    forms::ControlArray<forms::Label> Label1{&Frame2};
    forms::CommandButton Command3{&Frame2, D().at("Command3"), D().button("Command3")};
    forms::CommandButton Command4{&Frame2, D().at("Command4"), D().button("Command4")};
    forms::CommandButton Command5{&Frame2, D().at("Command5"), D().button("Command5")};
    forms::CommandButton Command6{&Frame2, D().at("Command6"), D().button("Command6")};

    // ---- Window state kept by the form itself (the stored places live in hub::settings)
    int menuHighlight = 0;

    // ---- The file browser's state: the last listing, paging and the range selection's start
    int listedDirCount = 0;   // folders at the last listing
    int skipScrollRedraw = 0; // 1: the next change of the paging bar only records its value
    int rangeAnchor = 0;      // start of a Shift range selection; every drawing clears it
    int listedEntries = 0;    // entries of the listing the last drawing read

    // ---- Start-up and shut-down
    void Form_Load();
    void Form_Unload(int& Cancel);
    void Form_Click();
    void upset();
    void getdocset();
    std::string ShortFileName(const std::string& sLongFile);
    std::string LongFileName(const std::string& lpFileName);

    // ---- Frame drawing
    void roundborder(float height, float width, int raised, float left, float top, float radius);
    static float torad(float degrees);
    void main_Paint();

    // ---- Procedures whose bodies come with the browser and toolbar code
    void loadlist();
    void refreshlist();
    void drawlist();
    void vuefmt(int view);
    void ListView1_ColumnClick(int column);
    void lset1();
    void lset2();
    void HScroll1_Change();
    void dch();
    void ccool();
    void colorbar();
    void getticon(std::string& tri, int dyp);

    // ---- The listing as the selection reads it: entries counted from 1 in listing order
    int firstShown = 0; // the label list and the picture grid show entries from firstShown + 1
    int listingCount();
    std::string listingName(int n);  // the entry name: a file's name, or "\" and a folder's name
    std::string listingText(int n);  // the text the list view shows
    bool listingSelected(int n);
    void listingSelect(int n, bool on);

    // ---- Procedures of the file operations and the toolbars that the commands call
    void renameitem();
    void delfiles();
    void makedir();
    void clonefile();
    void toinbox();
    void splitfile();
    void showcbl();
    void addtool();
    void apicchange();
    void trashdrop(const std::string& thi);
    void selec_Click();

    // ---- Menu bar and popups of the menu holder
    void Label19_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void Label19_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void gopoppy(float X, float Y);
    void main_MouseDown(int Button, int Shift, float X, float Y);
    void Image11_MouseDown(int Button, int Shift, float X, float Y);
    void Label18_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void clearMenuHighlight();

    // ---- Commands: the dispatcher, the selection action, opening by type
    void Command13_GotFocus(); // the menu command dispatcher
    void aload(int dowhat);
    std::vector<std::string> selectedEntries(); // the current view's selection, as entry names
    void applySelectionAction(int dowhat);      // the action on every name in List7
    void fivedouble();
    long ShellDelete(const std::vector<std::string>& vntFileName);
    void virusscan();
    void selectall();
    void encodeuue();
    void openitem(std::string& item);
    void shellOpen(std::string& item); // through the desktop's association
    void ltd(const std::string& sng);

    // ---- The directory, drive and file boxes as the commands use them
    std::string dirBoxPath();
    void dirBoxGo(const std::string& path); // shows that folder
    void driveBoxGo(const std::string& drive);
    std::vector<std::string> driveBoxEntries();
    std::vector<std::string> fileBoxEntries();
    bool dirBoxHasSubfolders();

    // ---- Navigation, the drive bar, selection and item events of the file browser
    int driveHover = 0;     // 1 + the index of the drive label under the pointer, 0 for none
    int dragIndex = 0;      // the Label20 or Image7 element last pressed
    int hoveredPicture = 0; // the thumbnail (1 to 15) the pointer last entered, 0 for none
    std::string clickedPath; // the item last pressed; in the label list a hyperlink's target
    forms::Colour driveLabelColour = 0; // a drive label's colour from before a drag turned it green
    void wireBrowserEvents();
    // The name the commands act on: the entry's name on disk, also while the name box shows a
    // hyperlink's caption in its place; otherwise what the box holds (a typed name).
    std::string selectedName();
    void dchtwo();
    void adrv();
    void Label5_Click(int Index);
    void Label5_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void Image3_Click(int Index);
    void Label5_DragOver(int Index, forms::Control* Source, float X, float Y, int State);
    void Image1_OLEDragDrop(int Index, forms::DataObject& Data, int& Effect, int Button, int Shift, float X, float Y);
    void lblo_Click();
    void Form_Activate();
    void timer1_Timer();
    void Command17_Click();
    void refreshLabel_Click(); // "Refresh", the size text and the total size
    void Label38_MouseMove(int Button, int Shift, float X, float Y);
    void Label20_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void Label20_DblClick(int Index);
    void Image10_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void Image7_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void Image7_DblClick(int Index);
    void Image7_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void Lab_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void Lab_MouseMove(int Index, int Button, int Shift, float X, float Y);
    void pictureGridBackground_MouseMove(); // the grid's background and second caption lines
    void listArea_MouseDown(int Button, float X, float Y); // the list view and the grid's background
    void ListView1_ItemClick();
    void ListView1_MouseMove(int Button, int Shift, float X, float Y);
    void txtOpenSave_Change();
    void cmdOpenSave_Click();
    void dirOpenSave_Change();
    void drvOpenSave_Change();
    void file1_PathChange();
    void file1_PatternChange();
    void File1_Click();
    void file1_DblClick();

private:
    void buildArrays();
    void wireEvents();
};

// The main window, loaded on first touch.
inline forms::FormRef<FrmOpensaveForm> FrmOpensave;

} // namespace hub
