// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// Menus on a hidden form popped up at a point, menu item arrays, and the dialog service with
// its scripted answerer.
#include "platform/forms/menu_keys.h"
#include "platform/forms/open_failure.h"
#include "platform/forms/screen_place.h"
#include "platform/system/shell_open.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/key_rules.h"

#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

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

TEST(ShortcutTable, TheKeysAMenuShows)
{
    struct Case { const char* text; int keyCode; int shift; };
    const Case cases[] = {
        {"F6", 117, 0},
        {"F1", 112, 0},
        {"F12", 123, 0},
        {"Ctrl+O", 'O', vbCtrlMask},
        {"^P", 'P', vbCtrlMask},
        {"ctrl+s", 'S', vbCtrlMask},
        {"Del", 46, 0},
        {"Shift+F2", 113, vbShiftMask},
        {"Ctrl+Shift+Ins", 45, vbCtrlMask | vbShiftMask},
    };
    for (const Case& c : cases) {
        const auto key = shortcutKey(c.text);
        ASSERT_TRUE(key) << c.text;
        EXPECT_EQ(*key, (ShortcutKey{c.keyCode, c.shift})) << c.text;
    }
    for (const char* none : {"", "F0", "F25", "Hyper+X", "Ctrl+", "Caption"})
        EXPECT_FALSE(shortcutKey(none)) << none;
}

namespace {

// A window whose menus live on another form, as a main window pops up a hidden holder's menus,
// beside a menu bar of its own.
class PoppingWindow : public Form {
public:
    PoppingWindow() : Form({.Caption = "window", .Width = 4000, .Height = 3000})
    {
        Text1.KeyDown = [this](int& code, int) {
            if (code > 18) log.push_back("text key " + std::to_string(code)); // not Shift, Ctrl or Alt alone
        };
        help.Click = [this] { log.push_back("help"); };
        mnuHelp.Click = [this] { log.push_back("help menu opened"); };
    }
    TextBox Text1{this, {120, 120, 2000, 285}, {}};
    Menu mnuHelp{this, {.Caption = "&Help"}};
    Menu help{&mnuHelp, {.Caption = "Help", .Shortcut = "F1"}};
    std::vector<std::string> log;
};

class KeyedHolder : public Form {
public:
    KeyedHolder() : Form({.Caption = "holder"})
    {
        decode.Click = [this] { log.push_back("decode"); };
        hiddenItem.Click = [this] { log.push_back("hidden"); };
        offItem.Click = [this] { log.push_back("disabled"); };
        underOff.Click = [this] { log.push_back("under a disabled menu"); };
        popupItem.Click = [this] { log.push_back("popup"); };
    }
    Menu mnuFile{this, {.Caption = "&File"}};
    Menu decodeMenu{&mnuFile, {.Caption = "Decode file"}};
    Menu decode{&decodeMenu, {.Caption = "Decode", .Shortcut = "F6"}};
    Menu hiddenItem{&mnuFile, {.Caption = "Hidden", .Shortcut = "F7", .Visible = false}};
    Menu offItem{&mnuFile, {.Caption = "Off", .Shortcut = "F8", .Enabled = false}};
    Menu offMenu{&mnuFile, {.Caption = "Off menu", .Enabled = false}};
    Menu underOff{&offMenu, {.Caption = "Under", .Shortcut = "F9"}};
    // A popup kept as a hidden top-level menu: popped up from the window, its keys work too.
    Menu mnuPopup{this, {.Caption = "popup", .Visible = false}};
    Menu popupItem{&mnuPopup, {.Caption = "Open", .Shortcut = "Ctrl+O"}};
    std::vector<std::string> log;
};

// A window that pops up a hidden holder's menus, shown.
class KeyedWindows : public MenusAndDialogs {
protected:
    PoppingWindow& shownWindow()
    {
        shortcutMenus(*window, [this]() -> MenuOwner* { return &*holder; });
        window->Show();
        return *window;
    }
    FormRef<KeyedHolder> holder;
    FormRef<PoppingWindow> window;
};

} // namespace

