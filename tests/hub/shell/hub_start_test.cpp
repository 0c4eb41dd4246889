// The hub started headless: the splash, the hand-over after five seconds, the main window's
// place, shape and controls, and the settings file written at close and read at the next start.
#include "hub/shell/art.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/shell/splash_window.h"
#include "hub/shell/startup.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "tests/hub/shell/hub_window_fixture.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Whether the window's outline lets the point (pixels of its client area) through.
bool regionContains(forms::Form& form, int x, int y) { return form.RegionContains(x, y); }

using HubStart = hub_test::FreshHub;

TEST_F(HubStart, SplashHandsOverAfterFiveSeconds) {
    hub::startHub();
    ASSERT_TRUE(hub::splashWindow.isLoaded());
    EXPECT_EQ(hub::state().homeDir, "C:\\Program Files\\Torvane 2009\\system");
    EXPECT_EQ(hub::splashWindow->Width(), 14835);
    EXPECT_EQ(hub::splashWindow->Height(), 9450);
    EXPECT_TRUE(fs::exists(homeHost + "/configvx.dat"));
    if (const char* shot = std::getenv("HUB_SPLASH_SCREENSHOT"))
        forms::testing::grabPng(*hub::splashWindow, shot);

    clock.advance(4999);
    EXPECT_FALSE(hub::mainWindow.isLoaded());
    clock.advance(1);
    ASSERT_TRUE(hub::mainWindow.isLoaded());
    EXPECT_TRUE(hub::mainWindow->Visible());
    EXPECT_EQ(hub::mainWindow->Caption(), "Torvane 2009");
    forms::testing::settle();
    EXPECT_FALSE(hub::splashWindow.isLoaded());
}

TEST_F(HubStart, MainWindowOpensRoundedCentredAndRaised) {
    hub::MainWindow& f = startAndHandOver();
    // 8970 x 6100 twips, as near as whole pixels come.
    EXPECT_NEAR(f.Width(), 8970, 14);
    EXPECT_NEAR(f.Height(), 6100, 14);
    EXPECT_NEAR(f.Left(), forms::Screen::Width() / 2 - f.Width() / 2, 14);
    EXPECT_NEAR(f.Top(), forms::Screen::Height() / 2 - f.Height() / 2 - 350, 14);

    // The corners are cut away; the middle and the edges' midpoints are inside.
    EXPECT_FALSE(regionContains(f, 0, 0));
    EXPECT_FALSE(regionContains(f, 597, 406));
    EXPECT_FALSE(regionContains(f, 2, 404));
    EXPECT_TRUE(regionContains(f, 299, 203));
    EXPECT_TRUE(regionContains(f, 299, 0));
    EXPECT_TRUE(regionContains(f, 0, 203));

    // The start folder is the root directory; home holds the thumbnail cache and the lists.
    EXPECT_EQ(sys::CurDir(), "C:\\Program Files\\Torvane 2009");
    EXPECT_TRUE(fs::is_directory(homeHost + "/unziptmp"));
    EXPECT_TRUE(fs::exists(homeHost + "/lastdirs.ini"));
    EXPECT_TRUE(fs::exists(homeHost + "/krvxxp.ini"));
    EXPECT_EQ(hub::state().settings.viewMode, 1);

    if (const char* shot = std::getenv("HUB_SCREENSHOT")) forms::testing::grabPng(f, shot);
}

TEST_F(HubStart, ControlsStandAsDesignedAndAsTheLoadPlacesThem) {
    hub::MainWindow& f = startAndHandOver();
    EXPECT_EQ(f.Label19[6].Caption(), "ZIP / HTX");
    EXPECT_EQ(f.Label19[6].Left(), 4800);
    EXPECT_EQ(f.Image6.Count(), 35);
    EXPECT_FALSE(f.Image6[34].Visible());
    EXPECT_EQ(f.Image6[34].Left(), 6360);
    EXPECT_EQ(f.Image6[34].Parent(), &f.Picture3);
    EXPECT_EQ(f.Image1[3].Parent(), static_cast<forms::Container*>(&f));
    EXPECT_EQ(f.Image1[2].Parent(), &f.Picture3);
    EXPECT_EQ(f.Image10[21].Parent(), &f.Picture7[1]);
    EXPECT_FALSE(f.Command13.Enabled());
    EXPECT_EQ(f.selec.Caption(), "Show files...");
    EXPECT_EQ(f.chck[7].Caption(), "Mail (uue,mme)");
    EXPECT_EQ(f.Command7[1].Caption(), "Merge && decode (mime,uue,base64)");

    EXPECT_EQ(f.Label20[60].Height(), 205);
    EXPECT_EQ(f.Label20[60].BackColor(), 0xC00000u);
    EXPECT_EQ(f.Label20[60].Font().Name, "courier new");
    EXPECT_EQ(f.main.Left(), 0);
    EXPECT_EQ(f.Picture2.Left(), 475);
    EXPECT_EQ(f.Picture2.Top(), 1080);
    EXPECT_EQ(f.Picture12.Left(), 490);
    EXPECT_EQ(f.Picture12.Top(), f.main.Top() + 4740);
    EXPECT_EQ(f.Picture7[2].Left(), 5850); // at the right column's left edge, before its labels
    EXPECT_EQ(f.Frame2.Left(), 20);
    EXPECT_EQ(f.List8.Left(), 1080);
}

