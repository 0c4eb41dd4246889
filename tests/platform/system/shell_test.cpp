/*
 * Starts programs through the shell routines and checks what really arrived. A small probe program
 * is linked into the test's C: drive or the PATH under the names a case needs; once started, it
 * records its working directory, the path it was started by and its arguments, and the test waits
 * for that record and compares. Starts share one record file, so a test awaits one before making
 * the next. Pure text functions, such as splitting and joining command lines, are checked without
 * starting anything.
 */
#include "platform/system/command_line.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/host_names.h"
#include "platform/system/registry.h"
#include "platform/system/shell.h"
#include "platform/system/shell_open.h"
#include "platform/system/suite_programs.h"
#include "platform/system/windows_tools.h"
#include "tests/support/probe_record.h"
#include "tests/support/recorder.h"
#include "tests/support/suite_test.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using suite_test::ProbeRecord;

// Gives the tests a probe whose record path travels in the environment. The variable has to be set
// before a start, because the child inherits the environment as it is at that moment.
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
    std::optional<ProbeRecord> waitForProbe() { return suite_test::waitForProbeRecord(record); }

    // Host path of the probe's record file, the value of SHELL_PROBE_OUT while a test runs.
    std::string record;
};

TEST(CommandLine, SplitsLongestProgramFirst) {
    // A path may contain blanks, so each blank is a possible end of the program. Three blanks give
    // four candidates, from the whole line with no argument down to C:\a with the rest; callers
    // can try them in that order.
    auto splits = sys::commandSplits("C:\\a b\\p.exe x y");
    ASSERT_EQ(splits.size(), 4u);
    EXPECT_EQ(splits[0].program, "C:\\a b\\p.exe x y");
    EXPECT_EQ(splits[0].argument, "");
    EXPECT_EQ(splits[1].program, "C:\\a b\\p.exe x");
    EXPECT_EQ(splits[1].argument, "y");
    EXPECT_EQ(splits[3].program, "C:\\a");
    EXPECT_EQ(splits[3].argument, "b\\p.exe x y");

    // Quotes settle where the program ends, so there is one candidate. The argument keeps its own
    // quotes at this stage.
    auto quoted = sys::commandSplits("\"C:\\a b\\p.exe\" \"%1\"");
    ASSERT_EQ(quoted.size(), 1u);
    EXPECT_EQ(quoted[0].program, "C:\\a b\\p.exe");
    EXPECT_EQ(quoted[0].argument, "\"%1\"");

    EXPECT_EQ(sys::unquoteArgument("\"C:\\x y.txt\""), "C:\\x y.txt");
    // The text begins and ends with a quote, but the two do not belong together. Stripping them
    // would leave a" "b, so it stays as it is.
    EXPECT_EQ(sys::unquoteArgument("\"a\" \"b\""), "\"a\" \"b\"");
    // An empty pair of quotes counts as an argument; dropping it would shift the ones after it.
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
    // Everything after the program is one argument, inner quotes and blanks included.
    EXPECT_EQ(r->arguments, std::vector<std::string>{nasty});
    EXPECT_EQ(fs::canonical(r->workFolder), fs::canonical(driveC + "/work"));
    // Had a shell read the line, >h would have created this file in the working directory.
    EXPECT_FALSE(fs::exists(driveC + "/work/h"));
}

TEST_F(ShellTest, ProgramPathRulesAndWorkingDirectory) {
    placeProbe("Program Files/Torvane 2009/system/probe.exe");
    fs::create_directories(scratch + "/elsewhere");
    fs::create_directories(driveC + "/docs");

    // Bare name, no argument: found as name.exe in the suite's home; runs in the current directory.
    ASSERT_TRUE(sys::ChDrive("C"));
    ASSERT_TRUE(sys::ChDir("C:\\docs"));
    // The program lies in home while the current directory is C:\docs, so this tells the search
    // place apart from the working directory.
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
    // Z: takes a host path directly behind the colon, which lets the test reach a folder outside
    // the C: drive.
    ASSERT_TRUE(sys::ChDir("Z:" + scratch + "/elsewhere"));
    ASSERT_NE(sys::Shell("C:\\Program Files\\Torvane 2009\\system\\probe.exe  two blanks"), 0);
    auto other = waitForProbe();
    ASSERT_TRUE(other);
    // One blank separates program and argument. The second belongs to the argument and is kept.
    EXPECT_EQ(other->arguments, std::vector<std::string>{" two blanks"});
    EXPECT_EQ(fs::canonical(other->workFolder), fs::canonical(scratch + "/elsewhere"));
}