// The window's own bar and the holder's menus answer their keys from the window, before the
// focused control hears them; keys of hidden or disabled items do nothing, and the holder stays
// hidden.
TEST_F(KeyedWindows, ShortcutsOfMenusPoppedUpFromAnotherFormWorkFromTheWindow)
{
    PoppingWindow& w = shownWindow();
    w.Text1.SetFocus();
    const struct { int keyCode; int shift; const char* holderRan; const char* windowRan; } cases[] = {
        {117, 0, "decode", ""},
        {'O', vbCtrlMask, "popup", ""},
        {112, 0, "", "help"},
        {118, 0, "", "text key 118"},   // F7: a hidden item
        {119, 0, "", "text key 119"},   // F8: a disabled item
        {120, 0, "", "text key 120"},   // F9: under a disabled menu
        {'O', 0, "", "text key 79"},    // O without Ctrl is typing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyCode);
        holder->log.clear();
        w.log.clear();
        forms::testing::pressKey(w.Text1, c.keyCode, c.shift);
        EXPECT_EQ(holder->log, *c.holderRan ? std::vector<std::string>{c.holderRan} : std::vector<std::string>{});
        EXPECT_EQ(w.log, *c.windowRan ? std::vector<std::string>{c.windowRan} : std::vector<std::string>{});
    }
    EXPECT_FALSE(holder->Visible());
    EXPECT_EQ(menuForKey(*holder, {117, 0}), &holder->decode);
    EXPECT_EQ(menuForKey(*holder, {'O', vbCtrlMask}), nullptr) << "a hidden menu bar title hides its keys";
    EXPECT_EQ(menuForKey(*holder, {'O', vbCtrlMask}, false), &holder->popupItem);
}

// Every item the window's keys choose keeps the rules: once per press, once while held, never
// under a box or a modal window. The held key's repeats do not reach the focused box either.
TEST_F(KeyedWindows, ShortcutsActOncePerPressAndNeverUnderABox)
{
    PoppingWindow& w = shownWindow();
    w.Text1.SetFocus();
    EXPECT_EQ(forms::testing::windowShortcuts(w), (std::vector<std::string>{"Ctrl+O", "F1", "F6"}));
    EXPECT_EQ(forms::testing::menuKeyRuleFaults(w, dialogs), std::vector<std::string>{});
    w.log.clear();
    holder->log.clear();
    forms::testing::holdKeyInWindow(w, 117, 0, 30);
    EXPECT_EQ(holder->log, std::vector<std::string>{"decode"});
    EXPECT_EQ(w.log, std::vector<std::string>{}) << "the repeats of a held F6 did not reach the text box";
}

// Ctrl+C in a text box copies what is selected there; with nothing selected the key is the
// menu's, as in a window just opened with the focus in a box.
TEST_F(MenusAndDialogs, CopyKeysGoToTheMenuWhenTheFocusedBoxHasNothingSelected)
{
    FormRef<PoppingWindow> window;
    PoppingWindow& w = *window;
    Menu copyMenu{&w.mnuHelp, {.Caption = "Create", .Shortcut = "Ctrl+C"}};
    int created = 0;
    copyMenu.Click = [&] { ++created; };
    w.Show();
    w.Text1.Text("C:\\temp");
    w.Text1.SetFocus();
    w.Text1.SelStart(0);
    w.Text1.SelLength(0);
    forms::testing::pressKeyInWindow(w, 'C', vbCtrlMask);
    EXPECT_EQ(created, 1);
    w.Text1.SelLength(3);
    forms::testing::pressKeyInWindow(w, 'C', vbCtrlMask);
    EXPECT_EQ(created, 1) << "a selection is copied by the box";
}

