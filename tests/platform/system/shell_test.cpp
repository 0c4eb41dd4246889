#include "platform/system/command_line.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/host_names.h"
#include "platform/system/registry.h"
#include "platform/system/shell.h"
#include "platform/system/shell_open.h"
#include "platform/system/windows_tools.h"
#include "tests/support/suite_test.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

struct ProbeRecord {
    std::string workFolder;
    std::vector<std::string> arguments;
};

class ShellTest : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        record = scratch + "/probe.out";
        setenv("SHELL_PROBE_OUT", record.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SHELL_PROBE_OUT");
        SuiteTest::TearDown();
    }

    // Places the probe program on the C: drive at the host path below the drive.
    void placeProbe(const std::string& relativeHostPath) {
        fs::path at = fs::path(driveC) / relativeHostPath;
        fs::create_directories(at.parent_path());
        fs::create_symlink(SHELL_PROBE_PATH, at);
    }

    // Waits for the probe's record; nullopt when it never came.
    std::optional<ProbeRecord> waitForProbe() {
        for (int i = 0; i < 500 && !fs::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!fs::exists(record)) return std::nullopt;
        std::string bytes = readFile(record);
        fs::remove(record);
        ProbeRecord r;
        size_t start = 0;
        bool first = true;
        for (size_t nul = bytes.find('\0'); nul != std::string::npos; nul = bytes.find('\0', start)) {
            std::string field = bytes.substr(start, nul - start);
            if (first)
                r.workFolder = field;
            else
                r.arguments.push_back(field);
            first = false;
            start = nul + 1;
        }
        return r;
    }

    std::string record;
};

TEST(CommandLine, SplitsLongestProgramFirst) {
    auto splits = sys::commandSplits("C:\\a b\\p.exe x y");
    ASSERT_EQ(splits.size(), 4u);
    EXPECT_EQ(splits[0].program, "C:\\a b\\p.exe x y");
    EXPECT_EQ(splits[0].argument, "");
    EXPECT_EQ(splits[1].program, "C:\\a b\\p.exe x");
    EXPECT_EQ(splits[1].argument, "y");
    EXPECT_EQ(splits[3].program, "C:\\a");
    EXPECT_EQ(splits[3].argument, "b\\p.exe x y");

    auto quoted = sys::commandSplits("\"C:\\a b\\p.exe\" \"%1\"");
    ASSERT_EQ(quoted.size(), 1u);
    EXPECT_EQ(quoted[0].program, "C:\\a b\\p.exe");
    EXPECT_EQ(quoted[0].argument, "\"%1\"");

    EXPECT_EQ(sys::unquoteArgument("\"C:\\x y.txt\""), "C:\\x y.txt");
    EXPECT_EQ(sys::unquoteArgument("\"a\" \"b\""), "\"a\" \"b\"");
    EXPECT_EQ(sys::splitQuotedArguments("\"%1\" /x \"a b\" \"\""),
              (std::vector<std::string>{"%1", "/x", "a b", ""}));
}

TEST_F(ShellTest, ArgumentFullOfShellCharactersArrivesWhole) {
    placeProbe("My Tools/probe dir/probe.exe");
    fs::create_directories(driveC + "/work");
    ASSERT_TRUE(sys::ChDrive("C"));
    ASSERT_TRUE(sys::ChDir("C:\\work"));
    const std::string nasty = "C:\\odd dir\\a b 'c' \"d\" ;e $HOME `id` |f &g >h *.txt";
    long task = sys::Shell("C:\\My Tools\\probe dir\\probe.exe " + nasty);
    EXPECT_NE(task, 0);
    auto r = waitForProbe();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->arguments, std::vector<std::string>{nasty});
    EXPECT_EQ(fs::canonical(r->workFolder), fs::canonical(driveC + "/work"));
    EXPECT_FALSE(fs::exists(driveC + "/work/h"));
}

