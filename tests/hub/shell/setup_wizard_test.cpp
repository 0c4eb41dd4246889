// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The setup wizard, its anti-virus page, the skin panel with its picture picker, the colour
// panel, the start-up's random and sequential skins and the about box, on a started hub.
#include "common/about_box.h"
#include "common/pixel_art.h"
#include "hub/copmov/copy_move_window.h"
#include "hub/fileops/prompt/prompt_dialog.h"
#include "hub/shell/menu_holder.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/setup_wizard.h"
#include "hub/shell/start_skin.h"
#include "tests/hub/shell/hub_window_fixture.h"

#include "platform/system/current_dir.h"
#include "platform/system/drives.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
namespace ft = forms::testing;
using hub::setupWizard;
using hub::promptDialog;
using hub::copyMoveWindow;

namespace {

// Makes the bytes of a one-colour picture 8 pixels high. The tests tell pictures apart by their
// width, so each gets its own.
std::string bmp(int width) {
    common::PixelArt art(width, 8, 0x336699);
    return art.bmp();
}

// Where the screenshots go, when asked for (SUITE_SHOTS=folder).
void shoot(forms::Control& c, const std::string& name) {
    // Without the variable nothing is written and the tests run the same; with it, a picture that
    // cannot be saved fails the test.
    if (const char* folder = std::getenv("SUITE_SHOTS")) {
        EXPECT_TRUE(ft::grabPng(c, std::string(folder) + "/" + name + ".png"));
    }
}

// The windows tested here are modal: the click that opens one returns after it has closed. The
// helpers therefore post the work first and then click, and the posted work runs inside the open
// window. Each helper checks a flag afterwards, so a window that never opened fails the test
// instead of skipping its checks.
class SetupWizard : public hub_test::HubWindow {
protected:
    // A failed ASSERT can leave a window open. These are unloaded before the base class takes down
    // the hub they belong to.
    void TearDown() override {
        (void)setupWizard.unload();
        (void)promptDialog.unload();
        (void)copyMoveWindow.unload();
        HubWindow::TearDown();
    }

    // Opens the wizard from the Setup menu and runs `act` on it while it is shown.
    void withWizard(const std::function<void(hub::SetupWizard&)>& act) {
        // An ASSERT inside the posted function leaves just that function. If the wizard did not
        // load, the flag stays false and the check after the click reports it.
        bool ran = false;
        ft::post([&] {
            ASSERT_TRUE(setupWizard.isLoaded());
            act(*setupWizard);
            ran = true;
            (void)setupWizard.unload();
        });
        // This call returns when the wizard has closed, either through act or through the unload
        // at the end of the posted function.
        hub::menuHolder->smen_Click(1);
        EXPECT_TRUE(ran);
    }

    // Opens the skin panel as the wizard's Appearance option does and runs `act` while it shows.
    void withSkinPanel(const std::function<void(hub::PromptDialog&)>& act) {
        bool ran = false;
        // Two posts are nested: the outer one runs in the wizard, and the inner one waits for the
        // panel which the Appearance option opens. The wizard closes as that panel opens, so
        // nothing may use w after the click.
        withWizard([&](hub::SetupWizard& w) {
            ft::post([&] {
                ASSERT_TRUE(promptDialog.isLoaded());
                act(*promptDialog);
                ran = true;
                (void)promptDialog.unload();
            });
            ft::click(w.Option3[3]);
        });
        EXPECT_TRUE(ran);
        EXPECT_FALSE(setupWizard.isLoaded()) << "the wizard closes as the panel opens";
    }

    // Works as withSkinPanel does, for the colour option. The panel is closed with its own button,
    // unless act has closed it already, and must be gone at the end.
    void withColourPanel(const std::function<void(hub::CopyMoveWindow&)>& act) {
        bool ran = false;
        withWizard([&](hub::SetupWizard& w) {
            ft::post([&] {
                ASSERT_TRUE(copyMoveWindow.isLoaded());
                act(*copyMoveWindow);
                ran = true;
                if (copyMoveWindow.isLoaded()) ft::click(copyMoveWindow->Command7);
            });
            ft::click(w.Option3[2]);
        });
        EXPECT_TRUE(ran);
        EXPECT_FALSE(copyMoveWindow.isLoaded());
    }

