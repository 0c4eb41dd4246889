// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// Focus moves run GotFocus at once, also on a hidden or disabled button: the hub's menu items
// reach its dispatcher that way. Keys: KeyPreview, dropped keys, Default and Cancel buttons.
#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/key_rules.h"

using namespace forms;
using forms::testing::FormsTest;

namespace {

int menuCommand = 0;
bool menusReady = false;

class MainWindow : public Form {
public:
    MainWindow() : Form({.Caption = "Main", .Width = 6000, .Height = 4000, .BorderStyle = vbBSNone})
    {
        on(Command13.GotFocus, &MainWindow::Command13_GotFocus);
        on(Command13.LostFocus, &MainWindow::Command13_LostFocus);
        on(KeyDown, &MainWindow::Form_KeyDown);
        on(Text1.KeyPress, &MainWindow::Text1_KeyPress);
        on(cmdOk.Click, &MainWindow::cmdOk_Click);
        on(cmdCancel.Click, &MainWindow::cmdCancel_Click);
    }
    PictureBox main{this, {0, 0, 6000, 3000}, {}};
    TextBox Text1{&main, {120, 120, 2000, 285}, {}};
    // Below the visible area and disabled at design, as the dispatcher's target is.
    CommandButton Command13{this, {2160, 6960, 615, 735}, {.Caption = "Command13", .Enabled = false}};
    CommandButton cmdOk{&main, {120, 600, 1200, 375}, {.Caption = "OK", .Default = true}};
    CommandButton cmdCancel{&main, {1500, 600, 1200, 375}, {.Caption = "Cancel", .Cancel = true}};

    std::vector<std::string> log;
    void Command13_GotFocus()
    {
        // The dispatcher gives the focus away first, so the next post can take it again.
        main.SetFocus();
        log.push_back("dispatch " + std::to_string(menusReady ? menuCommand : 0));
        menuCommand = 0;
        menusReady = false;
    }
    void Command13_LostFocus() { log.push_back("lost"); }
    void Form_KeyDown(int& KeyCode, int Shift)
    {
        log.push_back("form key " + std::to_string(KeyCode) + " " + std::to_string(Shift));
        if (KeyCode == 'Q')
            KeyCode = 0;
    }
    void Text1_KeyPress(int& KeyAscii)
    {
        if (KeyAscii == 'x')
            KeyAscii = 0;
    }
    void cmdOk_Click() { log.push_back("ok"); }
    void cmdCancel_Click() { log.push_back("cancel"); }
};

class FocusAndKeys : public FormsTest {
protected:
    FormRef<MainWindow> form;
};

void post(MainWindow& w, int code)
{
    menuCommand = code;
    menusReady = true;
    w.Command13.SetFocus();
}

} // namespace

TEST_F(FocusAndKeys, AFocusMoveRunsTheDispatcherNestedAndAgainForTheNextPost)
{
    MainWindow& w = *form;
    post(w, 8);
    EXPECT_EQ(w.log, (std::vector<std::string>{"lost", "dispatch 8"}));
    EXPECT_EQ(w.ActiveControl(), &w.main);
    w.log.clear();
    w.Command13.Enabled(true);
    w.Command13.Visible(false);
    post(w, 24);
    EXPECT_EQ(w.log, (std::vector<std::string>{"lost", "dispatch 24"}));
    w.log.clear();
    w.main.SetFocus();
    EXPECT_TRUE(w.log.empty()) << "focusing the control that has the focus runs nothing";
}

TEST_F(FocusAndKeys, KeyPreviewSeesKeysFirstAndCanDropThem)
{
    MainWindow& w = *form;
    w.KeyPreview(true);
    w.Show();
    w.Text1.SetFocus();
    forms::testing::pressKey(w.Text1, 'Q');
    forms::testing::typeText(w.Text1, "axb");
    EXPECT_EQ(w.Text1.Text(), "ab") << "Q dropped by the form, x by the box's KeyPress";
    EXPECT_EQ(w.log.front(), "form key 81 0");
}

TEST_F(FocusAndKeys, EnterPressesTheDefaultButtonAndEscapeTheCancelButton)
{
    MainWindow& w = *form;
    w.Show();
    w.Text1.SetFocus();
    forms::testing::pressKey(w.Text1, 13);
    forms::testing::pressKey(w.Text1, 27);
    EXPECT_EQ(w.log, (std::vector<std::string>{"ok", "cancel"}));
    // Making another button the default takes the role from the first.
    w.Command13.Default(true);
    EXPECT_FALSE(w.cmdOk.Default());
    EXPECT_EQ(w.defaultButton(), &w.Command13);
}

namespace {

// A window that shows one of two panels at a time, each with a Cancel of its own, and no button
// made the window's cancel button.
class PanelledWindow : public Form {
public:
    PanelledWindow() : Form({.Caption = "Panels", .Width = 6000, .Height = 4000})
    {
        moveCancel.Click = [this] { log.push_back("move cancel"); };
        mergeCancel.Click = [this] { log.push_back("merge cancel"); };
    }
    PictureBox movePanel{this, {0, 0, 6000, 2000}, {}};
    TextBox moveName{&movePanel, {120, 120, 2000, 285}, {}};
    CommandButton moveCancel{&movePanel, {120, 600, 1200, 375}, {.Caption = "Cancel"}};
    PictureBox mergePanel{this, {0, 2000, 6000, 2000}, {.Visible = false}};
    ListBox mergeList{&mergePanel, {120, 120, 2000, 900}, {}};
    CommandButton mergeCancel{&mergePanel, {2400, 120, 1200, 375}, {.Caption = "&Cancel"}};
    std::vector<std::string> log;
};

} // namespace