TEST_F(ShellTest, ProgramPathRulesAndWorkingDirectory) {
    placeProbe("Program Files/Torvane 2009/system/probe.exe");
    fs::create_directories(scratch + "/elsewhere");
    fs::create_directories(driveC + "/docs");

    // Bare name, no argument: found as name.exe in the suite's home; runs in the current directory.
    ASSERT_TRUE(sys::ChDrive("C"));
    ASSERT_TRUE(sys::ChDir("C:\\docs"));
    ASSERT_NE(sys::Shell("probe"), 0);
    auto bare = waitForProbe();
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->arguments.empty());
    EXPECT_EQ(fs::canonical(bare->workFolder), fs::canonical(driveC + "/docs"));

    // Name without extension, case differing, argument wrapped in quotes.
    ASSERT_NE(sys::Shell("c:\\program files\\TORVANE 2009\\system\\probe \"C:\\x y.txt\""), 0);
    auto quoted = waitForProbe();
    ASSERT_TRUE(quoted);
    EXPECT_EQ(quoted->arguments, std::vector<std::string>{"C:\\x y.txt"});

    // The caller's current drive decides the working directory.
    ASSERT_TRUE(sys::ChDrive("Z"));
    ASSERT_TRUE(sys::ChDir("Z:" + scratch + "/elsewhere"));
    ASSERT_NE(sys::Shell("C:\\Program Files\\Torvane 2009\\system\\probe.exe  two blanks"), 0);
    auto other = waitForProbe();
    ASSERT_TRUE(other);
    EXPECT_EQ(other->arguments, std::vector<std::string>{" two blanks"});
    EXPECT_EQ(fs::canonical(other->workFolder), fs::canonical(scratch + "/elsewhere"));
}

TEST_F(ShellTest, WindowsToolsAreKnownByNameOrInTheWindowsDirectory) {
    using sys::WindowsTool;
    struct Case {
        const char* program;
        WindowsTool tool;
    } cases[] = {
        {"notepad", WindowsTool::TextEditor},
        {"NOTEPAD.EXE", WindowsTool::TextEditor},
        {"C:\\WINDOWS\\write.exe", WindowsTool::OpenDocument},
        {"c:\\windows\\system32\\mspaint.exe", WindowsTool::OpenDocument},
        {"winhlp32", WindowsTool::OpenDocument},
        {"regsvr32.exe", WindowsTool::Register},
        {"C:\\Program Files\\notepad.exe", WindowsTool::None}, // someone else's program of that name
        {"notepads", WindowsTool::None},
        {"rundll32.exe", WindowsTool::None},
        {"calc.exe", WindowsTool::Calculator},
        {"c:\\windows\\system32\\calc.exe", WindowsTool::Calculator},
        {"EXPLORER.EXE", WindowsTool::FileManager},
        {"cdplayer.exe", WindowsTool::CdPlayer},
        {"C:\\WINDOWS\\sndrec32.exe", WindowsTool::SoundRecorder},
        {"c:\\program files\\windows media player\\wmplayer.exe", WindowsTool::MediaPlayer},
        {"C:\\Program Files\\Other\\wmplayer.exe", WindowsTool::None},
    };
    for (const auto& c : cases) EXPECT_EQ(sys::windowsToolFor(c.program), c.tool) << c.program;
}

TEST_F(ShellTest, MissingProgramsAndWindowsTools) {
    EXPECT_EQ(sys::Shell("C:\\nothing\\here.exe arg"), 0);
    EXPECT_EQ(sys::Shell(""), 0);
    // Registering a control needs nothing here: it succeeds without starting anything.
    EXPECT_NE(sys::Shell("regsvr32 C:\\WINDOWS\\system\\video32.ocx"), 0);
    EXPECT_NE(sys::Shell("C:\\WINDOWS\\REGSVR32.EXE /s x.ocx"), 0);
}

TEST_F(ShellTest, ArgumentListsReachTheProgramExactly) {
    placeProbe("tools/probe");
    fs::create_directories(driveC + "/work");
    ASSERT_TRUE(sys::ChDrive("C:"));
    ASSERT_TRUE(sys::ChDir("C:\\work"));
    ASSERT_NE(sys::startWithArguments("C:\\tools\\probe", {"", "a \"b\" c"}), 0);
    auto r = waitForProbe();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->arguments, (std::vector<std::string>{"", "a \"b\" c"}));
    EXPECT_EQ(fs::canonical(r->workFolder), fs::canonical(driveC + "/work"));
    EXPECT_EQ(sys::startWithArguments("C:\\tools\\missing", {"x"}), 0);
    // The suite's player stands in for the media player, in home, on the file given whole.
    placeProbe("Program Files/Torvane 2009/system/melvox.exe");
    ASSERT_NE(sys::startWithArguments("c:\\program files\\windows media player\\wmplayer.exe", {"a.mp3"}), 0);
    r = waitForProbe();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->arguments, std::vector<std::string>{"C:\\work\\a.mp3"});
    EXPECT_EQ(fs::canonical(r->workFolder), fs::canonical(driveC + "/Program Files/Torvane 2009/system"));
    // A bare name of Windows's sound recorder, handed to the shell, starts the suite's recorder.
    placeProbe("Program Files/Torvane 2009/system/sonarik.exe");
    EXPECT_GT(sys::ShellExecuteA("", "sndrec32.exe", "", "C:\\"), 32);
    EXPECT_TRUE(waitForProbe());
    EXPECT_EQ(sys::dialUp(""), 0);
}