// The suite's home has blanks, a folder may be named like a program of the suite, and every
// argument arrives as one whole, never read by a shell. "torvane" and "melvox" stand beside this
// test as the built programs do beside the suite's.
class StartRoutine : public ShellTest {
protected:
    // Sets up the traps for the cases: a melvox.exe in home, folders called "melvox tools" whose
    // first word is the same name, and a program outside the suite. The current directory is
    // C:\work, which expectStart relies on.
    void SetUp() override {
        ShellTest::SetUp();
        placeProbe("Program Files/Torvane 2009/system/melvox.exe");
        placeProbe("Torvane 2009/melvox tools/player.exe");
        placeProbe("Users/me/mail");
        fs::create_directories(driveC + "/Users/me/melvox tools");
        fs::create_directories(driveC + "/work");
        ASSERT_TRUE(sys::ChDrive("C"));
        ASSERT_TRUE(sys::ChDir("C:\\work"));
        // probesOnPath replaces PATH for the whole test process, so the old value is kept for
        // TearDown. An unset PATH is saved as empty text, since a string cannot be built from
        // null.
        savedPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    }
    void TearDown() override {
        setenv("PATH", savedPath_.c_str(), 1);
        ShellTest::TearDown();
    }

    // A folder of probes under the host names given, as the only folder on the host's PATH.
    std::string probesOnPath(const std::vector<std::string>& names) {
        const std::string bin = scratch + "/bin";
        fs::create_directories(bin);
        for (const std::string& name : names) fs::create_symlink(SHELL_PROBE_PATH, bin + "/" + name);
        setenv("PATH", bin.c_str(), 1);
        return bin;
    }

    // The program a case expects: "home/x" in the suite's home, "built/x" beside this test,
    // "c/x" elsewhere on C:, "" for no start.
    std::string expectedProgram(const std::string& where) const {
        // rfind with position 0 is a test for a prefix, and substr then drops exactly its length.
        // "home/melvox.exe" loses five characters and becomes melvox.exe under the home folder.
        if (where.rfind("home/", 0) == 0)
            return driveC + "/Program Files/Torvane 2009/system/" + where.substr(5);
        if (where.rfind("built/", 0) == 0) return sys::ownExecutableFolder() + "/" + where.substr(6);
        if (where.rfind("c/", 0) == 0) return driveC + "/" + where.substr(2);
        return "";
    }

    // Checks one start from return value to record. An empty place means the start must be refused
    // with 0, and no record is awaited. A failed ASSERT leaves only this helper, so the calling
    // test goes on with its next case.
    void expectStart(long task, const std::string& where, const std::vector<std::string>& arguments) {
        if (where.empty()) {
            EXPECT_EQ(task, 0);
            return;
        }
        ASSERT_NE(task, 0);
        const auto r = waitForProbe();
        ASSERT_TRUE(r);
        // The paths are tidied as text and links are not followed. Resolving them would turn each
        // placed link into the same probe binary and hide which name was started.
        EXPECT_EQ(fs::path(r->program).lexically_normal(),
                  fs::path(expectedProgram(where)).lexically_normal());
        EXPECT_EQ(r->arguments, arguments);
        // Here links are resolved on both sides, because the probe reports its directory as getcwd
        // gives it, which may differ in spelling from the path the test built.
        EXPECT_EQ(fs::canonical(r->workFolder), fs::canonical(driveC + "/work"));
    }

private:
    std::string savedPath_;
};

const std::string kHome = "C:\\Program Files\\Torvane 2009\\system";

