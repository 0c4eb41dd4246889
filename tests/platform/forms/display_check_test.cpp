// A program with nowhere to show its windows says so in one line of its own and ends with 1.
#include "platform/forms/display_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each row feeds one made-up environment to noDisplayMessage and checks two things: whether a
// message comes back at all, and whether it gives the expected reason. The session running the
// tests therefore does not decide the outcome.
TEST(DisplayCheck, NoDisplayIsSaidOnlyWhereTheChosenPlatformNeedsOne) {
    const struct {
        const char* display;
        const char* wayland;
        // May carry options after a colon or several names split by semicolons: xcb:nograb is
        // refused just as xcb is, and wayland;xcb is refused when neither display is given.
        const char* platform;
        // Counts only where a display is named: the first row is refused although this is true.
        bool xAnswers;
        bool waylandAnswers;
        bool refused;
        const char* why;
    } cases[] = {
        {"", "", "", true, true, true, "(DISPLAY is not set)"},
        {":0", "", "", true, true, false, ""},
        {"", "wayland-0", "", true, true, false, ""}, // the toolkit may take the Wayland session
        {"", "wayland-0", "xcb", true, true, true, "(DISPLAY is not set)"},
        {"", "wayland-0", "xcb:nograb", true, true, true, "(DISPLAY is not set)"},
        {"", "wayland-0", "wayland", true, true, false, ""},
        {"", "", "wayland;xcb", true, true, true, "(DISPLAY is not set)"},
        {":99", "", "xcb", true, true, false, ""},
        {"", "", "offscreen", true, true, false, ""}, // the tests' platform
        {"", "", "minimal", true, true, false, ""},
        {"", "", "vnc:size=800x600", true, true, false, ""},
        // A stale DISPLAY, one a Wayland session that answers stands in for, a dead compositor.
        {":99", "", "", false, true, true, "(DISPLAY=:99 names no X server that answers)"},
        {":99", "", "xcb", false, true, true, "(DISPLAY=:99 names no X server that answers)"},
        {":99", "wayland-0", "", false, true, false, ""},
        {":99", "wayland-0", "xcb", false, true, true, "(DISPLAY=:99 names no X server that answers)"},
        {"", "wayland-9", "", true, false, true, "WAYLAND_DISPLAY=wayland-9 names no Wayland session"},
        {"", "", "offscreen", false, false, false, ""},
    };
    // A variable that is set but empty gets its own wording. The rows below leave displaySet out,
    // so their empty display reads as not set.
    forms::DisplayEnvironment empty{};
    empty.displaySet = true;
    EXPECT_NE(forms::noDisplayMessage("melvox", empty).find("(DISPLAY is empty)"), std::string::npos);
    for (const auto& c : cases) {
        forms::DisplayEnvironment environment{c.display, c.wayland, c.platform, c.xAnswers, c.waylandAnswers};
        const std::string message = forms::noDisplayMessage("melvox", environment);
        // An empty message means the program may start, so refused is compared with there being
        // any text.
        EXPECT_EQ(!message.empty(), c.refused) << "DISPLAY=" << c.display << " WAYLAND_DISPLAY=" << c.wayland
                                               << " QT_QPA_PLATFORM=" << c.platform;
        EXPECT_NE(message.find(c.why), std::string::npos) << message;
    }
}

TEST(DisplayCheck, TheLineNamesTheProgramAndHowToGiveADisplay) {
    const std::string message = forms::noDisplayMessage("hexaro", {});
    // rfind from position 0 can match only at the start, so the program's name has to open the
    // line.
    EXPECT_EQ(message.rfind("hexaro: there is no X display", 0), 0u) << message;
    EXPECT_NE(message.find("DISPLAY=:0 hexaro"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

using DisplayCheckDeathTest = testing::Test;

TEST_F(DisplayCheckDeathTest, EndsWithOneBeforeAnythingElse) {
    // This style runs the test again from its top in a fresh process, so the variables are cleared
    // there too before the call.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("QT_QPA_PLATFORM");
    // The name is the path's last part without .exe, and the pattern is matched against the
    // child's stderr. Returning from the call, or ending with another code, fails the test.
    EXPECT_EXIT(forms::endUnlessDisplay("/x/Program Files/system/quellion.exe"), testing::ExitedWithCode(1),
                "^quellion: there is no X display");
}

} // namespace
