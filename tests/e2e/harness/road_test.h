#pragma once
// Main roads through real windows: a test fixture that starts a private X server (Xvfb, with
// openbox unless asked otherwise; E2E_WINDOW_MANAGER=metacity or xfwm4 picks that one), lays out a fresh
// C: drive with the suite's home linked to the built programs, starts programs from home as
// scripts/run does, and lets the test see and use their windows through `desktop` (real X input
// through XTest). Everything it starts is ended by its id in TearDown; when the test failed, the
// screen's picture and each program's output stay in the test's output folder, whose path is
// printed.
//
// Trying a window by hand, in a test program linked with e2e_harness:
//
//   class Try : public e2e::RoadTest {};
//   TEST_F(Try, Launcher) {
//       const pid_t q = start("quellion", {"C:\\in\\a.zip"});
//       const e2e::Window w = window(q, "Quellion");   // its client area in screen pixels
//       desktop.click(w, e2e::px(1000), e2e::px(800)); // a form's twips as pixels (add the
//                                                       // menu bar's height where it has one)
//       shot("after-click");                            // <output>/after-click.png
//   }
//
// and look at the pictures with any image viewer (E2E_KEEP_OUTPUT=1 keeps them after a pass).
#include "tests/e2e/harness/desktop.h"
#include "tests/e2e/harness/wait_until.h"
#include "tests/e2e/harness/x_display.h"
#include "tests/support/suite_test.h"

#include <sys/types.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

class RoadTest : public suite_test::SuiteTest {
protected:
    explicit RoadTest(bool windowManager = true, ScreenSize screen = {})
        : windowManager_(windowManager), screen_(screen) {}
    void SetUp() override;
    void TearDown() override;

    // Starts a built program ("quellion", "torvane", ...; or any program by its absolute path) with
    // its arguments on this test's display, with QT_QPA_PLATFORM=xcb. Its output goes to
    // <output>/<program>-<n>.log (the n-th start). The decoder program, the game and the player
    // start in home, the others at the root of the C: drive. `env` adds to (or, with nullopt,
    // removes from) the program's environment.
    pid_t start(const std::string& program, const std::vector<std::string>& arguments = {},
                const std::map<std::string, std::optional<std::string>>& env = {});
    // The same started in the host folder `folder`, as a user starts it from a folder of theirs.
    pid_t startIn(const std::string& folder, const std::string& program,
                  const std::vector<std::string>& arguments = {},
                  const std::map<std::string, std::optional<std::string>>& env = {});
    // The program's output so far.
    std::string outputOf(pid_t pid) const;
    // Waits for the program to end by itself; its exit code, or nullopt when it did not end.
    std::optional<int> waitExit(pid_t pid, std::chrono::milliseconds deadline = kPatience);

    // Waits for a window of the program whose title holds `title` to come to rest (framed by the
    // window manager when one runs, its place and size held for kSettling); fails the test when
    // none came. Input through `desktop` reads the window's place again as it is sent.
    Window window(pid_t pid, const std::string& title);
    // The same for the window `pick` chooses among those the program shows; `what` names it in
    // the failure.
    Window window(pid_t pid, const Desktop::WindowPick& pick, const std::string& what);
    // The window where it stays: a window shown before the window manager framed it is placed
    // again by its program once the frame is known, which on a loaded machine can come a second
    // or more after it showed. Its place is taken once it has held for kPlacing.
    Window placed(const Window& w);
    // Puts the pointer on the window and, under a window manager, waits (bounded) until the
    // window holds the keyboard: keys go to the window under the pointer without one, and with one
    // to where it has put the keyboard, which a new window takes a moment to get.
    void giveKeyboard(const Window& w);
    // Answers a message box: waits for a dialog of the process whose title holds `title` and
    // presses `chord` in it ("Return" for its default button, "Escape", "alt+n"...). False when
    // none came.
    bool answer(pid_t pid, const std::string& title, const std::string& chord);

    // Saves the screen as <output>/<name>.png and returns its path.
    std::string shot(const std::string& name);

    Desktop desktop{nullptr};
    std::string homeHost; // host folder of C:\Program Files\Torvane 2009\system
    std::string output;   // this test's output folder

private:
    bool windowManager_;
    ScreenSize screen_;
    std::unique_ptr<XDisplay> display_;
    std::vector<std::pair<pid_t, std::string>> started_; // pid, output file
};

} // namespace e2e
