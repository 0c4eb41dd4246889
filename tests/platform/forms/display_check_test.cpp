// A program with nowhere to show its windows says so in one line of its own and ends with 1.
#include "platform/forms/display_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DisplayCheck, NoDisplayIsSaidOnlyWhereTheChosenPlatformNeedsOne) {
    const struct {
        const char* display;
        const char* wayland;
        const char* platform;
        bool refused;
    } cases[] = {
        {"", "", "", true},
        {":0", "", "", false},
        {"", "wayland-0", "", false}, // the toolkit may take the Wayland session
        {"", "wayland-0", "xcb", true},
        {"", "wayland-0", "xcb:nograb", true},
        {"", "wayland-0", "wayland", false},
        {"", "", "wayland;xcb", true},
        {":99", "", "xcb", false},
        {"", "", "offscreen", false}, // the tests' platform
        {"", "", "minimal", false},
        {"", "", "vnc:size=800x600", false},
    };
    for (const auto& c : cases) {
        const std::string message = forms::noDisplayMessage("melvox", {c.display, c.wayland, c.platform});
        EXPECT_EQ(!message.empty(), c.refused) << "DISPLAY=" << c.display << " WAYLAND_DISPLAY=" << c.wayland
                                               << " QT_QPA_PLATFORM=" << c.platform;
    }
}

TEST(DisplayCheck, TheLineNamesTheProgramAndHowToGiveADisplay) {
    const std::string message = forms::noDisplayMessage("hexaro", {});
    EXPECT_EQ(message.rfind("hexaro: there is no X display", 0), 0u) << message;
    EXPECT_NE(message.find("DISPLAY=:0 hexaro"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

using DisplayCheckDeathTest = testing::Test;

TEST_F(DisplayCheckDeathTest, EndsWithOneBeforeAnythingElse) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("QT_QPA_PLATFORM");
    EXPECT_EXIT(forms::endUnlessDisplay("/x/Program Files/system/quellion.exe"), testing::ExitedWithCode(1),
                "^quellion: there is no X display");
}

} // namespace