// A real message box over the window takes its keys: F6 pressed in it decodes nothing beneath.
TEST_F(KeyedWindows, AKeyPressedInARealMessageBoxStaysThere)
{
    PoppingWindow& w = shownWindow();
    setDialogService(nullptr);
    forms::testing::post([] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_F6);
        QTest::keyClick(box, Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    MsgBox("Delete the file?", vbYesNo);
    setDialogService(&dialogs);
    EXPECT_EQ(holder->log, std::vector<std::string>{});
    forms::testing::pressKeyInWindow(w, 117);
    EXPECT_EQ(holder->log, std::vector<std::string>{"decode"}) << "with the box gone the key works again";
}

// Real boxes over no window (a start-up error) are centred on the screen; each later copy of the
// program puts its box a step further down and right, so that the first copy's box stays in
// sight. A box over a window follows that window whatever the copy. A box keeps its size, so no
// window manager offers to maximise it.
TEST_F(KeyedWindows, BoxesOverNoWindowStandAsideForEachLaterCopy)
{
    struct Shown { QPoint at; bool owned = false, fixed = false; };
    const auto shownBox = [](const std::function<void()>& ask) {
        Shown shown;
        forms::testing::post([&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            shown = {box->frameGeometry().topLeft(), box->parentWidget() != nullptr,
                     box->minimumSize() == box->maximumSize() && !(box->windowFlags() & Qt::WindowMaximizeButtonHint)};
            QTest::keyClick(box, Qt::Key_Escape);
        });
        ask();
        return shown;
    };
    const auto message = [] { MsgBox("Couldn't open the mixer."); };
    const auto input = [] { InputBox("Name:"); };
    setDialogService(nullptr);
    const struct Reset {
        ~Reset() { detail::setCopyForTests(-1); }
    } reset;
    std::optional<Shown> firstMessage, firstInput;
    for (int copy : {0, 1, 3}) {
        SCOPED_TRACE(copy);
        detail::setCopyForTests(copy);
        const Shown m = shownBox(message), i = shownBox(input);
        if (!firstMessage) firstMessage = m, firstInput = i;
        EXPECT_FALSE(m.owned);
        EXPECT_TRUE(m.fixed);
        EXPECT_EQ(m.at, firstMessage->at + QPoint(32, 32) * copy);
        EXPECT_EQ(i.at, firstInput->at + QPoint(32, 32) * copy);
    }
    detail::setCopyForTests(0);
    shownWindow();
    const Shown overFirst = shownBox(message);
    detail::setCopyForTests(2);
    const Shown overLater = shownBox(message);
    setDialogService(&dialogs);
    EXPECT_TRUE(overLater.owned);
    EXPECT_EQ(overLater.at, overFirst.at) << "a box over a window follows the window";
}

// An opener that takes its time (a desktop without a session service goes through its list of
// programs first) and then finds none for the file: the open went on at once, and the answer is
// shown when it comes, naming the file and why.
TEST_F(MenusAndDialogs, AnOpenerThatAnswersLateIsStillHeard)
{
    const char* path = std::getenv("PATH");
    const std::string savedPath = path ? path : "";
    writeFile(scratch + "/bin/xdg-open", "#!/bin/sh\nsleep 1.5\nexit 3\n");
    std::filesystem::permissions(scratch + "/bin/xdg-open", std::filesystem::perms::owner_all);
    setenv("PATH", (scratch + "/bin:" + savedPath).c_str(), 1);
    writeFile(driveC + "/page.html", "<html></html>");
    dialogs.expectMessage("Could not open C:\\page.html because no program on this desktop opens .html files.", vbOK);
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_TRUE(reportOpen(sys::ShellExecuteA("", "C:\\page.html", "", ""), "C:\\page.html"));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(1400)) << "the open waited";
    for (int i = 0; i < 1000 && !dialogs.allAnswered(); ++i) QTest::qWait(10);
    EXPECT_TRUE(dialogs.allAnswered()) << "the late answer was never shown";
    setenv("PATH", savedPath.c_str(), 1);
}

// An open handed to the desktop that failed says which file and why; one that went says nothing.
TEST_F(MenusAndDialogs, AFailedOpenSaysWhichFileAndWhy)
{
    EXPECT_EQ(openFailureText(42, "C:\\a.txt"), "");
    EXPECT_EQ(openFailureText(2, "C:\\a.txt"), "Could not open C:\\a.txt because it does not exist.");
    EXPECT_EQ(openFailureText(31, "C:\\a.doc"),
              "Could not open C:\\a.doc because no program on this desktop opens .doc files.");
    EXPECT_EQ(openFailureText(31, "https://example.org/a.html"),
              "Could not open https://example.org/a.html because no program on this desktop opens https addresses.");
    EXPECT_EQ(openFailureText(31, "C:\\my.dir\\README"), "Could not open C:\\my.dir\\README because no program on this desktop opens it.");
    EXPECT_TRUE(reportOpen(42, "C:\\a.txt"));
    dialogs.expectMessage("    Could not open C:\\missing.txt because it does not exist.", vbOK);
    EXPECT_FALSE(reportOpen(sys::ShellExecuteA("", "C:\\missing.txt", "", ""), "C:\\missing.txt", "    "));
}
