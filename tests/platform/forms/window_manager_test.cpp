// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// Windows under a window manager: a form's state follows what the window manager did to its
// window, secondary windows are tied to the window that opened them, windows are placed by their
// frame inside the work area, and Enter presses the focused button.
#include "platform/forms/internal/qt.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/forms/program_windows.h"
#include "platform/forms/screen_place.h"
#include "platform/forms/testing/picture_files.h"
#include "platform/forms/window_placement.h"

#include <QIcon>
#include <QMenuBar>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>

using namespace forms;
using forms::testing::FormsTest;

namespace {

class Plain : public Form {
public:
    explicit Plain(FormProps p = {.Caption = "Plain", .Width = 3000, .Height = 2000}) : Form(p)
    {
        on(Unload, &Plain::Form_Unload);
        on(Ok.Click, &Plain::Ok_Click);
        on(Other.Click, &Plain::Other_Click);
    }
    CommandButton Ok{this, {120, 120, 1200, 375}, {.Caption = "OK", .Default = true}};
    CommandButton Other{this, {1500, 120, 1200, 375}, {.Caption = "Other"}};
    std::vector<std::string> log;
    std::function<void()> onUnload;
    void Form_Unload(int&) { if (onUnload) onUnload(); }
    void Ok_Click() { log.push_back("ok"); }
    void Other_Click() { log.push_back("other"); }
};

QWidget& windowOf(Form& f) { return *detail::Access::peer(f)->widget->window(); }
QWindow* handleOf(Form& f) { return windowOf(f).windowHandle(); }
QWindow* ownerOf(Form& f) { return handleOf(f) ? handleOf(f)->transientParent() : nullptr; }

class WindowManager : public FormsTest {
protected:
    void TearDown() override
    {
        detail::setWorkAreaForTests({});
        FormsTest::TearDown();
    }
    FormRef<Plain> main, second, third;
};

} // namespace

TEST_F(WindowManager, TheStateFollowsTheWindowSoAHiddenFormComesBackAsTheUserLeftIt)
{
    Plain& w = *main;
    w.Show();
    w.WindowState(vbMinimized);
    ASSERT_EQ(w.WindowState(), vbMinimized);
    // The user restores it from the task bar: the window manager changes the window itself.
    windowOf(w).setWindowState(Qt::WindowNoState);
    EXPECT_EQ(w.WindowState(), vbNormal);
    // A prompt hides it and shows it again afterwards.
    w.Hide();
    w.Show();
    EXPECT_FALSE(windowOf(w).windowState() & Qt::WindowMinimized);
    EXPECT_EQ(w.WindowState(), vbNormal);
    windowOf(w).setWindowState(Qt::WindowMaximized);
    EXPECT_EQ(w.WindowState(), vbMaximized);
}

// A window with a fixed border tells the window manager its size is fixed (minimum and maximum
// alike), at its size after any later move; a sizable one leaves the size free.
TEST_F(WindowManager, FixedBordersGiveFixedSizeHints)
{
    for (int border : {vbFixedSingle, vbFixedDialog, vbFixedToolWindow, vbSizable}) {
        SCOPED_TRACE(border);
        Plain w({.Caption = "Fixed", .Width = 3000, .Height = 2000, .BorderStyle = border});
        w.Show();
        w.Move(kKeep, kKeep, 3600, 2400);
        const QWidget& window = windowOf(w);
        const bool fixed = border != vbSizable;
        EXPECT_EQ(window.minimumSize() == window.maximumSize(), fixed);
        if (fixed) {
            EXPECT_EQ(window.maximumSize(), window.size());
        }
        w.Hide();
    }
}

