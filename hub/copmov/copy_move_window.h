// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#pragma once
// The copy/move window: the hub's one window for doing something with a set of files and
// folders: copy or move them, back them up, make hyperlinks to them, or kill folder trees. Its
// callers fill the item list, set the caption, source and starting destination and show it
// (copyMove_entry.h); its first paint prepares the job (hub/fileops/copy_job.h), and the user
// chooses the destination here. The job's working lists (bases, names, the walk's lists) live
// in `job`.
#include "hub/copmov/copy_move_design.h"
#include "hub/fileops/copy_job.h"
#include "hub/fileops/engine_files.h"
#include "hub/shell/design_props.h"

#include "platform/forms/forms.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/listview.h"

#include <string>
#include <vector>

namespace hub {

class CopyMoveWindow : public forms::Form, public DesignedForm {
    static const DesignTable& D();

    template <class T>
    T make(forms::Container* parent, const std::string& key) {
        return D().make<T>(parent, containerNamed(D().row(key).parent), key);
    }
    template <class T>
    T make(forms::Container* parent, const std::string& key, const typename T::Props& given) {
        return D().make<T>(parent, containerNamed(D().row(key).parent), key, given);
    }

public:
    CopyMoveWindow();

    const DesignTable& design() const override { return D(); }
    forms::Container* containerNamed(const std::string& key) override;

    // ---- Destination display
    forms::Label Label12 = make<forms::Label>(this, "Label12");
    forms::Label Label3 = make<forms::Label>(this, "Label3");
    forms::ListBox List2 = make<forms::ListBox>(this, "List2");
    forms::ListBox List3 = make<forms::ListBox>(this, "List3");
    forms::ListView ListView1 = make<forms::ListView>(this, "ListView1", {.View = forms::lvwReport, .FullRowSelect = true});
    forms::ListBox List5 = make<forms::ListBox>(this, "List5");
    forms::FileListBox File1 = make<forms::FileListBox>(this, "File1", {});
    // ---- Totals, up and hint buttons
    forms::Image Image4 = make<forms::Image>(this, "Image4");
    forms::Image Image5 = make<forms::Image>(this, "Image5");
    forms::Image Image6 = make<forms::Image>(this, "Image6");
    forms::Image Image7 = make<forms::Image>(this, "Image7");
    // ---- Buttons
    forms::CommandButton Command1 = make<forms::CommandButton>(this, "Command1");
    forms::CommandButton Command2 = make<forms::CommandButton>(this, "Command2");
    forms::CommandButton Command4 = make<forms::CommandButton>(this, "Command4");
    forms::CommandButton Command3 = make<forms::CommandButton>(this, "Command3");
    forms::CommandButton Command8 = make<forms::CommandButton>(this, "Command8");
    // ---- Backup panel
    forms::Frame Frame3 = make<forms::Frame>(this, "Frame3");
    forms::Label Label15 = make<forms::Label>(&Frame3, "Label15");
    forms::TextBox Text4 = make<forms::TextBox>(&Frame3, "Text4");
    forms::CommandButton Command11 = make<forms::CommandButton>(&Frame3, "Command11");
    forms::Label Label14 = make<forms::Label>(&Frame3, "Label14");
    forms::TextBox Text5 = make<forms::TextBox>(&Frame3, "Text5");
    forms::CommandButton Command12 = make<forms::CommandButton>(&Frame3, "Command12");
    forms::CommandButton Command10 = make<forms::CommandButton>(&Frame3, "Command10");
    forms::Frame Frame4 = make<forms::Frame>(&Frame3, "Frame4");
    forms::DriveListBox Drive1 = make<forms::DriveListBox>(&Frame4, "Drive1", {});
    forms::DirListBox Dir1 = make<forms::DirListBox>(&Frame4, "Dir1", {});
    forms::CommandButton Command13 = make<forms::CommandButton>(&Frame4, "Command13");
    DesignedArray<forms::Label> Label6{*this, "Label6"}; // file totals: (0) the window, (1) the backup panel
    DesignedArray<forms::Label> Label7{*this, "Label7"}; // byte totals, the same two
    // ---- Recent destinations
    forms::Label Label16 = make<forms::Label>(this, "Label16");
    forms::ListBox List11 = make<forms::ListBox>(this, "List11");
    // ---- Progress panel inside the colour panel's frame
    forms::Frame frame1 = make<forms::Frame>(this, "frame1");
    forms::Frame Frame2 = make<forms::Frame>(&frame1, "Frame2");
    forms::Label Label4 = make<forms::Label>(&Frame2, "Label4");
    forms::Label Label5 = make<forms::Label>(&Frame2, "Label5");
    forms::PictureBox Picture2 = make<forms::PictureBox>(&Frame2, "Picture2");
    forms::PictureBox Picture3 = make<forms::PictureBox>(&Picture2, "Picture3");
    forms::Label Label8 = make<forms::Label>(&Frame2, "Label8");
    forms::Label Label9 = make<forms::Label>(&Frame2, "Label9");
    forms::CheckBox Check1 = make<forms::CheckBox>(&Frame2, "Check1");
    forms::CommandButton Command5 = make<forms::CommandButton>(&Frame2, "Command5");
    forms::ImageList ImageList4 = make<forms::ImageList>(this, "ImageList4", {});
    // ---- Working controls
    forms::ListBox List1 = make<forms::ListBox>(this, "List1");
    forms::Label Label1 = make<forms::Label>(this, "Label1");
    forms::DirListBox Dir2 = make<forms::DirListBox>(this, "Dir2", {.Visible = false});
    forms::OptionButton Option1 = make<forms::OptionButton>(this, "Option1");
    forms::OptionButton Option2 = make<forms::OptionButton>(this, "Option2");
    // ---- The colour panel in frame1 (copyMove_colours.cpp)
    forms::Label Label11 = make<forms::Label>(&frame1, "Label11");
    forms::Shape Shape1 = make<forms::Shape>(&frame1, "Shape1", edgeBarProps());
    DesignedArray<forms::Label> lblRGB{*this, "lblRGB"};
    DesignedArray<forms::HScrollBar> Scrl_RGB{*this, "Scrl_RGB"};
    DesignedArray<forms::OptionButton> Option5{*this, "Option5"};
    forms::CommandButton Command9 = make<forms::CommandButton>(&frame1, "Command9");
    forms::CommandButton Command6 = make<forms::CommandButton>(&frame1, "Command6");
    forms::CommandButton Command7 = make<forms::CommandButton>(&frame1, "Command7");

