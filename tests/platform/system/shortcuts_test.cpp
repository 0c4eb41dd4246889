/*
 * Creates desktop launchers through fCreateShellLink and checks the text that reaches the disk.
 * The folder argument is resolved against the start menu's programs folder, so one test climbs out
 * of it to the Desktop and the other stays beneath it. A last check calls desktopLauncherText
 * directly and needs no files.
 */
#include "platform/system/drives.h"
#include "platform/system/shortcuts.h"
#include "platform/system/windows_info.h"
#include "tests/support/suite_test.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class ShortcutsTest : public suite_test::SuiteTest {};

TEST_F(ShortcutsTest, DesktopShortcutLandsOnTheRealDesktop) {
    writeFile(driveC + "/Program Files/Torvane 2009/system/quellion.exe", "");
    fs::permissions(driveC + "/Program Files/Torvane 2009/system/quellion.exe", fs::perms::owner_all);
    ASSERT_TRUE(sys::fCreateShellLink("..\\..\\Desktop", "Quellion Pro",
                                      "C:\\Program Files\\Torvane 2009\\system\\quellion.exe", ""));

    std::string launcher = home + "/Desktop/Quellion Pro.desktop";
    ASSERT_TRUE(fs::exists(launcher));
    std::string text = readFile(launcher);
    // The launcher holds a host path in normal form, so driveC is normalised before comparing.
    std::string program =
        fs::path(driveC).lexically_normal().string() + "/Program Files/Torvane 2009/system/quellion.exe";
    EXPECT_NE(text.find("[Desktop Entry]\nType=Application\n"), std::string::npos);
    EXPECT_NE(text.find("\nName=Quellion Pro\n"), std::string::npos);
    EXPECT_NE(text.find("\nExec=\"" + program + "\"\n"), std::string::npos) << text;
    EXPECT_TRUE((fs::status(launcher).permissions() & fs::perms::owner_exec) != fs::perms::none);
    // The profile's Desktop is the same folder.
    EXPECT_TRUE(fs::exists(sys::toHostPath(sys::profileRoot() + "\\Desktop\\Quellion Pro.desktop")));
}

TEST_F(ShortcutsTest, StartMenuShortcutWithAnEscapedArgument) {
    // Blanks, quotes, a dollar sign, backticks, a percent sign and a backslash each need care in
    // an Exec line. The single backslash in e\f ends as four: quoting makes it two, and the
    // value's own escaping doubles those.
    ASSERT_TRUE(sys::fCreateShellLink("Torvane 2009", "Hexaro 4D", "C:\\Games\\hexaro.exe",
                                      "a \"b\" $c `d` 100% e\\f"));
    std::string launcher = sys::toHostPath(sys::startMenuProgramsDir() + "\\Torvane 2009\\Hexaro 4D.desktop");
    std::string text = readFile(launcher);
    std::string program = fs::path(driveC).lexically_normal().string() + "/Games/hexaro.exe";
    // Quoted for the Exec line, then each backslash doubled for the value.
    EXPECT_NE(
        text.find("\nExec=\"" + program + "\" \"a \\\\\"b\\\\\" \\\\$c \\\\`d\\\\` 100%% e\\\\\\\\f\"\n"),
        std::string::npos)
        << text;
}

TEST(DesktopLauncher, TextOfALauncher) {
    // Path is the program's folder, /opt/x y, and stays unquoted although Exec quotes the same
    // blank.
    EXPECT_EQ(sys::desktopLauncherText("A", "/opt/x y/prog", "arg"),
              "[Desktop Entry]\nType=Application\nVersion=1.0\nName=A\nExec=\"/opt/x y/prog\" \"arg\"\n"
              "Path=/opt/x y\nTerminal=false\n");
}

} // namespace
