#pragma once
// The lists window: one window with three faces. The progress panel lies over the lists
// panel, which lies over the copy controls; a visible panel covers what lies under it. This is
// the window, its load and its progress face, on which the chooser's mergers and the PICS writer
// show how far a long job has come on one or two bars; the lists face (create, delete, edit,
// choose and open favourite pictures lists) on the lists panel; and the copy face, which copies
// the current list's pictures into a folder chosen on the copy controls.
#include "decoder/books/progress_face.h"

#include "platform/forms/forms.h"

#include <string>

namespace decoder {

class FavouriteListsWindow : public forms::Form, public books::ProgressFace {
public:
    static constexpr int kBarWidth = 3750; // twips; a cover's left edge at kBarWidth x f shows f

    FavouriteListsWindow();

    static constexpr const char* kListsCaption = "Favorite Picture Lists";
    static constexpr const char* kCopyCaption = "Copy files on favorites list to a directory";

    // ---- Copy controls (the bottom layer)
    forms::DirListBox Dir1;
    forms::DriveListBox Drive1;
    forms::FileListBox File1;
    forms::CommandButton Command10; // "Create a new directory here"
    forms::CommandButton Command1;  // "Copy files to this directory"
    forms::CommandButton Command2;  // "Cancel"

    // ---- Lists panel (the middle layer)
    forms::Frame Frame2;
    forms::Label Label3;
    forms::Label Label4;  // the clicked list's count
    forms::ListBox List1; // the lists' names, in three columns
    forms::CommandButton Command6;
    forms::CommandButton Command7;
    forms::CommandButton Command8;
    forms::CommandButton Command5;
    forms::CommandButton Command9;

    // ---- Progress panel (the top layer)
    forms::Frame Frame1;
    forms::Label Label1;
    forms::PictureBox Picture5; // the first bar: the whole job
    forms::PictureBox Picture6; // its cover
    forms::PictureBox Picture1; // the second bar: the current part
    forms::PictureBox Picture2; // its cover
    forms::PictureBox Picture3; // holds both percentages
    forms::Label Label2;
    forms::Label Label5;

    void Form_Load();

    // The faces their callers open: every list listed once, or the copy controls alone.
    void showListsFace();
    void showCopyFace();

    // Lists face
    void List1_Click();
    void List1_DblClick();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command5_Click();
    void Command9_Click();
    // Copy face
    void Drive1_Change();
    void Dir1_Click();
    void Dir1_Change();
    void Command10_Click();
    void Command1_Click();
    void Command2_Click();

    // The progress panel shown with one bar (the second hidden) or two.
    void showProgress(int bars);

    // ProgressFace
    void caption(const std::string& text) override;
    void showProgress() override { showProgress(2); }
    void wholeJob(double fraction) override;
    void currentPart(double fraction) override;
    void closeProgress() override;
    void message(const std::string& text) override;

private:
    // The lists' names from the program's folder, each once.
    void fillLists();
};

extern forms::FormRef<FavouriteListsWindow> favouriteListsWindow;

// The lists window in its lists face, and in its copy face (Favorites menus, launcher, panel).
void openFavouriteListsFace();
void openFavouritesCopyFace();

// "50%": the whole number part of 100 x f.
std::string percentText(double fraction);

} // namespace decoder