    // Closes the hub as the user does, then starts it again.
    hub::MainWindow& restart() {
        // Closing the window saves the settings, and settle lets the pending events finish. The
        // settings in memory are then emptied, so whatever the next start shows has to come from
        // the saved file. References to the old window must not be used afterwards.
        forms::Unload(window());
        ft::settle();
        hub::state().settings = {};
        return startAndHandOver();
    }
};

TEST_F(SetupWizard, OpensTickedFromTheSettingsAndEachBoxWritesItsSetting) {
    // These are set before the wizard opens because it reads its boxes from the settings as it
    // loads. Two boxes start ticked and others not, so the clicks below go in both directions.
    hub::state().settings.thumbCache = 1;
    hub::state().settings.singleClickFiles = 1;
    hub::state().settings.startDirMode = 3;
    withWizard([&](hub::SetupWizard& w) {
        shoot(w, "wizard");
        EXPECT_EQ(w.Caption(), "KRVX Strov2 2006 Setup Wizard");
        EXPECT_TRUE(ft::keepsItsSize(w));
        EXPECT_EQ(w.Label4[0].Caption(), "Main Setup Menu");
        EXPECT_EQ(w.Check1.Value(), forms::vbChecked);
        EXPECT_EQ(w.Check4.Value(), forms::vbChecked);
        EXPECT_EQ(w.Check3.Value(), forms::vbUnchecked);
        EXPECT_TRUE(w.Option6[3].Value());
        EXPECT_FALSE(w.Check2.Visible());

        // Each box is paired with a function that reads its setting, so the value is fetched after
        // the click and not when the table is built. The boxes are held by reference and belong to
        // the open wizard.
        const struct {
            forms::CheckBox& box;
            std::function<double()> setting;
        } boxes[] = {
            {w.Check1, [] { return hub::state().settings.thumbCache; }},
            {w.Check3, [] { return hub::state().settings.singleClickDirs; }},
            {w.Check4, [] { return hub::state().settings.singleClickFiles; }},
            {w.Check5, [] { return hub::state().settings.useRecycle; }},
            {w.Check6, [] { return hub::state().settings.previewBar; }},
        };
        for (const auto& b : boxes) {
            SCOPED_TRACE(b.box.Caption());
            const int before = b.box.Value();
            ft::click(b.box);
            EXPECT_NE(b.box.Value(), before);
            // The setting has to change with the click itself, while the wizard is still open.
            EXPECT_EQ(b.setting(), b.box.Value());
        }
        ft::click(w.Option6[1]);
        EXPECT_EQ(hub::state().settings.startDirMode, 1);
        ft::click(w.Command15);
        EXPECT_FALSE(setupWizard.isLoaded());
    });
    EXPECT_EQ(hub::state().settings.useRecycle, 1) << "kept after the wizard closed";
    // No half-written copy of the settings file may be left behind.
    EXPECT_FALSE(fs::exists(homeHost + "/krvxxp.ini.new"));
}

TEST_F(SetupWizard, AntivirusPageStoresTheChosenProgram) {
    // Drive E: is declared removable and points to a folder that does not exist, so it acts as a
    // drive without a medium. The drive list has to be read again before the hub sees it.
    setenv("TORVANE_DRIVES", ("E:removable=" + scratch + "/no-medium").c_str(), 1);
    sys::reloadDrives();
    writeFile(driveC + "/scan.exe", "x");
    writeFile(driveC + "/tools/scan.exe", "x");
    const struct {
        const char* folder;
        const char* stored;
    } cases[] = {
        {"C:\\", "C:\\scan.exe"},
        {"C:\\tools", "C:\\tools\\scan.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        hub::state().settings.antivirusPath = "C:\\old\\av.exe";
        withWizard([&](hub::SetupWizard& w) {
            // Two clicks in a row open the page twice; Cancel keeps the old program.
            for (int round = 0; round < 2; ++round) {
                // The message comes at every opening of the page, so it is expected in both
                // rounds. The first round ends with Cancel, and the second leaves the page open
                // for the steps below.
                dialogs.expectMessage("Change to the directory where your anti-virus software is located");
                ft::click(w.Option4[1]);
                EXPECT_TRUE(w.Picture2.Visible());
                EXPECT_EQ(w.Label4[1].Caption(), "Anti-Virus Setup");
                if (round == 0) {
                    ft::click(w.Command13);
                    EXPECT_FALSE(w.Picture2.Visible());
                    EXPECT_EQ(hub::state().settings.antivirusPath, "C:\\old\\av.exe");
                }
            }
            // A drive without a medium: the main window's message, and back to the folder's drive.
            w.Drive1.Refresh();
            // The place of E: in the list depends on the other drives, so it is looked up by its
            // first two characters, which the list shows in lower case.
            int e = -1;
            for (int i = 0; i < w.Drive1.ListCount(); ++i)
                if (w.Drive1.List(i).substr(0, 2) == "e:") e = i;
            ASSERT_GE(e, 0);
            dialogs.expectMessage("   Drive not responding");
            // Choosing the dead drive shows the message and puts the list back on C:, so the
            // folder list never stays on a drive it cannot read.
            w.Drive1.ListIndex(e);
            EXPECT_EQ(dialogs.lastMessage().title, "Device unavailable");
            EXPECT_EQ(w.Drive1.Drive().substr(0, 2), "c:");
            ASSERT_TRUE(w.Dir1.Path(c.folder));
            // The label shows the folder until a file is picked, and after that the full path
            // which will be stored.
            EXPECT_EQ(w.Label3.Caption(), c.folder);
            ft::click(w.Command12); // nothing chosen yet: the page stays
            EXPECT_TRUE(w.Picture2.Visible());
            w.File1.ListIndex(0);
            EXPECT_EQ(w.File1.FileName(), "scan.exe");
            EXPECT_EQ(w.Label3.Caption(), c.stored);
            shoot(w, "wizard_antivirus");
            ft::click(w.Command12);
            EXPECT_FALSE(w.Picture2.Visible());
        });
        // Checked after the wizard has closed, when the choice must have replaced C:\old\av.exe.
        EXPECT_EQ(hub::state().settings.antivirusPath, c.stored);
    }
}

TEST_F(SetupWizard, SkinPanelSaveChanges) {
    writeFile(driveC + "/pics/sky.bmp", bmp(40));
    // "Save changes" after each way of choosing: the value kept, whether the surface takes a
    // picture and the window narrows, and whether the program restarts.
    const struct {
        const char* oldValue;
        bool random;       // "Use random backgrounds", else the picker's sky.bmp
        bool restarts;
    } cases[] = {
        {"", true, false},
        {"", false, false},
        {"stars", false, true},
        {"stars", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.oldValue) + (c.random ? " random" : " picture"));
        hub::state().settings.skinPicture = c.oldValue;
        // Each case starts without a picture on the main window. The width and the number of
        // program ends are noted here, since the checks below compare against them.
        window().main.Picture(forms::Picture());
        const int width = window().Width();
        const int ends = endCalls;
        withSkinPanel([&](hub::PromptDialog& p) {
            EXPECT_TRUE(p.Picture1.Visible());
            EXPECT_EQ(p.Text1.Text(), c.oldValue);
            if (c.random) {
                dialogs.expectMessage("You have chosen to randomly select a different picture");
                ft::click(p.Command6);
                EXPECT_EQ(p.Text1.Text(), "random");
            } else {
                ft::click(p.delthem);
                EXPECT_TRUE(p.Frame1.Visible());
                EXPECT_EQ(p.Label8.Caption(), "Select picture to use for this program's background.");
                ASSERT_TRUE(p.Dir1.Path("C:\\pics"));
                p.File1.ListIndex(0);
                shoot(p, "skin_picker");
                ft::click(p.Command3);
                EXPECT_FALSE(p.Frame1.Visible());
                EXPECT_EQ(p.Text1.Text(), "C:\\pics\\sky.bmp");
                // The chosen picture appears in the preview before anything is saved.
                EXPECT_FALSE(p.Image1.Picture().empty());
                shoot(p, "skin_panel");
            }
            // The message is expected just where the table says so; in the other cases it would be
            // one nobody expected.
            if (c.restarts) dialogs.expectMessage("The program must now be restarted for changes to be complete.");
            ft::click(p.Command1);
        });
        EXPECT_EQ(hub::state().settings.skinPicture, c.random ? "random" : "C:\\pics\\sky.bmp");
        EXPECT_EQ(endCalls > ends, c.restarts);
        if (c.restarts) {
            // The new value must be in the settings file before the program ends, because the next
            // start reads it from there.
            EXPECT_NE(readFile(homeHost + "/krvxxp.ini").find("Background(skin) picture=C:\\pics\\sky.bmp\r\n"), std::string::npos);
            // The old window has ended, so the next case needs a running hub. The checks below
            // concern a window that stayed open and are skipped.
            startAndHandOver();
            continue;
        }
        EXPECT_EQ(window().main.Picture().empty(), c.random);
        // A picture narrows the window by 10, and a random choice leaves the width alone.
        EXPECT_EQ(window().Width(), c.random ? width : width - 10);
        if (!c.random) shoot(window(), "hub_with_skin");
    }
}

TEST_F(SetupWizard, SkinPanelWithoutBackgroundAndThePickersEdges) {
    writeFile(driveC + "/pics/fake.jpg", "not a picture");
    hub::state().settings.skinPicture = "C:\\pics\\old.jpg";
    // The window carries a picture although old.jpg was never written, so a skin that was kept can
    // be told from one that was removed.
    window().main.Picture(forms::LoadPictureFromBytes(bmp(20)));
    withSkinPanel([&](hub::PromptDialog& p) {
        // The picker opens on the folder of the value in the panel.
        const struct {
            const char* value;
            const char* folder;
        } folders[] = {
            {"C:\\sky.bmp", "C:\\"},
            {"C:\\pics\\b.jpg", "C:\\pics"},
            {"random", "C:\\pics"},
            {"=0", "C:\\pics"},
        };
        // A path opens its own folder, with the backslash kept for the root: C:\sky.bmp gives C:\.
        // The values random and =0 name no file, and the picker stays in C:\pics, where the row
        // before left it.
        for (const auto& f : folders) {
            SCOPED_TRACE(f.value);
            p.Text1.Text(f.value);
            // The paint handler brings the picker in line with the text box, so it is called by
            // hand after each new value.
            p.Picture1_Paint();
            EXPECT_EQ(p.Dir1.Path(), f.folder);
            EXPECT_EQ(p.File1.Path(), f.folder);
        }
        ft::click(p.delthem);
        dialogs.expectMessage("  You have not selected a file to add.");
        ft::click(p.Command3);
        EXPECT_TRUE(p.Frame1.Visible());
        // Confirming without a selection changes nothing: the picker stays open and the value is
        // the last one from the table above.
        EXPECT_EQ(p.Text1.Text(), "=0");
        // A file that is no picture leaves the preview empty, and the old skin stays.
        p.File1.ListIndex(0);
        ASSERT_EQ(p.File1.FileName(), "fake.jpg");
        ft::click(p.Command3);
        EXPECT_TRUE(p.Image1.Picture().empty());
        // The panel closes as usual, but the unreadable file is not taken over. The checks after
        // it find both the old setting and the old picture.
        ft::click(p.Command1);
        EXPECT_FALSE(promptDialog.isLoaded());
    });
    EXPECT_EQ(hub::state().settings.skinPicture, "C:\\pics\\old.jpg");
    EXPECT_FALSE(window().main.Picture().empty());

    withSkinPanel([&](hub::PromptDialog& p) {
        // A random choice after a file that is no picture saves as chosen.
        ft::click(p.delthem);
        ASSERT_TRUE(p.Dir1.Path("C:\\pics"));
        p.File1.ListIndex(0);
        ft::click(p.Command3);
        dialogs.expectMessage("You have chosen to randomly select");
        // The failed file must not block this later choice: the save that follows stores random.
        ft::click(p.Command6);
        ft::click(p.Command1);
    });
    EXPECT_EQ(hub::state().settings.skinPicture, "random");

    withSkinPanel([&](hub::PromptDialog& p) {
        dialogs.expectMessage("You have chosen to use all available backgrounds sequentially");
        ft::click(p.Command10);
        EXPECT_EQ(p.Text1.Text(), "=0");
        // Choosing no background overrides the =0 just entered. The setting becomes empty and the
        // picture goes at once, with the main window still open.
        ft::click(p.deldont);
        EXPECT_FALSE(promptDialog.isLoaded());
    });
    EXPECT_EQ(hub::state().settings.skinPicture, "");
    EXPECT_TRUE(window().main.Picture().empty());
    EXPECT_TRUE(window().Visible());
}

TEST_F(SetupWizard, ColourPanelRefusesTheEdgeUnderASkinAndEditsItsSamples) {
    // A skin name in the settings is enough for the refusal; the picture file itself is never
    // written.
    hub::state().settings.skinPicture = "C:\\pics\\sky.bmp";
    withColourPanel([&](hub::CopyMoveWindow& c) {
        EXPECT_EQ(c.Caption(), "Change program's color");
        EXPECT_TRUE(c.frame1.Visible());
        EXPECT_EQ(c.Shape1.BackColor(), window().main.BackColor());
        EXPECT_EQ(c.frame1.BackColor(), window().lblo.BackColor());
        shoot(c, "colour_panel");
        const forms::Colour edge = c.Shape1.BackColor(), back = c.frame1.BackColor(), text = c.Label11.ForeColor();
        dialogs.expectMessage("You cannot change the edge color while showing a picture");
        ft::click(c.Option5[1]);
        // The refusal also clears the selection. With no sample chosen, moving a slider has
        // nothing to act on, which the three colour checks below confirm.
        for (int i = 1; i <= 3; ++i) EXPECT_FALSE(c.Option5[i].Value()) << i;
        c.Scrl_RGB[0].Value(10);
        EXPECT_EQ(c.Shape1.BackColor(), edge);
        EXPECT_EQ(c.frame1.BackColor(), back);
        EXPECT_EQ(c.Label11.ForeColor(), text);

        // Choosing a sample also resets the sliders: to 0 for the text, to 255 for the background.
        // With red and green then pulled to 0, blue is still 255, which gives pure blue.
        ft::click(c.Option5[3]);
        EXPECT_EQ(c.Label11.ForeColor(), 0u) << "the font sample turns black";
        ft::click(c.Option5[2]);
        EXPECT_EQ(c.frame1.BackColor(), forms::vbWhite) << "the sliders go back to 255";
        c.Scrl_RGB[0].Value(0);
        c.Scrl_RGB[1].Value(0);
        EXPECT_EQ(c.frame1.BackColor(), forms::RGB(0, 0, 255));
        // The sliders act on the chosen sample alone, so the text is still black.
        EXPECT_EQ(c.Label11.ForeColor(), 0u);
    });
}

TEST_F(SetupWizard, AppliedColoursAreKeptForTheNextStart) {
    // The three parts differ from one another, so a mix-up of red, green and blue would show.
    const forms::Colour picked = forms::RGB(0x12, 0x34, 0x56);
    withColourPanel([&](hub::CopyMoveWindow& c) {
        ft::click(c.Option5[3]); // black text
        c.Option5[2].Value(true);
        // The answer for the colour dialog is set up before the button that opens it.
        dialogs.expectColour(picked);
        ft::click(c.Command9);
        EXPECT_EQ(c.frame1.BackColor(), picked);
        ft::click(c.Command6);
        EXPECT_TRUE(copyMoveWindow.isLoaded()) << "the panel stays open after Apply";
        // Apply copies the samples to the open main window: background and text to the lists and
        // labels, the edge colour to the surface.
        EXPECT_EQ(window().ListView1.BackColor(), picked);
        EXPECT_EQ(window().Lab[14].BackColor(), picked);
        EXPECT_EQ(window().ListView1.ForeColor(), 0u);
        EXPECT_EQ(window().Label20[60].ForeColor(), 0u);
        EXPECT_EQ(window().main.BackColor(), c.Shape1.BackColor());
    });
    EXPECT_FALSE(setupWizard.isLoaded());
    // The restart empties the settings in memory, so the colours found on the new window were read
    // from disk.
    hub::MainWindow& f = restart();
    EXPECT_EQ(f.ListView1.BackColor(), picked);
    EXPECT_EQ(f.ListView1.ForeColor(), 0u);
}

TEST(StartSkin, ChoiceAmongHomesPictures) {
    // The names come sorted without regard to case, and the sequential choice relies on that
    // order.
    const std::vector<std::string> names = {"a.bmp", "B.jpg", "c.gif"};
    // Stands in for the random source and gives a fixed number from 0 up to, but not including, 1.
    // With three names, 0.5 gives 1.5, so index 1, B.jpg; 0.999 gives 2.997, so index 2, c.gif.
    const auto at = [](double r) { return [r] { return r; }; };
    // The sequential choice is the first name after the last one used, compared without regard to
    // case, so b.JPG is followed by c.gif. It does not need the last name to be present still:
    // b0.bmp sorts between B.jpg and c.gif and leads to c.gif.
    const struct {
        hub::SkinRotation rotation;
        const char* lastUsed;
        double random;
        const char* chosen;
    } cases[] = {
        {hub::SkinRotation::Sequential, "", 0, "a.bmp"},
        {hub::SkinRotation::Sequential, "a.bmp", 0, "B.jpg"},
        {hub::SkinRotation::Sequential, "b.JPG", 0, "c.gif"},
        {hub::SkinRotation::Sequential, "c.gif", 0, "a.bmp"},
        {hub::SkinRotation::Sequential, "gone.bmp", 0, "a.bmp"},   // past the end: the first again
        {hub::SkinRotation::Sequential, "b0.bmp", 0, "c.gif"},     // deleted since: the next after it
        {hub::SkinRotation::Random, "", 0.0, "a.bmp"},
        {hub::SkinRotation::Random, "", 0.5, "B.jpg"},
        {hub::SkinRotation::Random, "", 0.999, "c.gif"},
        {hub::SkinRotation::None, "", 0.5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lastUsed) + " " + std::to_string(c.random));
        EXPECT_EQ(hub::chooseStartSkin(c.rotation, names, c.lastUsed, at(c.random)), c.chosen);
    }
    // With no pictures in home the choice is an empty name, whatever the random number.
    EXPECT_EQ(hub::chooseStartSkin(hub::SkinRotation::Random, {}, "", at(0.5)), "");
    EXPECT_EQ(hub::skinRotationOf("RANDOM"), hub::SkinRotation::Random);
    EXPECT_EQ(hub::skinRotationOf("=0"), hub::SkinRotation::Sequential);
    EXPECT_EQ(hub::skinRotationOf("C:\\a.bmp"), hub::SkinRotation::None);
}