TEST_F(WindowManager, AModalFormIsTiedToTheWindowItWasOpenedFromAndCannotBeMinimisedApart)
{
    Plain& w = *main;
    w.Show();
    Plain& dialog = *second;
    forms::testing::post([&] {
        EXPECT_EQ(ownerOf(dialog), handleOf(w));
        EXPECT_FALSE(windowOf(dialog).windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_EQ(windowOf(dialog).windowType(), Qt::Dialog);
        dialog.Hide();
    });
    dialog.Show(vbModal);
    // Shown again without an owner, as a window of its own.
    dialog.Show();
    EXPECT_EQ(ownerOf(dialog), nullptr);
    EXPECT_EQ(windowOf(dialog).windowType(), Qt::Window);
    EXPECT_TRUE(windowOf(dialog).windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(WindowManager, AModelessFormIsTiedToTheOwnerGivenWhileThatOwnerIsThere)
{
    Plain& w = *main;
    w.Show();
    Plain& about = *second;
    about.Show(vbModeless, Screen::ActiveForm());
    EXPECT_EQ(ownerOf(about), handleOf(w));
    EXPECT_TRUE(windowOf(about).windowFlags() & Qt::WindowMinimizeButtonHint) << "modeless: minimised on its own";
    // The owner goes: the window stays, tied to nothing.
    ASSERT_TRUE(main.unload());
    EXPECT_EQ(ownerOf(about), nullptr);
    EXPECT_TRUE(about.Visible());
}

TEST_F(WindowManager, NoWindowIsTiedToAHiddenOrClosingFormOrToItsOwnSecondaryWindow)
{
    Plain& w = *main;
    w.Show();
    Plain& prompt = *second;
    // The hub hides its main window while its prompt is up: the prompt stands alone.
    w.Hide();
    prompt.Show(vbModeless, &w);
    EXPECT_EQ(ownerOf(prompt), nullptr);
    // Closing the prompt brings the main window back from the prompt's Unload.
    prompt.onUnload = [&] { w.Show(vbModeless, &prompt); };
    ASSERT_TRUE(second.unload());
    EXPECT_EQ(ownerOf(w), nullptr);
    // A window never owns the window it is tied to.
    Plain& tool = *third;
    tool.Show(vbModeless, &w);
    ASSERT_EQ(ownerOf(tool), handleOf(w));
    w.Hide();
    w.Show(vbModeless, &tool);
    EXPECT_EQ(ownerOf(w), nullptr);
}

TEST_F(WindowManager, TheFrameIsFittedIntoTheWorkArea)
{
    struct Case {
        PixelBox asked;
        FrameMargins margins;
        PixelBox frame;
    };
    const PixelBox area{0, 0, 1280, 994}; // a 1024-pixel screen less a 30-pixel panel at the bottom
    const Case cases[] = {
        {{100, 100, 400, 300}, {4, 22, 4, 4}, {100, 100, 408, 326}},      // inside: as asked
        {{0, 0, 1280, 1042}, {4, 22, 4, 4}, {0, 0, 1280, 994}},           // taller than the screen: fitted
        {{0, -3, 800, 600}, {4, 22, 4, 4}, {0, 0, 808, 626}},             // above the screen: moved down
        {{1000, 900, 400, 300}, {0, 0, 0, 0}, {880, 694, 400, 300}},      // past the right and the panel
        {{-50, 10, 2000, 200}, {1, 1, 1, 1}, {0, 10, 1280, 202}},         // wider and left of the screen
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placeFrame(c.asked, c.margins, area), c.frame) << c.asked.x << "," << c.asked.y;
    }
    EXPECT_EQ(placeFrame({-5, -5, 10, 10}, {}, {}), (PixelBox{-5, -5, 10, 10})) << "no work area known";
    EXPECT_EQ(clientOf({0, 0, 1280, 994}, {4, 22, 4, 4}), (PixelBox{4, 22, 1272, 968}));
}

TEST_F(WindowManager, AFormLargerThanTheWorkAreaIsFittedAndKeptInside)
{
    detail::setWorkAreaForTests({0, 20, 640, 440});
    Plain& w = *main;
    w.Move(0, 0, 1280 * kTwipsPerPixel, 1042 * kTwipsPerPixel);
    w.Show();
    forms::testing::settle(); // placed again once its frame is known
    // The frame, as the window system reports it, fills the work area; the form's place is its frame's.
    EXPECT_EQ(windowOf(w).frameGeometry(), QRect(0, 20, 640, 440));
    EXPECT_EQ(w.Left(), 0);
    EXPECT_EQ(w.Top(), 20 * kTwipsPerPixel);
    EXPECT_EQ(forms::twipsToPixels(w.Width()), windowOf(w).width());
    EXPECT_EQ(forms::twipsToPixels(w.Height()), windowOf(w).height());
    // Placed in the middle it keeps the exact twips it was given.
    w.Move(1507, 3001, 1500, 1500);
    EXPECT_EQ(w.Left(), 1507);
    EXPECT_EQ(w.Top(), 3001);
    EXPECT_EQ(w.Width(), 1500);
}

TEST_F(WindowManager, AFormThatTakesTheWorkAreaLaysOutTheMenuBarItGains)
{
    detail::setWorkAreaForTests({0, 0, 640, 440});
    Plain& w = *main;
    w.Move(0, 0, 1280 * kTwipsPerPixel, 1024 * kTwipsPerPixel);
    w.Show();
    forms::testing::settle();
    const QSize fitted = windowOf(w).size();
    Menu file(&w, {.Caption = "File"}); // the menus of a child that opens later
    forms::testing::settle();
    const QMenuBar* bar = windowOf(w).findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(windowOf(w).size(), fitted);
    EXPECT_EQ(bar->geometry(), QRect(0, 0, fitted.width(), bar->sizeHint().height()));
    // The client area lies under the bar, not beneath it.
    const QWidget& ok = *detail::Access::peer(w.Ok)->widget;
    EXPECT_EQ(ok.mapTo(&windowOf(w), QPoint(0, 0)).y(), bar->height() + 120 / kTwipsPerPixel);
    EXPECT_EQ(forms::twipsToPixels(w.Height()), fitted.height() - bar->height());
}

// A later copy of the program shows a window a step down and right of the first copy's, judged by
// the whole frame with its menu bar: where only the client area would still fit a step lower, the
// window goes a step up and left, not a few pixels down as the work area pulls its frame back.
TEST_F(WindowManager, ALaterCopyStepsAsideByItsWholeFrame)
{
    detail::setWorkAreaForTests({0, 0, twipsToPixels(Screen::Width()), twipsToPixels(Screen::Height())});
    const struct Reset {
        ~Reset() { detail::setCopyForTests(-1); }
    } reset;
    const auto shownAt = [](int copy, int top) {
        detail::setCopyForTests(copy);
        Plain w;
        Menu file(&w, {.Caption = "&File"});
        w.Move(3000, top);
        w.Show();
        const ScreenPlace at{w.Left(), w.Top()};
        w.Hide();
        return at;
    };
    const int lowest = shownAt(0, Screen::Height()).Top; // the frame's foot on the screen's
    const int step = 32 * kTwipsPerPixel;
    const int nearFoot = lowest - 20 * kTwipsPerPixel; // room below for the client, not the bar too
    const struct {
        int copy, top;
        ScreenPlace at;
    } cases[] = {
        {0, nearFoot, {3000, nearFoot}},
        {1, nearFoot, {3000 - step, nearFoot - step}},
        {1, lowest - 2 * step, {3000 + step, lowest - step}},
        {2, 0, {3000 + 2 * step, 2 * step}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownAt(c.copy, c.top), c.at) << "copy " << c.copy << " at " << c.top;
}

TEST_F(WindowManager, EnterPressesTheFocusedButtonAndOtherwiseTheDefaultOne)
{
    Plain& w = *main;
    w.Show();
    w.Other.SetFocus();
    forms::testing::pressKey(w.Other, 13);
    w.Ok.SetFocus();
    forms::testing::pressKey(w.Ok, 13);
    EXPECT_EQ(w.log, (std::vector<std::string>{"other", "ok"}));
}

TEST_F(WindowManager, TheProgramsIconIsEveryWindowsIcon)
{
    EXPECT_TRUE(windowOf(*main).windowIcon().isNull());
    App::Icon(LoadPictureFromBytes(forms::testing::jpegFile(16, 16, [](int, int) { return 0xFF0000u; })));
    EXPECT_FALSE(windowOf(*main).windowIcon().isNull());
    EXPECT_FALSE(windowOf(*second).windowIcon().isNull());
    App::Icon(Picture()); // an empty picture leaves the icon as it was
    EXPECT_FALSE(windowOf(*main).windowIcon().isNull());
    QApplication::setWindowIcon(QIcon());
}

// A window the work area cut keeps every shown control within reach: scroll bars over the room
// its controls take, as far as the size it asked. Controls put away beyond that size make no
// room; a window that got its size shows no bars.
TEST_F(WindowManager, AWindowTheWorkAreaCutScrollsToEveryControl)
{
    detail::setWorkAreaForTests({0, 0, 400, 300});
    Plain& w = *main;
    CommandButton corner{&w, {500 * 15, 380 * 15, 1200, 375}, {.Caption = "Corner"}};
    CommandButton putAway{&w, {20000, 20000, 1200, 375}, {.Caption = "Away"}};
    w.Move(0, 0, 600 * 15, 450 * 15);
    w.Show();
    EXPECT_LE(windowOf(w).width(), 400);
    EXPECT_FALSE(forms::testing::inView(corner));
    EXPECT_TRUE(forms::testing::inView(w.Ok));
    ASSERT_TRUE(forms::testing::scrollToShow(corner));
    EXPECT_FALSE(forms::testing::scrollToShow(putAway)) << "no room is made for what lies beyond";

    detail::setWorkAreaForTests({0, 0, 1200, 900});
    w.Move(0, 0, 600 * 15, 450 * 15);
    EXPECT_TRUE(forms::testing::inView(corner));
    EXPECT_TRUE(windowOf(w).findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly).empty() ||
                std::ranges::all_of(windowOf(w).findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly),
                                    [](QScrollBar* b) { return b->isHidden(); }));
}

// A form whose Resize fits its controls to the window the work area cut (as its lists follow its
// height) scrolls only where they still need it: here not at all. It is shown after another
// window, whose frame the window system then knows: the form is placed again at the size it has,
// and the Resize that runs for that sees that size, not the one asked.
TEST_F(WindowManager, AFormThatFitsItsControlsToACutWindowShowsNoBars)
{
    detail::setWorkAreaForTests({0, 0, 400, 300});
    second->Show();
    forms::testing::settle();
    Plain& w = *main;
    CommandButton wide{&w, {0, 600, 590 * 15, 375}, {.Caption = "Wide"}};
    w.Resize = [&] { wide.Width(std::min(590 * 15, w.Width() - 120)); };
    w.Move(0, 0, 600 * 15, 200 * 15); // as high as the work area allows, too wide for it
    w.Show();
    forms::testing::settle();
    EXPECT_LE(windowOf(w).width(), 400);
    EXPECT_EQ(w.Width(), pixelsToTwips(windowOf(w).width()));
    EXPECT_TRUE(forms::testing::inView(wide));
    EXPECT_TRUE(std::ranges::all_of(windowOf(w).findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly),
                                    [](QScrollBar* b) { return b->isHidden(); }));
}

namespace {

class FixedPlain : public Plain {
public:
    FixedPlain() : Plain({.Caption = "Fixed", .Width = 3000, .Height = 2000, .BorderStyle = vbFixedSingle}) {}
};

} // namespace

// A window manager may maximise a window as it shows (one whose frame, guessed before it was
// framed, left the work area). A window of fixed size cannot take the work area's size: it comes
// back to its own, shown normally.
TEST_F(WindowManager, AFixedWindowMaximisedAsItShowsComesBackToItsSize)
{
    FormRef<FixedPlain> fixed;
    fixed->Show();
    forms::testing::settle();
    const QSize size = windowOf(*fixed).size();
    windowOf(*fixed).setWindowState(Qt::WindowMaximized);
    forms::testing::settle();
    EXPECT_FALSE(windowOf(*fixed).windowState() & Qt::WindowMaximized);
    EXPECT_EQ(windowOf(*fixed).size(), size);
    EXPECT_EQ(fixed->WindowState(), vbNormal);
}