TEST_F(StartRoutine, ProgramAndArgumentsArriveApart) {
    // The name holds bytes that are not valid UTF-8. It is passed in its text form, and the
    // program must receive the bytes themselves, as the received list of that case says.
    const std::string notText = sys::textOfHostName("caf\xe9 \xff.wav");
    // The fields are the program as asked for, the arguments given, the place expectStart should
    // find it at, and the arguments the probe should report.
    const struct Case {
        std::string program;
        std::vector<std::string> arguments;
        std::string where;
        std::vector<std::string> received;
    } cases[] = {
        {kHome + "\\melvox.exe",
         {kHome + "\\Temporary playlist.plt"},
         "home/melvox.exe",
         {kHome + "\\Temporary playlist.plt"}},
        {"melvox", {"?$"}, "home/melvox.exe", {"?$"}},
        {"C:\\Torvane 2009\\melvox tools\\player.exe",
         {"-rf", "a \"b\" 'c'", "$(touch pwned)", "`id`; ls", notText, ""},
         "c/Torvane 2009/melvox tools/player.exe",
         {"-rf", "a \"b\" 'c'", "$(touch pwned)", "`id`; ls", "caf\xe9 \xff.wav", ""}},
        // A built program stands in for a missing one of its name, never for a folder's.
        {kHome + "\\torvane.exe", {}, "built/torvane", {}},
        {"C:\\Torvane 2009\\system\\torvane", {"x y"}, "built/torvane", {"x y"}},
        {"torvane", {}, "built/torvane", {}},
        {"C:\\Torvane 2009", {}, "", {}},
        {"C:\\Users\\me\\melvox tools", {}, "", {}},
        {kHome + "\\hexaro", {}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        expectStart(sys::startWithArguments(c.program, c.arguments), c.where, c.received);
    }
    // The argument $(touch pwned) would have left this file if a shell had expanded it.
    EXPECT_FALSE(fs::exists(driveC + "/work/pwned"));
}

TEST_F(StartRoutine, HostProgramsGetHostPathsAndTheSuitesGetDrivePaths) {
    writeFile(driveC + "/work/Message 1.wav", "RIFF");
    const std::string wav = "C:\\work\\Message 1.wav";
    // A program outside the suite cannot use drive letters, so it gets the host path of the file.
    expectStart(sys::startWithPathArguments("C:\\Users\\me\\mail", {wav}), "c/Users/me/mail",
                {driveC + "/work/Message 1.wav"});
    // The bare file name is resolved against the current directory, C:\work, and so gives the same
    // host path as the full name did.
    expectStart(sys::startWithPathArguments("C:\\Users\\me\\mail", {"Message 1.wav"}), "c/Users/me/mail",
                {driveC + "/work/Message 1.wav"});
    // Programs of the suite understand drive paths, so theirs is passed on unchanged, both from
    // home and from beside the test.
    expectStart(sys::startWithPathArguments(kHome + "\\melvox.exe", {wav}), "home/melvox.exe", {wav});
    expectStart(sys::startWithPathArguments("torvane", {wav}), "built/torvane", {wav});
}

// Command lines held as text are split, longest program first, but a word that a folder's name
// goes on from is never taken for the suite's program of that name.
TEST_F(StartRoutine, TextCommandLinesNeverTakeAFolderWordForAProgram) {
    const std::string playlist = kHome + "\\Temporary playlist.plt";
    expectStart(sys::Shell(kHome + "\\melvox.exe " + playlist), "home/melvox.exe", {playlist});
    // With the copy in home gone, the same line must fall back to the built melvox, although
    // home's path has blanks and the command says melvox.exe.
    fs::remove(driveC + "/Program Files/Torvane 2009/system/melvox.exe");
    expectStart(sys::Shell(kHome + "\\melvox.exe " + playlist), "built/melvox", {playlist});
    // Splitting yields C:\Users\me\melvox as a candidate, which bears a suite program's name. The
    // word continues as the folder "melvox tools", so nothing may start.
    expectStart(sys::Shell("C:\\Users\\me\\melvox tools"), "", {});
    // The reverse case: the folder has the blank, and the program behind it is real. The
    // remainder, blank included, is a single argument.
    expectStart(sys::Shell("C:\\Torvane 2009\\melvox tools\\player.exe -x C:\\a b"),
                "c/Torvane 2009/melvox tools/player.exe", {"-x C:\\a b"});
    expectStart(sys::Shell("torvane C:\\Users\\me\\melvox tools"), "built/torvane",
                {"C:\\Users\\me\\melvox tools"});

    // The text editor on a file in home's work folder.
    const std::string bin = probesOnPath({"mousepad"});
    // The PATH now holds mousepad alone, so the editor chosen is predictable whatever the machine
    // has installed.
    ASSERT_NE(sys::Shell("notepad " + kHome + "\\temp\\a.txt"), 0);
    const auto r = waitForProbe();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->program, bin + "/mousepad");
    EXPECT_EQ(r->arguments,
              std::vector<std::string>{driveC + "/Program Files/Torvane 2009/system/temp/a.txt"});
}

