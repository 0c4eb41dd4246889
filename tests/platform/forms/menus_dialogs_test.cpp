// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// Menus on a hidden form popped up at a point, menu item arrays, and the dialog service with
// its scripted answerer.
#include "platform/forms/testing/forms_test.h"

#include <gtest/gtest-spi.h>

using namespace forms;
using forms::testing::FormsTest;

namespace {

class MenuHolder : public Form {
public:
    MenuHolder() : Form({.Caption = "menus"})
    {
        on(ope.Click, &MenuHolder::ope_Click);
        on(encmen, &Menu::Click, &MenuHolder::encmen_Click);
        on(lastfl, &Menu::Click, &MenuHolder::lastfl_Click);
    }
    Menu mnuFile{this, {.Caption = "&File"}};
    Menu ope{&mnuFile, {.Caption = "&Open"}};
    Menu encode{&mnuFile, {.Caption = "Encode file"}};
    ControlArray<Menu> encmen{&encode, {{1, {}, {.Caption = "UUE"}}, {2, {}, {.Caption = "MIME"}}}};
    Menu recent{&mnuFile, {.Caption = "Recent opened files"}};
    ControlArray<Menu> lastfl{&recent, {{0, {}, {.Caption = "-"}}}};
    Menu sep{&mnuFile, {.Caption = "-"}};
    Menu hiddenItem{&mnuFile, {.Caption = "Backup", .Visible = false}};
    Menu exitItem{&mnuFile, {.Caption = "Exit   (End program)", .Shortcut = "F6"}};
    Menu mnuEdit{this, {.Caption = "&Edit"}};
    Menu selectAll{&mnuEdit, {.Caption = "Select all files"}};

    std::vector<std::string> log;
    void ope_Click() { log.push_back("open"); }
    void encmen_Click(int Index) { log.push_back("encode " + std::to_string(Index)); }
    void lastfl_Click(int Index) { log.push_back("recent " + std::to_string(Index) + " " + lastfl[Index].Caption()); }
};

class MenusAndDialogs : public FormsTest {
protected:
    FormRef<MenuHolder> menus;
};

} // namespace

TEST_F(MenusAndDialogs, APopupOfAHiddenFormsSubmenuRunsTheChosenClickBeforeReturning)
{
    MenuHolder& m = *menus;
    ASSERT_EQ(m.menuAt(0), &m.mnuFile);
    EXPECT_EQ(m.menuAt(1), &m.mnuEdit);
    EXPECT_EQ(m.menuAt(2), nullptr);
    dialogs.expectPopup("Open").expectPopup("MIME").expectPopup("");
    EXPECT_TRUE(TrackPopupMenu(*m.menuAt(0), 100, 40));
    EXPECT_TRUE(TrackPopupMenu(m.mnuFile, 100, 40));
    EXPECT_FALSE(TrackPopupMenu(m.mnuFile, 100, 40)) << "closed without a choice";
    EXPECT_EQ(m.log, (std::vector<std::string>{"open", "encode 2"}));
    EXPECT_FALSE(m.Visible()) << "the holder is never shown";
}

TEST_F(MenusAndDialogs, MenuArraysGrowAtRunTimeInPlace)
{
    MenuHolder& m = *menus;
    m.lastfl[0].Caption("c:\\a.txt");
    m.lastfl.Load(1).Caption("c:\\b.txt");
    m.lastfl.Load(2).Caption("Clear last opened file list");
    ASSERT_EQ(m.recent.Items().size(), 3u);
    EXPECT_EQ(m.recent.Items()[1]->Caption(), "c:\\b.txt");
    EXPECT_TRUE(m.lastfl[2].Visible()) << "loaded menu items show";
    dialogs.expectPopup("c:\\b.txt");
    TrackPopupMenu(m.mnuFile, 0, 0);
    EXPECT_EQ(m.log, std::vector<std::string>{"recent 1 c:\\b.txt"});
    EXPECT_EQ(m.exitItem.plainCaption(), "Exit   (End program)");
    EXPECT_EQ(m.mnuFile.plainCaption(), "File");
}

TEST_F(MenusAndDialogs, ShownFormsGetAMenuBarOfTheirVisibleTopLevelMenus)
{
    MenuHolder& m = *menus;
    m.mnuEdit.Visible(false);
    m.Show();
    const Picture shot = forms::testing::grab(m);
    EXPECT_GT(shot.heightPixels(), forms::twipsToPixels(m.Height())) << "the bar sits above the client area";
}

TEST_F(MenusAndDialogs, MessageBoxesAnswerFromTheScriptAndTakeTheProgramsTitle)
{
    App::Title("Torvane 2009");
    dialogs.expectMessage("Delete", vbYes).expectMessage("Done", vbOK);
    EXPECT_EQ(MsgBox("Delete 3 files?", vbYesNo + vbQuestion + vbDefaultButton2), vbYes);
    EXPECT_EQ(dialogs.lastMessage().title, "Torvane 2009");
    EXPECT_EQ(dialogs.lastMessage().buttons, vbYesNo + vbQuestion + vbDefaultButton2);
    MsgBox("Done.", vbOKOnly, "Merge");
    EXPECT_EQ(dialogs.lastMessage().title, "Merge");
}

TEST_F(MenusAndDialogs, InputBoxCancelGivesEmptyTextAndTheColourChooserKeepsTheColour)
{
    dialogs.expectInput("New name", std::string("b.txt")).expectInput("New name", std::nullopt);
    EXPECT_EQ(InputBox("New name:", "", "a.txt"), "b.txt");
    EXPECT_EQ(InputBox("New name:", "", "a.txt"), "");
    Colour c = 0xFF8080;
    dialogs.expectColour(std::nullopt).expectColour(0x00C000);
    EXPECT_FALSE(ChooseColour(c));
    EXPECT_EQ(c, 0xFF8080u);
    EXPECT_TRUE(ChooseColour(c));
    EXPECT_EQ(c, 0x00C000u);
}

TEST_F(MenusAndDialogs, TheAnswererFailsTheTestOnAnUnexpectedOrWrongDialog)
{
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(MsgBox("Surprise", vbYesNo), vbNo), "unexpected message box");
    dialogs.expectMessage("Overwrite?");
    EXPECT_NONFATAL_FAILURE(MsgBox("Delete?"), "saying \"Overwrite?\"");
    dialogs.expectInput("Name", std::string("x"));
    EXPECT_NONFATAL_FAILURE(MsgBox("Hello"), "expected input box");
}

TEST_F(MenusAndDialogs, ShortcutsOfAShownFormsMenuBarRunTheirItems)
{
    MenuHolder& m = *menus;
    m.Show();
    forms::testing::pressKey(m, 117); // F6
    EXPECT_EQ(m.log, std::vector<std::string>{}) << "Exit has no Click handler; nothing else runs";
    int exits = 0;
    m.exitItem.Click = [&] { ++exits; };
    forms::testing::pressKey(m, 117);
    EXPECT_EQ(exits, 1);
}