TEST_F(HubStart, SettingsChangeTheWindow) {
    writeFile(homeHost + "/skins/a.png", std::string(hub::artBytes("skin")));
    writeFile(homeHost + "/krvxxp.ini", "Background(skin) picture=*skins\\a.png\r\n"
                                        "Default Foreground color=255\r\n"
                                        "Default Background color=65280\r\n"
                                        "Shift right column left =yes\r\n"
                                        "Types of views to show  =2\r\n");
    hub::MainWindow& f = startAndHandOver();
    EXPECT_EQ(hub::state().settings.skinPicture, hub::state().homeDir + "\\skins\\a.png");
    EXPECT_FALSE(f.main.Picture().empty());
    EXPECT_FALSE(f.Image11.Picture().empty());
    EXPECT_EQ(f.Image11.Left(), -475);
    EXPECT_EQ(f.Label20[1].ForeColor(), 255u);
    EXPECT_EQ(f.txtOpenSave.BackColor(), 65280u);
    EXPECT_EQ(f.Picture7[2].Left(), 5770);
    EXPECT_EQ(f.Picture7[2].Top(), f.main.Top() + 1130);
    EXPECT_TRUE(f.Picture2.Visible());
    EXPECT_EQ(f.HScroll1.LargeChange(), 15);
}

TEST_F(HubStart, RecentFoldersFillTheFolderBox) {
    writeFile(homeHost + "/lastdirs.ini", "C:\\a,C:\\b\r\n\r\nD:\\c\r\n");
    hub::MainWindow& f = startAndHandOver();
    ASSERT_EQ(f.lblo.ListCount(), 3);
    EXPECT_EQ(f.lblo.List(1), "C:\\b");
}

TEST_F(HubStart, SettingsWrittenAtCloseAreReadAtTheNextStart) {
    fs::create_directories(driveC + "/work");
    writeFile(homeHost + "/krvxxp.ini",
              "Previous open directory =C:\\work\r\nBackground edge color   =255\r\n");
    hub::MainWindow& f = startAndHandOver();
    EXPECT_EQ(sys::CurDir(), "C:\\work");
    EXPECT_EQ(hub::state().settings.startDirMode, 3);
    EXPECT_EQ(f.main.BackColor(), 255u);

    hub::state().settings.useRecycle = 1;
    forms::Unload(f);
    EXPECT_EQ(endCalls, 1);
    const std::string written = readFile(homeHost + "/krvxxp.ini");
    EXPECT_NE(written.find("Use recycle with deletes=yes\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Background edge color   =255\r\n"), std::string::npos) << written;
    EXPECT_TRUE(written.ends_with("Previous open directory =C:\\work\r\n")) << written;

    forms::testing::settle();
    hub::state().settings = {};
    ASSERT_TRUE(sys::ChDir("C:\\"));
    startAndHandOver();
    EXPECT_EQ(hub::state().settings.useRecycle, 1);
    EXPECT_EQ(sys::CurDir(), "C:\\work");
}

// A home where the suite's drive cannot be made (its folder stands under a file here, as under
// a home nobody may write): the start says so once, naming where, and the folder box names the
// folder shown, never a control's placeholder.
TEST_F(HubStart, ADriveThatCannotBeMadeIsToldOnceAndTheFolderBoxNamesTheFolder) {
    writeFile(scratch + "/not a folder", "a file");
    const std::string drive = scratch + "/not a folder/c";
    setenv("TORVANE_DRIVE_C", drive.c_str(), 1);
    sys::reloadDrives();
    dialogs.expectMessage("could not be made under your home folder");
    hub::MainWindow& f = startAndHandOver();
    EXPECT_NE(dialogs.lastMessage().prompt.find(drive), std::string::npos);
    EXPECT_EQ(dialogs.lastMessage().title, hub::kSuiteDriveWarningTitle);
    forms::testing::settle();
    EXPECT_NE(f.Text2.Text(), "Text2");
    EXPECT_EQ(f.Text2.Text(), f.dirOpenSave.Path());
    EXPECT_FALSE(f.Text2.Text().empty());
    // Once a start: a refresh says nothing more.
    f.refreshlist();
    EXPECT_TRUE(dialogs.allAnswered());
}

} // namespace