// Registered commands are text too: an unquoted program path in home is read whole, and a
// word of home's folder names is never taken for the hub.
TEST_F(StartRoutine, RegisteredCommandsWithAnUnquotedHomePath) {
    const std::string bin = probesOnPath({"xdg-open"});
    // Without this file the first case has to reach the built melvox. hexaro is in neither place,
    // so its case ends at the desktop's opener, which gets a host path.
    fs::remove(driveC + "/Program Files/Torvane 2009/system/melvox.exe");
    writeFile(driveC + "/work/my songs.plt", "");
    const std::string file = "C:\\work\\my songs.plt";
    const struct Case {
        std::string command;
        std::string program;
        std::vector<std::string> arguments;
    } cases[] = {
        {kHome + "\\melvox.exe %1", expectedProgram("built/melvox"), {file}},
        {kHome + "\\hexaro.exe %1", bin + "/xdg-open", {driveC + "/work/my songs.plt"}},
        {"\"C:\\Torvane 2009\\melvox tools\\player.exe\" /x \"%1\"",
         expectedProgram("c/Torvane 2009/melvox tools/player.exe"),
         {"/x", file}},
    };
    // The keys are the same in each round: creating an existing key opens it, and setting the
    // command replaces the one from the round before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        sys::HKEY key = 0;
        ASSERT_EQ(sys::RegCreateKeyA(sys::HKEY_CLASSES_ROOT, ".plt", &key), sys::ERROR_SUCCESS);
        ASSERT_EQ(sys::RegSetValueA(key, "", sys::REG_SZ, "songs.plt"), sys::ERROR_SUCCESS);
        sys::RegCloseKey(key);
        ASSERT_EQ(sys::RegCreateKeyA(sys::HKEY_CLASSES_ROOT, "songs.plt", &key), sys::ERROR_SUCCESS);
        ASSERT_EQ(sys::RegSetValueA(key, "shell\\open\\command", sys::REG_SZ, c.command), sys::ERROR_SUCCESS);
        sys::RegCloseKey(key);
        // ShellExecute reports success by a value above 32; values up to 32 are error codes.
        EXPECT_GT(sys::ShellExecuteA("", file, "", "C:\\work"), 32);
        const auto r = waitForProbe();
        ASSERT_TRUE(r);
        EXPECT_EQ(fs::path(r->program).lexically_normal(), fs::path(c.program).lexically_normal());
        EXPECT_EQ(r->arguments, c.arguments);
    }
}

// Linux programs and launchers start as programs; documents open in the desktop's program.
TEST_F(StartRoutine, HostProgramsAndLaunchersStartFromTheShellOpen) {
    const std::string bin = probesOnPath({"gio", "xdg-open"});
    // The script hands over to the probe by its full path with the built-in exec, because the PATH
    // now has only the linked openers. After exec the record names the probe, not the script,
    // which is why the first case expects SHELL_PROBE_PATH.
    writeFile(driveC + "/apps/run me.sh", "#!/bin/sh\nexec \"" SHELL_PROBE_PATH "\" \"$@\"\n");
    // Execute permission is what separates this script from "not run.sh", which is treated as a
    // document and goes to xdg-open.
    fs::permissions(driveC + "/apps/run me.sh", fs::perms::owner_all);
    writeFile(driveC + "/apps/not run.sh", "#!/bin/sh\n");
    writeFile(driveC + "/apps/Editor.desktop", "[Desktop Entry]\nType=Application\nExec=editor\n");
    const struct Case {
        std::string file;
        std::string program;
        std::vector<std::string> arguments;
    } cases[] = {
        {"C:\\apps\\run me.sh", SHELL_PROBE_PATH, {}},
        {"C:\\apps\\Editor.desktop", bin + "/gio", {"launch", driveC + "/apps/Editor.desktop"}},
        {"C:\\apps\\not run.sh", bin + "/xdg-open", {driveC + "/apps/not run.sh"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_GT(sys::ShellExecuteA("", c.file, "", "C:\\work"), 32);
        const auto r = waitForProbe();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->program, c.program);
        EXPECT_EQ(r->arguments, c.arguments);
    }
}

// The desktop's opener answers at once whether it could open the target: its refusal comes
// back as the failure the caller reports, for files, folders, addresses and help pages alike.
TEST_F(StartRoutine, TheDesktopOpenersAnswerIsTheResult) {
    writeFile(driveC + "/work/notes.odd", "");
    // Pairs the opener's exit code with the result the caller should see. 2 and 3 have errors of
    // their own, while 4 and 1 both come back as SE_ERR_DDEFAIL.
    const struct Case {
        int openerExit;
        long result;
    } cases[] = {{0, sys::kShellExecuteDone},
                 {2, sys::SE_ERR_FNF},
                 {3, sys::SE_ERR_NOASSOC},
                 {4, sys::SE_ERR_DDEFAIL},
                 {1, sys::SE_ERR_DDEFAIL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openerExit);
        // The exit code is part of both file names, so requests recorded in an earlier round
        // cannot be counted in this one.
        const std::string opened = scratch + "/opened" + std::to_string(c.openerExit);
        const DesktopOpenerStandIn opener(scratch + "/opener" + std::to_string(c.openerExit), opened,
                                          c.openerExit);
        for (const char* target : {"C:\\work\\notes.odd", "C:\\work", "https://example.org/"})
            EXPECT_EQ(sys::ShellExecuteA("", target, "", "C:\\work"), c.result) << target;
        // The loop asked for three targets, so three entries are due even when the opener refused
        // them. The explorer start comes after this count so that it cannot add to it.
        EXPECT_EQ(awaitRecord(opened, 3).size(), 3u) << "the opener was asked each time";
        EXPECT_EQ(sys::Shell("explorer C:\\work") != 0, c.openerExit == 0) << "a folder shown by the opener";
    }
}

TEST_F(ShellTest, WindowsToolsAreKnownByNameOrInTheWindowsDirectory) {
    using sys::WindowsTool;
    // A bare name matches in any case, with or without .exe. A name with a folder matches only in
    // the folder where Windows keeps that tool, so C:\Program Files\notepad.exe is an ordinary
    // program.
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
    // An empty command line is a failed start, not an error thrown at the caller.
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
    // The empty first argument has to arrive as well; without it the second would move into its
    // place.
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
    // PATH is put back before the first assertion, because a failed ASSERT leaves the test at once
    // and this fixture's TearDown does not restore it.
    setenv("PATH", path.c_str(), 1);
    ASSERT_NE(task, 0);
    const auto r = waitForProbe();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->arguments, std::vector<std::string>{driveC + "/work/my list.fpl"});
}