    // ---- Form-level state
    int firstPaintDone = 0;
    int copyTotal = 0;
    int copyDone = 0;
    // The entries the window works on, handed over as a value by copyMoveSetItems (entry names
    // of the source folder, "\" before a folder's); the first paint puts back each one's name
    // as the folder spells it.
    std::vector<std::string> items;
    CopyJob job;           // what the first paint prepared
    bool prepared = false; // the first paint has run to its end
    // Entries a working list of the walk can take (tests make it small).
    std::size_t listCapacity = kListCapacity;
    // The lister the walks read folders with (tests replace it).
    FolderLister* lister = &diskLister_;

    // ---- Load, size, destination display, first paint, Cancel
    void Form_Load();
    void Form_Resize();
    void Form_Paint();
    void Form_Unload(int& cancel);
    void Dir2_Change();
    // Queues the first paint's preparation once per loading, right after the window shows.
    void startFirstPaint();
    void firstPaint();
    // The drive list in place of the folder display; the first paint of list mode leaves Make
    // hyperlinks enabled, the up button disables it too.
    void enterDriveList(bool disableHyperlinks);
    void Command3_Click();
    // Whether the window is being unloaded (a walk in progress stops at its next folder).
    bool closing() const { return closing_; }
    bool jobUnderWay() const { return jobStarted_ && !closing_; }

    // ---- Destination chooser and recent destinations
    void ListView1_DblClick();
    void List5_MouseDown(int button, int shift, float x, float y);
    void image4_MouseDown(int button, int shift, float x, float y);
    void image4_MouseUp(int button, int shift, float x, float y);
    void image6_MouseDown(int button, int shift, float x, float y);
    void image6_MouseUp(int button, int shift, float x, float y);
    void List11_Click();
    // Records Dir2's path as the latest destination in lastcdir.ini (never fails the caller).
    void savddir();

    // ---- The engine (copyMove_engine.cpp), the backup panel (copyMove_backup.cpp), hyperlinks and
    // the kill (copyMove_links_kill.cpp)
    void command1_Click();
    void Command2_Click();
    void command5_Click();
    void Command4_Click();
    void command8_Click();
    void Command11_Click();
    void Command12_Click();
    void Command13_Click();
    void Drive1_Change();
    void Dir1_Click();
    // The backup panel as Command4 opens it on a list.
    void openBackupPanel();

    // ---- The colour panel
    void Option5_Click(int Index);
    void scrl_rgb_Change(int Index);
    void Display_New_Color_And_Elements(int a, int b);
    void Command9_Click();
    void Command6_Click();
    void Command7_Click();
    // The colour panel's own controls shown or hidden: the progress panel shares their frame.
    void showColourControls(bool on);

private:
    // Copy or Move: every item of the job, then the closing pause and the window unloaded.
    void runJob(FileWork work);
    bool jobStarted_ = false;
    void wireEvents();
    void wireColourPanel();
    static forms::Shape::Props edgeBarProps();
    // The sample the sliders and the palette edit: the first chosen of Option5(1) to (3), 0 for none.
    int chosenSample();
    void giveColourToSample(forms::Colour colour);
    void readRecentDestinations();
    void enableJobButtons(bool on, bool hyperlinksToo);
    void chooseListEntry();
    // Dir2 to a new path; Err 68 (device unavailable) is shown with the system's text.
    bool moveDestination(const std::string& path);
    DiskFolderLister diskLister_;
    bool closing_ = false;
};

inline forms::FormRef<CopyMoveWindow> copyMoveWindow;

} // namespace hub
