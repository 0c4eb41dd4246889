// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// Timers on the test clock: intervals, stopping, and a splash whose tick hands over to the
// main window and unloads its own form.
#include "platform/forms/testing/forms_test.h"
#include "platform/runtime/clock.h"

#include <QTimer>

using namespace forms;
using forms::testing::FormsTest;

namespace {

class MainWindow : public Form {
public:
    MainWindow() : Form({.Caption = "main"}) {}
};
FormRef<MainWindow> mainWindow;

class Splash : public Form {
public:
    Splash() : Form({.BorderStyle = vbBSNone})
    {
        on(Timer1.Tick, &Splash::Timer1_Timer);
        on(Timer2.Tick, &Splash::Timer2_Timer);
    }
    Timer Timer1{this, {.Interval = 5000}};
    Timer Timer2{this, {.Interval = 100, .Enabled = false}};
    int ticks2 = 0;
    void Timer1_Timer()
    {
        Timer1.Enabled(false);
        mainWindow->Caption("Torvane 2009");
        mainWindow->Show();
        forms::Unload(*this);
    }
    void Timer2_Timer() { ++ticks2; }
};
FormRef<Splash> splash;

// A window with one button that counts its clicks.
class Pad : public Form {
public:
    Pad() : Form({.Caption = "pad", .Width = 3000, .Height = 2000}) { on(Command1.Click, &Pad::Command1_Click); }
    CommandButton Command1{this, {120, 120, 1200, 375}, {.Caption = "Press"}};
    int clicks = 0;
    void Command1_Click() { ++clicks; }
};
FormRef<Pad> padForm;

class Timers : public FormsTest {};

} // namespace

TEST_F(Timers, TicksComeEveryIntervalWhileEnabled)
{
    Splash& s = *splash;
    s.Timer2.Enabled(true);
    clock.advance(350);
    EXPECT_EQ(s.ticks2, 3);
    EXPECT_EQ(rt::clock().monotonicMs(), 350) << "the runtime's clock moved with the timers";
    clock.advance(40);
    s.Timer2.Enabled(true); // already running: the interval goes on
    clock.advance(10);
    EXPECT_EQ(s.ticks2, 4);
    s.Timer2.Interval(100); // the same interval: nothing changes either
    s.Timer2.Enabled(false);
    clock.advance(1000);
    EXPECT_EQ(s.ticks2, 4);
    s.Timer2.Interval(0); // an interval of 0 never ticks, even enabled
    s.Timer2.Enabled(true);
    clock.advance(1000);
    EXPECT_EQ(s.ticks2, 4);
}

TEST_F(Timers, TheSplashHandsOverAfterFiveSecondsAndIsGone)
{
    splash->Show();
    clock.advance(4999);
    EXPECT_FALSE(mainWindow.isLoaded());
    clock.advance(1);
    ASSERT_TRUE(mainWindow.isLoaded());
    EXPECT_TRUE(mainWindow->Visible());
    EXPECT_EQ(mainWindow->Caption(), "Torvane 2009");
    EXPECT_FALSE(splash.isLoaded());
    forms::testing::settle();
    EXPECT_EQ(clock.runningTimers(), 0) << "the unloaded splash's timers stopped";
    clock.advance(10000);
    EXPECT_FALSE(splash.isLoaded());
}

TEST_F(Timers, WaitOnTheTestClockMovesItOnAndFiresDueTimers)
{
    Splash& s = *splash;
    s.Timer2.Enabled(true);
    Wait(250, WaitMode::HoldInput);
    EXPECT_EQ(rt::clock().monotonicMs(), 250);
    EXPECT_EQ(s.ticks2, 2);
    Wait(0, WaitMode::LetEventsRun);
    EXPECT_EQ(rt::clock().monotonicMs(), 250);
}

TEST_F(Timers, RealWaitLastsItsLengthWhileTimersRunAndHoldsClicksUntilItEnds)
{
    forms::setClock(nullptr);
    rt::setClock(nullptr);
    Pad& pad = *padForm;
    pad.Show();
    forms::testing::settle();
    for (WaitMode mode : {WaitMode::HoldInput, WaitMode::LetEventsRun, WaitMode::DropInput}) {
        SCOPED_TRACE(mode == WaitMode::HoldInput     ? "holding input"
                     : mode == WaitMode::DropInput   ? "dropping input"
                                                     : "letting events run");
        pad.clicks = 0;
        bool timerRan = false;
        // A timer and a user's click, both due while the wait runs.
        QTimer::singleShot(0, [&] {
            timerRan = true;
            forms::testing::queueClick(pad.Command1);
        });
        const auto start = rt::clock().monotonicMs();
        Wait(40, mode);
        EXPECT_GE(rt::clock().monotonicMs() - start, 40);
        EXPECT_TRUE(timerRan);
        const int clicksDuringWait = pad.clicks;
        forms::testing::settle(); // the program's event loop turns again
        EXPECT_EQ(clicksDuringWait, mode == WaitMode::LetEventsRun ? 1 : 0);
        EXPECT_EQ(pad.clicks, mode == WaitMode::DropInput ? 0 : 1)
            << "the click arrives once, after a held wait too, and never after a dropping one";
    }
}