// Follows a document to its program in two steps: the extension .zip names the type quellion.zip,
// and that type holds the command. The file ends in .ZIP, so the extension must match without
// case.
TEST_F(ShellTest, ShellExecuteRunsTheRegisteredCommand) {
    placeProbe("Program Files/Torvane 2009/system/quellion.exe");
    sys::HKEY key = 0;
    ASSERT_EQ(sys::RegCreateKeyA(sys::HKEY_CLASSES_ROOT, ".zip", &key), sys::ERROR_SUCCESS);
    ASSERT_EQ(sys::RegSetValueA(key, "", sys::REG_SZ, "quellion.zip"), sys::ERROR_SUCCESS);
    sys::RegCloseKey(key);
    ASSERT_EQ(sys::RegCreateKeyA(sys::HKEY_CLASSES_ROOT, "quellion.zip", &key), sys::ERROR_SUCCESS);
    // Neither the program path nor %1 is quoted, though both contain blanks once filled in. The
    // program must be found whole and the file must still arrive as one argument.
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

    // The type is registered by now, so this failure comes from the missing file and not from a
    // missing association.
    EXPECT_EQ(sys::ShellExecuteA("", "C:\\In Box\\missing.zip", "", ""), sys::SE_ERR_FNF);
}

TEST_F(ShellTest, NamesThatAreNotTextReachTheProgramAsTheirBytes) {
    placeProbe("tools/probe");
    for (const std::string name : {"\xff\xfe.uue", "caf\xe9.uue", "new\nline.uue", "tab\there.uue"}) {
        SCOPED_TRACE(name);
        const std::string text = "C:\\in\\" + sys::textOfHostName(name);
        // The star makes the argument more than a plain path, and the drive path behind it is
        // expected to arrive untranslated, with only the name turned into its bytes.
        ASSERT_NE(sys::Shell("C:\\tools\\probe *" + text), 0);
        auto r = waitForProbe();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->arguments, std::vector<std::string>{"*C:\\in\\" + name});
        // The receiver reads its command line back into the same text.
        std::vector<std::string> args = {"probe", r->arguments[0]};
        // The pointers lead into the strings of args, which must stay alive and unchanged until
        // joinedArguments has read them.
        std::vector<char*> argv = {args[0].data(), args[1].data()};
        EXPECT_EQ(sys::joinedArguments(2, argv.data()), "*" + text);
    }
}

} // namespace

// Joins the arguments after the program name with one blank between them, undoing a split at
// blanks. An empty piece still brings its blank, so "" and "b" give " b", and a program name alone
// gives an empty line.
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
        // joinedArguments takes argv in main's form, with non-const pointers. They point into the
        // case's own strings, so no copy is needed during the call.
        for (const auto& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        EXPECT_EQ(sys::joinedArguments(static_cast<int>(argv.size()), argv.data()), c.line);
    }
}