// The plain-text editor is the desktop's text editor, on the file named whole.
TEST_F(ShellTest, NotepadOpensTheFileInTheDesktopsTextEditor) {
    const std::string bin = scratch + "/bin";
    fs::create_directories(bin);
    fs::create_symlink(SHELL_PROBE_PATH, bin + "/mousepad");
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", bin.c_str(), 1);
    fs::create_directories(driveC + "/work");
    const long task = sys::Shell("notepad.exe C:\\work\\my list.fpl");
    setenv("PATH", path.c_str(), 1);
    ASSERT_NE(task, 0);
    const auto r = waitForProbe();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->arguments, std::vector<std::string>{driveC + "/work/my list.fpl"});
}

TEST_F(ShellTest, ShellExecuteRunsTheRegisteredCommand) {
    placeProbe("Program Files/Torvane 2009/system/quellion.exe");
    sys::HKEY key = 0;
    ASSERT_EQ(sys::RegCreateKeyA(sys::HKEY_CLASSES_ROOT, ".zip", &key), sys::ERROR_SUCCESS);
    ASSERT_EQ(sys::RegSetValueA(key, "", sys::REG_SZ, "quellion.zip"), sys::ERROR_SUCCESS);
    sys::RegCloseKey(key);
    ASSERT_EQ(sys::RegCreateKeyA(sys::HKEY_CLASSES_ROOT, "quellion.zip", &key), sys::ERROR_SUCCESS);
    ASSERT_EQ(sys::RegSetValueA(key, "shell\\open\\command", sys::REG_SZ,
                                "C:\\Program Files\\Torvane 2009\\system\\quellion.exe %1"),
              sys::ERROR_SUCCESS);
    sys::RegCloseKey(key);
    writeFile(driveC + "/In Box/my file.ZIP", "PK");
    fs::create_directories(driveC + "/work");

    long result = sys::ShellExecuteA("", "C:\\In Box\\my file.ZIP", "", "C:\\work");
    EXPECT_GT(result, 32);
    auto r = waitForProbe();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->arguments, std::vector<std::string>{"C:\\In Box\\my file.ZIP"});
    EXPECT_EQ(fs::canonical(r->workFolder), fs::canonical(driveC + "/work"));

    EXPECT_EQ(sys::ShellExecuteA("", "C:\\In Box\\missing.zip", "", ""), sys::SE_ERR_FNF);
}

TEST_F(ShellTest, NamesThatAreNotTextReachTheProgramAsTheirBytes) {
    placeProbe("tools/probe");
    for (const std::string name : {"\xff\xfe.uue", "caf\xe9.uue", "new\nline.uue", "tab\there.uue"}) {
        SCOPED_TRACE(name);
        const std::string text = "C:\\in\\" + sys::textOfHostName(name);
        ASSERT_NE(sys::Shell("C:\\tools\\probe *" + text), 0);
        auto r = waitForProbe();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->arguments, std::vector<std::string>{"*C:\\in\\" + name});
        // The receiver reads its command line back into the same text.
        std::vector<std::string> args = {"probe", r->arguments[0]};
        std::vector<char*> argv = {args[0].data(), args[1].data()};
        EXPECT_EQ(sys::joinedArguments(2, argv.data()), "*" + text);
    }
}

} // namespace

TEST(JoinedArguments, PiecesOfAPathWithBlanksAreWholeAgain) {
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"prog"}, ""},
        {{"prog", "C:\\a"}, "C:\\a"},
        {{"prog", "C:\\my", "files\\x.uue"}, "C:\\my files\\x.uue"},
        {{"prog", "", "b"}, " b"},
    };
    for (const auto& c : cases) {
        std::vector<char*> argv;
        for (const auto& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        EXPECT_EQ(sys::joinedArguments(static_cast<int>(argv.size()), argv.data()), c.line);
    }
}
