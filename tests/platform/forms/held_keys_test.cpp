// A key held down acts once, for every key, button, list and box: the keyboard's repeats reach no
// window, but those of the keys that move and of typing in a text box. While a box is up over a
// window, or a window shown over its owner, the owner takes no key and no click.
#include "platform/forms/owner_modal.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/input.h"
#include "platform/forms/testing/key_rules.h"

#include <QTest>

using namespace forms;
using forms::testing::FormsTest;
using Strings = std::vector<std::string>;

namespace {

// A window with each kind of thing a key acts on: a focused button, a default and a cancel button,
// a list whose rows open on Enter and on a double click, a box, the window's own F1 and a menu key.
class ActingWindow : public Form {
public:
    ActingWindow() : Form({.Caption = "Acting", .Width = 7200, .Height = 4200, .KeyPreview = true}) {
        Command1.Click = [this] { log.push_back("copy"); };
        cmdOk.Click = [this] { log.push_back("ok"); };
        cmdCancel.Click = [this] { log.push_back("cancel"); };
        List1.KeyPress = [this](int& KeyAscii) {
            if (KeyAscii == 13) log.push_back("open " + List1.Text());
        };
        List1.DblClick = [this] { log.push_back("open " + List1.Text()); };
        KeyDown = [this](int& KeyCode, int) {
            if (KeyCode == 112) log.push_back("help");
        };
        mnuDecode.Click = [this] { log.push_back("decode"); };
        for (const char* row : {"a", "b", "c", "d", "e", "f", "g", "h"}) List1.AddItem(row);
    }
    Menu mnuFile{this, {.Caption = "&File"}};
    Menu mnuDecode{&mnuFile, {.Caption = "Decode", .Shortcut = "F6"}};
    CommandButton Command1{this, {120, 120, 1500, 375}, {.Caption = "&Copy"}};
    CommandButton cmdOk{this, {1800, 120, 1500, 375}, {.Caption = "OK", .Default = true}};
    CommandButton cmdCancel{this, {3480, 120, 1500, 375}, {.Caption = "<<<  Cancel  >>>"}};
    TextBox Text1{this, {120, 600, 3000, 285}, {}};
    TextBox Text2{this, {3240, 600, 3000, 900}, {.MultiLine = true}};
    ListBox List1{this, {120, 1560, 3000, 1800}, {}};
    Strings log;
};

class HeldKeys : public FormsTest {
protected:
    ActingWindow& shown() {
        ActingWindow& w = *window;
        w.Show();
        return w;
    }
    FormRef<ActingWindow> window;
};

} // namespace

// The whole table: every tried key held on every control runs each handler once at most.
TEST_F(HeldKeys, EveryKeyHeldOnEveryControlActsOnce) {
    EXPECT_EQ(forms::testing::heldKeyFaults(shown()), Strings{});
}

// What the table counts, seen through the handlers themselves: a focused button's Enter and
// Space, the default button's Enter from a box, a list row's Enter, the window's F1, a button's
// Alt letter and a menu key each act once however long they are held.
TEST_F(HeldKeys, ButtonsListRowsAndTheWindowsOwnKeysActOncePerPress) {
    ActingWindow& w = shown();
    const struct {
        Control* focus;
        int keyCode;
        int shift;
        Strings ran;
    } rows
        [] =
            {
                {&w.Command1, 13, 0, {"copy"}},      {&w.Command1, 32, 0, {"copy"}},
                {&w.Text1, 13, 0, {"ok"}},           {&w.Text1, 27, 0, {"cancel"}},
                {&w.List1, 13, 0, {"open c", "ok"}}, // the row, then the default button, as one press does
                {&w.List1, 112, 0, {"help"}},        {&w.Text1, 117, 0, {"decode"}},
            };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.keyCode);
        w.List1.ListIndex(2);
        row.focus->SetFocus();
        w.log.clear();
        forms::testing::holdKeyInWindow(w, row.keyCode, row.shift, 25);
        EXPECT_EQ(w.log, row.ran);
    }
    // A button's Alt letter: a shortcut of the toolkit's, which clicks once the press is through.
    w.Text1.SetFocus();
    w.log.clear();
    forms::testing::holdKeyInWindow(w, 'C', vbAltMask, 25);
    QTest::qWait(300); // the toolkit's own click comes a moment after the press
    EXPECT_EQ(w.log, Strings{"copy"});
}