// Starts the hub by itself in each test, because the pictures and the settings file must be in
// home before the first start.
class StartSkins : public hub_test::FreshHub {};

TEST_F(StartSkins, SequentialStartsCycleInNameOrderAndRandomPicksOne) {
    // Written in the order b, a, c, so the expected order can only come from the names.
    writeFile(homeHost + "/b.bmp", bmp(20));
    writeFile(homeHost + "/a.bmp", bmp(10));
    writeFile(homeHost + "/c.jpg", "no picture inside"); // listed, but shows nothing
    // The first equals sign ends the key and the second belongs to the value =0, so reading must
    // split the line at the first one.
    writeFile(homeHost + "/krvxxp.ini", "Background(skin) picture==0\r\n");
    const struct {
        const char* recorded;
        int width; // of the picture shown, 0 for none
    } starts[] = {{"a.bmp", 10}, {"b.bmp", 20}, {"c.jpg", 0}, {"a.bmp", 10}};
    // The fourth start is back at a.bmp. The unreadable c.jpg takes its turn like the others: it
    // is recorded as used and the window shows no picture.
    for (const auto& s : starts) {
        SCOPED_TRACE(s.recorded);
        hub::MainWindow& f = startAndHandOver();
        EXPECT_EQ(hub::state().settings.skinPicture, "=0");
        EXPECT_EQ(readFile(homeHost + "/skinnext.dat"), std::string(s.recorded) + "\r\n");
        EXPECT_EQ(f.main.Picture().empty() ? 0 : f.main.Picture().widthPixels(), s.width);
        forms::Unload(f);
        ft::settle();
        // The settings file keeps the rule =0 and not the picture it led to; the name last used
        // goes to skinnext.dat. If the picture were saved here instead, the rotation would end
        // after one start.
        EXPECT_NE(readFile(homeHost + "/krvxxp.ini").find("Background(skin) picture==0\r\n"), std::string::npos);
        // Empties the settings in memory, so the next round has to read =0 from the file again.
        hub::state().settings = {};
    }
    writeFile(homeHost + "/krvxxp.ini", "Background(skin) picture=random\r\n");
    hub::MainWindow& f = startAndHandOver();
    EXPECT_EQ(hub::state().settings.skinPicture, "random");
    const int width = f.main.Picture().empty() ? 0 : f.main.Picture().widthPixels();
    // Any of the three pictures may come up. A width of 0 is valid too, because c.jpg is listed
    // but shows nothing.
    EXPECT_TRUE(width == 0 || width == 10 || width == 20);
}

TEST_F(SetupWizard, AboutBoxFromTheHelpMenu) {
    bool ran = false;
    // The about box is modal as well, so the checks are posted before the menu click, which
    // returns once the box has been closed.
    ft::post([&] {
        ASSERT_TRUE(common::aboutBox.isLoaded());
        common::AboutBox& a = *common::aboutBox;
        EXPECT_EQ(a.Caption(), "About Torvane 2009");
        EXPECT_TRUE(ft::keepsItsSize(a));
        // The test's own clock moves the animation on, so the picture taken next does not depend
        // on real time.
        clock.advance(30); // ten steps of the stars
        shoot(a, "about_box");
        ran = true;
        ft::click(a.Cmd_OK);
        EXPECT_FALSE(common::aboutBox.isLoaded());
    });
    hub::menuHolder->hmen_Click(11);
    EXPECT_TRUE(ran);
}

} // namespace