// Escape does what the shown Cancel does, from any control of its panel: the panel the user is in.
TEST_F(FocusAndKeys, EscapePressesTheShownCancelOfThePanelInUse)
{
    FormRef<PanelledWindow> window;
    PanelledWindow& w = *window;
    w.Show();
    EXPECT_EQ(forms::testing::escapeCancelFaults(w), std::vector<std::string>{});
    w.mergePanel.Visible(true);
    EXPECT_EQ(forms::testing::escapeCancelFaults(w), std::vector<std::string>{});
    w.mergeList.SetFocus();
    forms::testing::pressKeyInWindow(w, 27);
    w.moveName.SetFocus();
    forms::testing::pressKeyInWindow(w, 27);
    w.movePanel.Visible(false);
    forms::testing::pressKeyInWindow(w, 27);
    EXPECT_EQ(w.log, (std::vector<std::string>{"merge cancel", "move cancel", "merge cancel"}));
    w.mergeCancel.Enabled(false);
    w.log.clear();
    forms::testing::pressKeyInWindow(w, 27);
    EXPECT_EQ(w.log, std::vector<std::string>{}) << "a disabled Cancel is not pressed";
}

TEST_F(FocusAndKeys, TextBoxesClickAndDoubleClickLikeOtherControls)
{
    MainWindow& w = *form;
    w.Show();
    std::vector<std::string> seen;
    w.Text1.Click = [&] { seen.push_back("click"); };
    w.Text1.DblClick = [&] { seen.push_back("dblclick"); };
    forms::testing::click(w.Text1);
    forms::testing::doubleClick(w.Text1);
    EXPECT_EQ(seen, (std::vector<std::string>{"click", "click", "dblclick"}));
    EXPECT_EQ(w.ActiveControl(), &w.Text1) << "clicking into the box gave it the focus";
}

namespace {

class LongList : public Form {
public:
    LongList() : Form({.Caption = "List", .Width = 4000, .Height = 4000})
    {
        for (int i = 0; i < 40; ++i) List1.AddItem("row " + std::to_string(i));
    }
    ListBox List1{this, {120, 120, 3000, 2010}, {}}; // about ten rows
};

} // namespace

// Keys move the selection past the last row shown and the list scrolls to keep it in sight.
TEST_F(FocusAndKeys, KeysPastTheLastShownRowScrollTheList)
{
    FormRef<LongList> list;
    LongList& l = *list;
    l.Show();
    l.List1.SetFocus();
    l.List1.ListIndex(0);
    const struct { int key; int presses; int index; } cases[] = {
        {40, 12, 12},  // Down
        {34, 1, -1},   // Page Down: further by a page; how far exactly is the list's own
        {35, 1, 39},   // End
        {36, 1, 0},    // Home
    };
    int before = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        for (int i = 0; i < c.presses; ++i) forms::testing::pressKey(l.List1, c.key);
        forms::testing::settle();
        if (c.index >= 0)
            EXPECT_EQ(l.List1.ListIndex(), c.index);
        else
            EXPECT_GT(l.List1.ListIndex(), before + 5);
        before = l.List1.ListIndex();
        EXPECT_LE(l.List1.TopIndex(), before);
        EXPECT_GT(l.List1.TopIndex() + 10, before) << "the selected row is in sight";
    }
}

namespace {

// A page put away under the panel shown over it, as a window of two faces keeps one: the page's
// list comes first in the tab order, and each face has a Cancel of its own.
class CoveredPageWindow : public Form {
public:
    CoveredPageWindow() : Form({.Caption = "Faces", .Width = 6000, .Height = 4000})
    {
        pageCancel.Click = [this] { log.push_back("page cancel"); };
        panelCancel.Click = [this] { log.push_back("panel cancel"); };
        pageList.AddItem("recent");
    }
    ListBox pageList{this, {120, 120, 3000, 1500}, {}};
    CommandButton pageCancel{this, {120, 1800, 1200, 375}, {.Caption = "Cancel"}};
    Frame panel{this, {0, 0, 6000, 4000}, {.BorderStyle = 0}};
    CommandButton panelCancel{&panel, {120, 120, 1200, 375}, {.Caption = "Cancel"}};
    ListBox panelList{&panel, {120, 600, 3000, 1500}, {}};
    std::vector<std::string> log;
};

} // namespace

// As the window opens, the keyboard goes to the first control the user can see, not the page's
// list under the panel, and Escape presses the Cancel in sight; once the panel goes, the page's.
TEST_F(FocusAndKeys, AWindowOpensWithTheKeyboardOnAControlInSight)
{
    FormRef<CoveredPageWindow> window;
    window->Show();
    EXPECT_EQ(forms::testing::escapeCancelFaults(*window), std::vector<std::string>{});
    forms::Unload(*window);
    CoveredPageWindow& w = *window;
    w.Show();
    forms::testing::pressKeyInWindow(w, 27);
    EXPECT_EQ(w.ActiveControl(), &w.panelCancel);
    w.panelList.SetFocus();
    forms::testing::pressKeyInWindow(w, 27);
    w.panel.Visible(false);
    w.pageList.SetFocus();
    forms::testing::pressKeyInWindow(w, 27);
    EXPECT_EQ(w.log, (std::vector<std::string>{"panel cancel", "panel cancel", "page cancel"}));
}