// Typing and the keys that move repeat as users expect: a held letter types on in a box, a held
// Backspace erases on, a held Enter makes lines in a box of several lines, a held arrow walks down
// the list.
TEST_F(HeldKeys, TypingAndTheKeysThatMoveRepeat) {
    ActingWindow& w = shown();
    w.Text1.SetFocus();
    forms::testing::holdKeyInWindow(w, 'A', 0, 5);
    EXPECT_EQ(w.Text1.Text(), "aaaaaa");
    forms::testing::holdKeyInWindow(w, 8, 0, 3);
    EXPECT_EQ(w.Text1.Text(), "aa");
    w.Text2.SetFocus();
    forms::testing::holdKeyInWindow(w, 13, 0, 2);
    EXPECT_EQ(w.Text2.Text(), "\r\n\r\n\r\n");
    w.List1.ListIndex(0);
    w.List1.SetFocus();
    forms::testing::holdKeyInWindow(w, 40, 0, 4);
    EXPECT_EQ(w.List1.ListIndex(), 5);
    EXPECT_EQ(w.log, Strings{}) << "nothing acted";
}

// Under a box, a modal window or a window shown over it, the window takes nothing.
TEST_F(HeldKeys, UnderABoxTheWindowTakesNothing) {
    EXPECT_EQ(forms::testing::underBoxFaults(shown(), dialogs), Strings{});
}

namespace {

class OverOwner : public Form {
public:
    OverOwner() : Form({.Caption = "Over", .Width = 3000, .Height = 1500}) {
        cmdClose.Click = [this] { Hide(); };
    }
    CommandButton cmdClose{this, {120, 120, 1200, 375}, {.Caption = "Cancel"}};
};

} // namespace

// A window shown over its owner returns at once and leaves the owner idle while it is up: no key,
// no menu key, no click; once it goes, the owner takes them again.
TEST_F(HeldKeys, AWindowShownOverItsOwnerLeavesTheOwnerIdle) {
    ActingWindow& w = shown();
    FormRef<OverOwner> over;
    ShowOverOwner(*over, &w);
    EXPECT_TRUE(over->Visible()) << "the call came back at once";
    EXPECT_FALSE(over->isModal());
    w.Command1.SetFocus();
    w.log.clear();
    forms::testing::pressKey(w.Command1, 13);
    forms::testing::pressKey(w.Command1, 117);
    forms::testing::click(w.Command1);
    forms::testing::doubleClick(w.List1);
    EXPECT_EQ(w.log, Strings{});
    forms::testing::pressKeyInWindow(*over, 27);
    EXPECT_FALSE(over->Visible()) << "Escape presses its Cancel";
    forms::testing::click(w.Command1);
    EXPECT_EQ(w.log, Strings{"copy"});
}

// Space on a list chooses the row with the focus, once: rows numbered " 1  …" start with a space,
// and no further row is chosen for it.
TEST_F(HeldKeys, SpaceOnAListOfNumberedRowsChoosesTheFocusedRowOnce) {
    for (int multi : {int(vbMultiSelectNone), int(vbMultiSelectExtended)}) {
        SCOPED_TRACE(multi);
        Form w({.Caption = "Rows", .Width = 4000, .Height = 3000});
        ListBox list(&w, {120, 120, 3000, 1800}, {.MultiSelect = multi});
        forms::testing::loadForm(w);
        for (const char* row : {" 1   One", " 2   Two", " 3   Three"}) list.AddItem(row);
        int clicks = 0;
        list.Click = [&clicks] { ++clicks; };
        w.Show();
        list.SetFocus();
        forms::testing::pressKeyInWindow(list, 32);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(list.ListIndex(), 0);
        EXPECT_TRUE(list.Selected(0));
        EXPECT_FALSE(list.Selected(1));
    }
}
