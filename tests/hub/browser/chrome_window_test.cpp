// The main window's chrome in a headless window: the title drag and its close area, minimise,
// minimal mode with the strip's drag by the home item and the way back, the Close picture and
// the Back pictures.
#include "tests/hub/shell/hub_window_fixture.h"

#include "hub/shell/hub_settings.h"
#include "hub/shell/hub_state.h"
#include "platform/forms/testing/input.h"
#include "platform/system/current_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using forms::testing::mouseDown;
using forms::testing::mouseMove;
using forms::testing::mouseUp;
using hub_test::HubWindow;

class Chrome : public HubWindow {
protected:
    // A press and release of a picture button, as a click on it.
    static void press(forms::Control& c) {
        mouseDown(c, 60, 60);
        mouseUp(c, 60, 60);
    }

    void screenshot(const std::string& name) {
        if (const char* dir = std::getenv("HUB_CHROME_SCREENSHOTS"))
            forms::testing::grabPng(window(), std::string(dir) + "/" + name + ".png");
    }

    std::string settingsText() {
        std::ifstream in(homeHost + "/krvxxp.ini", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void expectFullMode(hub::MainWindow& f) {
        EXPECT_EQ(f.Width(), 8970);
        EXPECT_EQ(f.Height(), 6100);
        EXPECT_EQ(f.Frame5.Left(), 1260);
        EXPECT_EQ(f.Frame5.Width(), 7035);
        EXPECT_EQ(f.Picture3.Width(), 6975);
        EXPECT_EQ(f.main.Top(), 420);
        EXPECT_FALSE(f.Image16[0].Visible());
        EXPECT_FALSE(f.Image16[1].Visible());
        EXPECT_FALSE(f.inMinimalMode());
    }
};

TEST_F(Chrome, TitleDragMovesTheWindowAndStoresItsPlace) {
    hub::MainWindow& f = window();
    screenshot("full");
    const int left = f.Left(), top = f.Top();
    f.menuHighlight = 3;
    f.Label19[3].BackStyle(forms::vbOpaque);
    mouseDown(f.Image5, 1500, 150);
    EXPECT_EQ(f.Image5.BorderStyle(), 0); // the title is no button
    mouseMove(f.Image5, 1800, 300, forms::vbLeftButton);
    EXPECT_EQ(f.Left(), left + 300);
    EXPECT_EQ(f.Top(), top + 150);
    EXPECT_EQ(hub::state().settings.programLeft.value_or(-1), f.Left());
    EXPECT_EQ(hub::state().settings.programTop.value_or(-1), f.Top());
    EXPECT_EQ(f.menuHighlight, 0);
    EXPECT_EQ(f.Label19[3].BackStyle(), forms::vbTransparent);
    mouseUp(f.Image5, 1800, 300);
    // Moving over the title without a press leaves the window where it is.
    mouseMove(f.Image5, 3000, 200);
    EXPECT_EQ(f.Left(), left + 300);
    EXPECT_EQ(f.dragActive, 0);
}

TEST_F(Chrome, DoubleClickOnTheTitleClosesOnlyLeftOf600Twips) {
    hub::MainWindow& f = window();
    hub::state().settings.programLeft = 1230;
    hub::state().settings.programTop = 2340;
    f.Image5_MouseDown(forms::vbLeftButton, 0, 600, 100);
    f.Image5_DblClick();
    EXPECT_EQ(endCalls, 0);
    EXPECT_EQ(settingsText().find("=1230"), std::string::npos);
    f.Image5_MouseDown(forms::vbLeftButton, 0, 599, 100);
    f.Image5_DblClick();
    EXPECT_EQ(endCalls, 1);
    EXPECT_NE(settingsText().find("Program Left            =1230"), std::string::npos);
    EXPECT_NE(settingsText().find("Program Top             =2340"), std::string::npos);
}

TEST_F(Chrome, MinimiseShowsThePressedLookUntilRelease) {
    hub::MainWindow& f = window();
    mouseDown(f.Image17, 60, 60);
    EXPECT_EQ(f.Image17.BorderStyle(), 1);
    mouseUp(f.Image17, 60, 60);
    EXPECT_EQ(f.Image17.BorderStyle(), 0);
    EXPECT_EQ(f.WindowState(), forms::vbMinimized);
}

TEST_F(Chrome, ShrinkDragTheStripByTheHomeItemAndRestore) {
    hub::MainWindow& f = window();
    const int screenHeight = forms::Screen::Height();
    const int screenWidth = forms::Screen::Width();

    mouseDown(f.Image8, 60, 60);
    EXPECT_EQ(f.Image8.BorderStyle(), 1);
    mouseUp(f.Image8, 60, 60);
    EXPECT_EQ(f.Image8.BorderStyle(), 0);
    // The toolbar frame widened by what the close picture (28 x 20 px) needs past the pictures' box,
    // the close picture lifted onto the box's foot.
    EXPECT_EQ(f.Width(), 7180);
    EXPECT_EQ(f.Height(), 700);
    EXPECT_EQ(f.Image16[1].Left() + f.Image16[1].Width(), f.Picture3.Width());
    EXPECT_EQ(f.Image16[1].Top() + f.Image16[1].Height(), f.Picture3.Height());
    EXPECT_EQ(f.Frame5.Left(), 0);
    EXPECT_EQ(f.main.Top(), 0);
    EXPECT_TRUE(f.Image16[0].Visible());
    EXPECT_TRUE(f.Image16[1].Visible());
    EXPECT_TRUE(f.inMinimalMode());
    EXPECT_EQ(f.Left(), 500);
    EXPECT_EQ(f.Top(), screenHeight - 700 - 500);
    screenshot("minimal");

    // The home item drags the strip and launches nothing.
    const std::string shown = sys::CurDir();
    mouseDown(f.Image6[99], 90, 90);
    mouseMove(f.Image6[99], 390, 240, forms::vbLeftButton);
    mouseUp(f.Image6[99], 390, 240);
    EXPECT_EQ(f.Left(), 800);
    EXPECT_EQ(f.Top(), screenHeight - 700 - 500 + 150);
    EXPECT_EQ(hub::state().settings.barviewLeft.value_or(-1), 800);
    EXPECT_EQ(hub::state().settings.barviewTop.value_or(-1), f.Top());
    EXPECT_FALSE(hub::state().settings.programTop.has_value());
    EXPECT_EQ(sys::CurDir(), shown);
    EXPECT_EQ(f.dragActive, 0);

    // Restore: no saved full place, so centred.
    press(f.Image16[0]);
    expectFullMode(f);
    EXPECT_EQ(f.Left(), (screenWidth - 8970) / 2);
    EXPECT_EQ(f.Top(), (screenHeight - 6100) / 2);

    // In full mode the home item drags nothing.
    const int left = f.Left();
    f.image6_MouseDown(99, forms::vbLeftButton, 0, 90, 90);
    f.Image6_MouseMove(99, forms::vbLeftButton, 0, 400, 90);
    EXPECT_EQ(f.Left(), left);

    // Shrinking again goes to the place the strip was dragged to.
    press(f.Image8);
    EXPECT_EQ(f.Left(), 800);
    EXPECT_EQ(f.Top(), screenHeight - 700 - 500 + 150);
    // The strip's close picture ends the program with its shut-down.
    press(f.Image16[1]);
    EXPECT_EQ(endCalls, 1);
    EXPECT_NE(settingsText().find("Barview Left            =800"), std::string::npos);
}

TEST_F(Chrome, ClosePictureEndsTheProgram) {
    press(window().Image1[3]);
    EXPECT_EQ(endCalls, 1);
}

TEST_F(Chrome, BackStopsAtADriveRootAndLeavesMinimalModeFirst) {
    hub::MainWindow& f = window();
    showFolder("C:\\fixture\\sub");
    press(f.Image1[5]);
    EXPECT_EQ(sys::CurDir(), "C:\\fixture");
    EXPECT_EQ(f.lblo.Text(), "C:\\fixture");
    press(f.Image1[5]);
    press(f.Image1[5]);
    EXPECT_EQ(sys::CurDir(), "C:\\");
    EXPECT_EQ(f.Image1[5].BorderStyle(), 0);

    showFolder("C:\\fixture\\sub");
    press(f.Image8);
    ASSERT_TRUE(f.inMinimalMode());
    press(f.Image1[2]); // the Back picture on the toolbar strip
    expectFullMode(f);
    EXPECT_EQ(sys::CurDir(), "C:\\fixture");
}

TEST_F(Chrome, HoverResetsOfTheSurfaceAndTheOpenButton) {
    hub::MainWindow& f = window();
    f.Label19_MouseMove(1, 0, 0, 0, 0);
    mouseMove(f.Image9, 60, 60); // the File label stays lit over the Open button
    EXPECT_EQ(f.menuHighlight, 1);
    EXPECT_EQ(f.Label13.Caption(), "Open selected program, file or directory");
    mouseMove(f.Image1[5], 60, 60);
    EXPECT_EQ(f.Label111.Caption(), "Back");
    EXPECT_EQ(f.Label13.Caption(), "Backout one folder or directory");
    f.selec.ForeColor(0xFFFF00);
    f.toolHover = 4;
    f.main_MouseMove(0, 0, 0.5f, 0.5f);
    EXPECT_EQ(f.menuHighlight, 0);
    EXPECT_EQ(f.Label19[1].BackStyle(), forms::vbTransparent);
    EXPECT_EQ(f.Label13.Caption(), "");
    EXPECT_EQ(f.Label111.Caption(), "Open");
    EXPECT_EQ(f.selec.ForeColor(), 0x800000);
    EXPECT_EQ(f.toolHover, 0);
    f.Label19_MouseMove(2, 0, 0, 0, 0);
    mouseMove(f.Image9, 120, 120); // any other label goes out
    EXPECT_EQ(f.menuHighlight, 0);
    f.Label19_MouseMove(1, 0, 0, 0, 0);
    mouseMove(f.Picture3, 30, 30); // the toolbar strip clears even the File label
    EXPECT_EQ(f.menuHighlight, 0);
}

// A menu title turns plain as its menu goes, before the chosen item's command runs (File ->
// Find opens a window that stayed under a lit title); Edit -> "Select all files" shows it.
TEST_F(Chrome, AMenuTitleIsPlainOnceItsMenuHasGone) {
    hub::MainWindow& f = window();
    dialogs.expectPopup("Select all files");
    mouseDown(f.Label19[2], 30, 30);
    // The command is on its way (posted); the title is plain already.
    EXPECT_EQ(f.Label19[2].BackStyle(), forms::vbTransparent);
    EXPECT_EQ(f.menuHighlight, 0);
    forms::testing::settle();
    EXPECT_EQ(f.Label19[2].BackStyle(), forms::vbTransparent);
}

} // namespace

namespace {

class SavedPlaces : public hub_test::FreshHub {};

TEST_F(SavedPlaces, APlaceOffEveryScreenOpensTheWindowCentred) {
    hub::HubSettings saved;
    saved.programLeft = 90000;
    saved.programTop = 1200;
    writeFile(homeHost + "/krvxxp.ini", hub::settingsFileText(saved, ""));
    hub::MainWindow& f = startAndHandOver();
    // Where the load centres it, to the pixel.
    EXPECT_NEAR(f.Left(), forms::Screen::Width() / 2 - f.Width() / 2, 15);
    EXPECT_NEAR(f.Top(), forms::Screen::Height() / 2 - f.Height() / 2 - 350, 15);
}

} // namespace
