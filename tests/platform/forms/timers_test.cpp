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

TEST_F(Timers, RealWaitLastsItsLengthWhileTimersAndPaintsRun)
{
    forms::setClock(nullptr);
    rt::setClock(nullptr);
    for (WaitMode mode : {WaitMode::HoldInput, WaitMode::LetEventsRun}) {
        bool timerRan = false;
        QTimer::singleShot(0, [&] { timerRan = true; });
        const auto start = rt::clock().monotonicMs();
        Wait(40, mode);
        EXPECT_GE(rt::clock().monotonicMs() - start, 40);
        EXPECT_TRUE(timerRan);
    }
}
