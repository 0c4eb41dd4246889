// Clicks made while a folder is read and listed: when the listing takes long, the user aimed
// them at the rows shown before it, so they must never land on the rows the new listing puts
// under the pointer. And whenever a click does reach the listing, the path shown and the rows
// shown are of one folder.
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"

#include "platform/forms/testing/fake_clock.h"
#include "platform/forms/testing/view_input.h"
#include "platform/runtime/clock.h"
#include "tests/hub/shell/hub_window_fixture.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace ft = forms::testing;

namespace {

// A monotonic clock that moves on by `stepMs` at every reading: any work that reads it at its
// start and at its end took at least that long.
class MovingClock : public rt::Clock {
public:
    explicit MovingClock(std::int64_t stepMs) : stepMs_(stepMs) {}
    std::int64_t monotonicMs() override { return now_ += stepMs_; }
    std::int64_t localMs() override { return 0; }

private:
    std::int64_t stepMs_;
    std::int64_t now_ = 0;
};

// The test's timers, but its waits take their time: the events queued meanwhile are run (or
// dropped) as a user's would be.
class WaitingClock : public ft::FakeClock {
public:
    bool skipWait(int) override { return false; }
};

// Notes, at every press that reaches the listing, whether the path box and the rows agree.
class PressWatch : public QObject {
public:
    explicit PressWatch(std::function<bool()> agree) : agree_(std::move(agree)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PressWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    int presses = 0;
    int disagreements = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
            ++presses;
            if (!agree_()) ++disagreements;
        }
        return false;
    }

private:
    std::function<bool()> agree_;
};

class SlowListing : public hub_test::HubWindow {
protected:
    void SetUp() override {
        HubWindow::SetUp();
        // C:\slow\a holds the folder \x at the row where C:\slow shows \a.
        fs::create_directories(driveC + "/slow/a/x");
        fs::create_directories(driveC + "/slow/a/y");
        fs::create_directories(driveC + "/slow/b");
        hub::state().settings.singleClickDirs = 0;
        window().vuefmt(3);
        window().dirBoxGo("C:\\slow");
    }

    // The rows listed are the entries of the folder the path box names.
    bool pathAndRowsAgree() {
        hub::MainWindow& f = window();
        std::vector<std::string> onDisk;
        for (const auto& e : fs::directory_iterator(host(f.lblo.Text())))
            onDisk.push_back((e.is_directory() ? "\\" : "") + e.path().filename().string());
        std::vector<std::string> rows = listingNames(f);
        std::sort(onDisk.begin(), onDisk.end());
        std::sort(rows.begin(), rows.end());
        return rows == onDisk;
    }

    // Double-clicks \a while a second double click on the same point waits in the queue, the
    // listing of \a taking `listingMs`; the folder shown when the queue has run.
    std::string doubleClickTwice(std::int64_t listingMs, PressWatch& watch) {
        selectEntry("\\a");
        MovingClock moving(listingMs);
        WaitingClock waiting;
        rt::setClock(&moving);
        forms::setClock(&waiting);
        ft::queueDoubleClickItem(window().ListView1, 1);
        window().fivedouble(); // the first double click, as the list view hands it on
        ft::settle();
        forms::setClock(&clock);
        rt::setClock(&clock.runtimeClock());
        EXPECT_EQ(watch.disagreements, 0) << "a press reached rows of another folder than the path shown";
        return window().lblo.Text();
    }
};

TEST_F(SlowListing, ClicksQueuedDuringALongListingAreDropped) {
    ASSERT_EQ(listingNames(window()).front(), "\\a");
    PressWatch watch([this] { return pathAndRowsAgree(); });
    // Read in a moment, the second double click is the user's next one: it enters \x.
    EXPECT_EQ(doubleClickTwice(0, watch), "C:\\slow\\a\\x");
    EXPECT_GE(watch.presses, 2);
    window().dirBoxGo("C:\\slow");
    // Read in 400 ms, it was aimed at the rows shown before: it goes nowhere.
    EXPECT_EQ(doubleClickTwice(400, watch), "C:\\slow\\a");
}

} // namespace
