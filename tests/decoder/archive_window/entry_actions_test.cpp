// The archive window's actions apart from the window: opening an entry with its warnings, moving
// the copies, finding changed copies and putting them back, and the picture buttons' frames.
#include "decoder/archive_window/button_frames.h"
#include "decoder/archive_window/entry_moves.h"
#include "decoder/archive_window/entry_opening.h"
#include "decoder/archive_window/put_back.h"
#include "decoder/archives/extraction.h"
#include "tests/decoder/archives/archive_fixture.h"

#include "common/virus_warnings.h"
#include "platform/system/drives.h"
#include "platform/zip/open_archive.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/mount.h>

namespace fs = std::filesystem;
namespace t = common::warning_texts;

namespace {

// Checks the archive window's actions by calling them directly on real files under a test drive,
// where the Windows-style `kWork` and the host folder `driveC + "/home/temp"` are the same place.
// A test lays out copies with `extracted()`, which also enters them in `zip.extractedFiles`;
// opening and moving go by that set to tell this run's copies from the user's own files.
// `ScriptedOpening` stands in for the window, so a test gives the answers beforehand and
// afterwards compares the log, order included. Putting copies back works on real archives, which
// are opened again to see the result. The path, name and frame tests are plain calls that need no
// fixture.
const std::string kWork = "C:\\home\\temp";

// Answers in order, records everything shown and started.
class ScriptedOpening : public decoder::EntryOpeningView {
public:
    // Used up from the front, one for each question. Once it is empty every further question gets
    // No, so a short script ends in refusals.
    std::vector<bool> answers;
    // One list for every kind of call, so a test can check the order between a message, a question
    // and a removal.
    std::vector<std::string> log; // "msg:", "ask:", "editor:", "open:", "repack", "end", "rm:"
    bool failRemoves = false;

    void message(const std::string& text, const std::string&) override { log.push_back("msg:" + text); }
    bool askYesNo(const std::string& text) override {
        log.push_back("ask:" + text);
        const bool yes = !answers.empty() && answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        return yes;
    }
    // Returns the error text on failure and nothing on success. With `failRemoves` set it returns
    // before touching the disk, so the file stays; otherwise the file is really deleted, and an
    // error from `fs::remove` is dropped, so a file already gone counts as removed.
    std::optional<std::string> removeFile(const std::string& path) override {
        log.push_back("rm:" + path);
        if (failRemoves) return std::string("Permission denied");
        std::error_code ec;
        fs::remove(sys::toHostPath(path), ec);
        return std::nullopt;
    }
    void endProgram() override { log.push_back("end"); }
    void startEditor(const std::string& path) override { log.push_back("editor:" + path); }
    void shellOpen(const std::string& path, const std::string& folder) override {
        log.push_back("open:" + path + " in " + folder);
    }
    void repackexit() override { log.push_back("repack"); }
};

class EntryActions : public archive_test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // The calls that take `session` must work in the same folder as those that are handed
        // `kWork` directly.
        session.workDir = kWork;
    }
    // A copy in the work folder, as the extraction leaves it.
    void extracted(const std::string& relative, const std::string& data) {
        // The host path, not the Windows one, is what goes into `extractedFiles`, so tests that
        // look in the set must spell it the same way.
        const std::string host = driveC + "/home/temp/" + relative;
        fs::create_directories(fs::path(host).parent_path());
        writeFile(host, data);
        zip.extractedFiles.insert(host);
    }
    // The copy changed after it was extracted, its time moved on as an editor's save moves it.
    void edit(const std::string& relative, const std::string& data) {
        const std::string host = driveC + "/home/temp/" + relative;
        // Read before the write, because the write sets a new time. Two seconds on top of the old
        // time makes the change visible however fast the test runs and however coarse the file
        // times are.
        const auto before = fs::last_write_time(host);
        writeFile(host, data);
        fs::last_write_time(host, before + std::chrono::seconds(2));
    }
    // Builds a list row as the window shows it, with the name as the fifth field after four tabs,
    // and opens it. The place names the work folder, the archive, the folder holding `viri.dat`
    // and this run's copies.
    decoder::EntryOpened open(const std::string& name) {
        const decoder::EntryPlace place{kWork, "C:\\zips\\a.zip", "C:\\home", zip.extractedFiles};
        return decoder::openentry("12/01/2009 10:0\t1\t1\t0%\t" + name, place, view);
    }
    static std::string row(const std::string& name) { return "x\t1\t1\t0%\t" + name; }

    decoder::NewZip zip;
    ScriptedOpening view;
};

TEST_F(EntryActions, OpeningByRowNameListAndType) {
    extracted("setup.exe", "MZ program");
    extracted("read.me", "r");
    extracted("file_id.diz", "d");
    // Stored in another case than the row `notes.txt` below, so the lookup has to ignore case; the
    // editor is then given the row's spelling.
    extracted("notes.TXT", "n");
    extracted("pic.png", "png");
    extracted("run.sh", "#!/bin/sh\n");
    extracted("prog", "\x7f"
                      "ELF....");
    extracted("saver.scr", "s");
    extracted("menu.desktop", "[Desktop Entry]\nExec=sh -c id\n");
    // Exactly 777 bytes, to meet the `=777` mark in the list below; its name and type give no
    // other reason for a warning.
    extracted("sized.dat", std::string(777, 'z'));
    // One line with two marks: `setup.exe` matches by name and `=777` by size. This gives
    // `setup.exe` two rounds of warnings, the list's and the program's, and `sized.dat` one.
    writeFile(driveC + "/home/viri.dat", "setup.exe,=777\r\n");
    const std::string w = kWork + "\\";
    struct Case {
        std::string name;
        // Each warning asks first about deleting and then, after a No, about quitting. So {false,
        // true} keeps the file but stops the program, and `setup.exe` with its two warnings needs
        // four answers to get through.
        std::vector<bool> answers;
        decoder::EntryOpened result;
        std::vector<std::string> log;
    };
    const std::string deleteQ = "ask:" + std::string(t::kAskDeleteHead);
    const std::vector<Case> cases = {
        {"", {}, decoder::EntryOpened::Nothing, {}},
        {" ", {}, decoder::EntryOpened::Nothing, {}},
        {"*added", {}, decoder::EntryOpened::Nothing, {}},
        {"gone.txt",
         {},
         decoder::EntryOpened::NotExtracted,
         {"msg:" + decoder::notExtractedText("gone.txt")}},
        {"read.me", {}, decoder::EntryOpened::Editor, {"editor:" + w + "read.me"}},
        {"file_id.diz", {}, decoder::EntryOpened::Editor, {"editor:" + w + "file_id.diz"}},
        {"notes.txt", {}, decoder::EntryOpened::Editor, {"editor:" + w + "notes.txt"}},
        {"pic.png", {}, decoder::EntryOpened::Shell, {"open:" + w + "pic.png in " + kWork}},
        // On the list by name: its warning first, then the program's; a program is never run.
        {"setup.exe",
         {false, false, false, false},
         decoder::EntryOpened::ProgramKept,
         {"msg:" + std::string(t::kNameMatch), "msg:" + std::string(t::kCaution),
          deleteQ + w + "setup.exe" + t::kAskDeleteShort, "ask:" + std::string(t::kQuitNow),
          "msg:" + std::string(t::kExe), "msg:" + std::string(t::kCaution),
          deleteQ + w + "setup.exe" + t::kAskDeleteShort, "ask:" + std::string(t::kQuitNow)}},
        {"sized.dat",
         {false, true},
         decoder::EntryOpened::Stopped,
         {"msg:" + std::string(t::kSizeMatch), "msg:" + std::string(t::kCaution),
          deleteQ + w + "sized.dat" + t::kAskDeleteShort, "ask:" + std::string(t::kQuitNow), "repack"}},
        {"saver.scr",
         {false, false},
         decoder::EntryOpened::ProgramKept,
         {"msg:" + std::string(t::kScr), "msg:" + std::string(t::kCaution),
          deleteQ + w + "saver.scr" + t::kAskDeleteShort, "ask:" + std::string(t::kQuitNow)}},
        // A launcher kept after the warning is not handed on: the desktop would start it.
        {"menu.desktop",
         {false, false},
         decoder::EntryOpened::ProgramKept,
         {"msg:" + std::string(t::kRunnable), "msg:" + std::string(t::kCaution),
          deleteQ + w + "menu.desktop" + t::kAskDeleteShort, "ask:" + std::string(t::kQuitNow)}},
        {"run.sh", {false, true}, decoder::EntryOpened::Stopped, {}},
        {"prog", {false, true}, decoder::EntryOpened::Stopped, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.log.clear();
        view.answers = c.answers;
        EXPECT_EQ(open(c.name), c.result);
        // These two leave `log` empty in the table, so only the ends are compared: the first
        // message must be the one for runnable files and the last action the repack. `prog` has no
        // extension, so only its leading ELF bytes can give it away.
        if (c.name == "run.sh" || c.name == "prog") {
            // Must stop the test here, since `front()` and `back()` on an empty log are undefined.
            ASSERT_FALSE(view.log.empty());
            EXPECT_EQ(view.log.front(), "msg:" + std::string(t::kRunnable));
            EXPECT_EQ(view.log.back(), "repack");
        } else {
            EXPECT_EQ(view.log, c.log);
        }
    }
}

TEST_F(EntryActions, AYesToDeletingTellsWhatHappenedThenAsksAboutTheArchive) {
    writeFile(zipsHost() + "/a.zip", "zip");
    // The order matters: the pass with working removes really deletes `a.zip`, which is written
    // only once, while the failing pass never reaches the disk and so does not need it.
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail);
        // Written anew on each pass, because the first one deletes it.
        extracted("setup.exe", "MZ");
        view.log.clear();
        view.failRemoves = fail;
        view.answers = {true, true};
        EXPECT_EQ(open("setup.exe"), decoder::EntryOpened::Stopped);
        const std::string copy = kWork + "\\setup.exe";
        // Skips the program's message, the caution and the question about deleting. There is no
        // `viri.dat` here, so just one warning comes before the removal.
        const std::vector<std::string> tail(view.log.begin() + 3, view.log.end());
        const std::vector<std::string> expected = {
            "rm:" + copy,
            "msg:" + copy +
                (fail ? std::string(t::kNotDeleted) + "Permission denied" : std::string(t::kDeleted)),
            "ask:" + std::string(t::kAskSourceHead) + "C:\\zips\\a.zip" + t::kAskSourceTail,
            "rm:C:\\zips\\a.zip",
            "msg:C:\\zips\\a.zip" +
                (fail ? std::string(t::kNotDeleted) + "Permission denied" : std::string(t::kSourceDeleted)),
            "repack",
            "end"};
        EXPECT_EQ(tail, expected);
    }
    // No to the archive: the program ends at once, nothing repacked.
    extracted("setup.exe", "MZ");
    view.log.clear();
    view.failRemoves = false;
    view.answers = {true, false};
    EXPECT_EQ(open("setup.exe"), decoder::EntryOpened::Stopped);
    EXPECT_EQ(view.log.back(), "end");
    // After a Yes to deleting the archive the log ends in "repack", "end"; after a No only "end"
    // may appear.
    EXPECT_EQ(std::count(view.log.begin(), view.log.end(), "repack"), 0);
}

TEST_F(EntryActions, AnEntryThisRunDidNotExtractIsNeverOpened) {
    // A user's own file of the entry's name in the work folder.
    writeFile(driveC + "/home/temp/mine.txt", "mine");
    EXPECT_EQ(open("mine.txt"), decoder::EntryOpened::NotExtracted);
    // A name that climbs out of the work folder is refused in the same way, as no such copy was
    // recorded.
    EXPECT_EQ(open("../zips/a.txt"), decoder::EntryOpened::NotExtracted);
}

// A closing backslash is dropped, even after a drive, so `d:\` gives `d:`. A path without a drive
// takes the current folder's drive but not the folder itself: `x` with `E:\home` becomes `E:\x`,
// not `E:\home\x`.
TEST(MoveDestination, ByTheTreesPath) {
    struct Case {
        const char *tree, *current, *destination;
    };
    for (const Case c : {Case{"d:\\", "C:\\home", "d:"}, Case{"C:\\new\\", "C:\\home", "C:\\new"},
                         Case{"C:\\a\\b", "C:\\home", "C:\\a\\b"}, Case{"\\x", "E:\\home", "E:\\x"},
                         Case{"x", "E:\\home", "E:\\x"}})
        EXPECT_EQ(decoder::moveDestination(c.tree, c.current), c.destination) << c.tree;
}

// Dots are refused only when they are the whole name, so `..x` passes and `..` does not. A slash,
// a backslash or a colon anywhere is refused, because the name could then lead to another folder
// or drive.
TEST(FolderName, OnlyPlainNames) {
    for (const char* name : {"new", "My files", "..x", "a.b"})
        EXPECT_TRUE(decoder::isPlainFolderName(name)) << name;
    for (const char* name : {"", ".", "..", "a\\b", "a/b", "c:x", "..\\up"})
        EXPECT_FALSE(decoder::isPlainFolderName(name)) << name;
}

TEST_F(EntryActions, MovingTakesFoldersAlongAndLeavesWhatCannotGo) {
    extracted("a.txt", "a");
    extracted("Sub/Deep.TXT", "deep");
    extracted("taken.txt", "new");
    writeFile(driveC + "/home/temp/mine.txt", "mine"); // not this run's
    fs::create_directories(driveC + "/dest");
    writeFile(driveC + "/dest/taken.txt", "old");
    const std::vector<std::string> left =
        decoder::moveCopies({"a.txt", "sub/", "sub/deep.txt", "taken.txt", "mine.txt", "never.txt"}, kWork,
                            "C:\\dest", zip.extractedFiles);
    // Only a copy of this run that could not go is reported. `mine.txt` and `never.txt` were not
    // extracted by it, so they are passed over without a word.
    EXPECT_EQ(left, std::vector<std::string>{"taken.txt"});
    EXPECT_TRUE(fs::exists(driveC + "/dest/a.txt"));
    EXPECT_EQ(readFile(driveC + "/dest/Sub/Deep.TXT"), "deep") << "folders and case kept";
    EXPECT_EQ(readFile(driveC + "/dest/taken.txt"), "old");
    EXPECT_TRUE(fs::exists(driveC + "/home/temp/taken.txt"));
    EXPECT_TRUE(fs::exists(driveC + "/home/temp/mine.txt"));
    EXPECT_FALSE(fs::exists(driveC + "/dest/mine.txt"));
    // A moved copy must leave the set, which would otherwise still claim a path where the file no
    // longer is.
    EXPECT_FALSE(zip.extractedFiles.count(driveC + "/home/temp/a.txt"));
}

// A plain rename fails between file systems, so the move has to carry the bytes over and then
// remove the source. A tmpfs mounted as drive D: brings this about; mounting needs rights that a
// test run may not have, hence the skip.
TEST_F(EntryActions, MovingToAnotherFileSystem) {
    const std::string mountPoint = scratch + "/other";
    fs::create_directories(mountPoint);
    if (::mount("suite", mountPoint.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    extracted("far.bin", std::string(5000, 'f'));
    ::setenv("TORVANE_DRIVES", ("D=" + mountPoint).c_str(), 1);
    // Has to follow the change of the variable, for `D:` to lead to the mount when the copies are
    // moved.
    sys::reloadDrives();
    const std::vector<std::string> left = decoder::moveCopies({"far.bin"}, kWork, "D:", zip.extractedFiles);
    // These checks are EXPECT and not ASSERT, so a failure still goes on to the unmounting and the
    // drive reset below.
    EXPECT_TRUE(left.empty());
    EXPECT_EQ(readFile(mountPoint + "/far.bin"), std::string(5000, 'f'));
    EXPECT_FALSE(fs::exists(driveC + "/home/temp/far.bin"));
    ::umount(mountPoint.c_str());
    ::unsetenv("TORVANE_DRIVES");
    sys::reloadDrives();
}

TEST_F(EntryActions, ChangedCopiesAreFoundAndGoBackUnderTheirOwnNames) {
    archive_test::writeArchive(zipsHost() + "/a.zip", {{"Same.txt", "same"},
                                                       {"Docs/", ""},
                                                       {"Docs/Edited.txt", "before"},
                                                       {"samesize.txt", "abcd"},
                                                       {"left.txt", "out"}});
    useArchive("a.zip");
    extracted("Same.txt", "same");
    extracted("Docs/Edited.txt", "before");
    extracted("samesize.txt", "abcd");
    // Edited afterwards; the same size a moment later.
    edit("Docs/Edited.txt", "after, longer");
    // Four bytes before and after, so comparing sizes alone would miss this change.
    edit("samesize.txt", "abce");
    // In the archive's own order but in lower case. The copies found must still carry the stored
    // names, or putting them back would add new entries instead of replacing the old ones.
    const std::vector<std::string> rows = {"same.txt", "docs/", "docs/edited.txt", "samesize.txt",
                                           "left.txt"};
    const auto changed = decoder::changedCopies(zip, zipsHost() + "/a.zip", rows, kWork);
    ASSERT_TRUE(changed);
    // `Same.txt` is unchanged, `docs/` is a folder and `left.txt` was never extracted, which
    // leaves two of the five rows.
    ASSERT_EQ(changed->size(), 2u);
    EXPECT_EQ((*changed)[0].storedName, "Docs/Edited.txt");
    EXPECT_EQ((*changed)[1].storedName, "samesize.txt");

    ASSERT_EQ(decoder::putCopiesBack(zip, session, *changed), zipio::ZipResult::Ok);
    const auto archive = zipio::OpenArchive::open(zipsHost() + "/a.zip");
    ASSERT_TRUE(archive);
    ASSERT_EQ(archive->entryCount(), 5u) << "replaced in place, nothing added at the root";
    EXPECT_EQ(archive->facts(2)->name, "Docs/Edited.txt");
    // "after, longer" is 13 bytes where "before" was 6, so the new data is in the entry at its old
    // position.
    EXPECT_EQ(archive->facts(2)->size, 13u);
    const auto again = decoder::changedCopies(zip, zipsHost() + "/a.zip", rows, kWork);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->empty());
    // An archive that cannot be opened gives no value at all, which is different from the empty
    // list that means nothing has changed.
    EXPECT_FALSE(decoder::changedCopies(zip, zipsHost() + "/none.zip", rows, kWork));
}

TEST_F(EntryActions, AnEncryptedArchiveTakesItsPasswordBack) {
    archive_test::writeArchive(zipsHost() + "/s.zip", {{"s.txt", "secret", "pw"}});
    useArchive("s.zip");
    session.zipPassword = "pw";
    extracted("s.txt", "changed secret");
    const auto copy = decoder::copyOfRow(zip, zipsHost() + "/s.zip", 0, "s.txt", kWork);
    ASSERT_TRUE(copy);
    ASSERT_EQ(decoder::putCopiesBack(zip, session, {*copy}), zipio::ZipResult::Ok);
    // The copy and its record both go, so the text read below can only have come out of the
    // archive, through the password.
    fs::remove(driveC + "/home/temp/s.txt");
    zip.extractedFiles.clear();
    archive_test::Rows rows(1, true);
    archive_test::Progress progress;
    (void)decoder::extractentries(zip, session, rows, progress, dialogs);
    EXPECT_EQ(readFile(driveC + "/home/temp/s.txt"), "changed secret");
    EXPECT_TRUE(zipio::OpenArchive::open(zipsHost() + "/s.zip")->facts(0)->encrypted);
}

// With left 100, top 200, width 300 and height 400 the path starts at 100 - 1 = 99 and 200 + 400 +
// 1 = 601. The first line goes up by 401 and right by 2, to (101, 200); the others run 301 right,
// 401 down and 301 back. Raised has a white left and a black right side; pressed has a black top
// and a white bottom.
TEST(ButtonFrames, StartBelowTheLeftEdgeAndGoRound) {
    const decoder::FramePath raised = decoder::framePath(100, 200, 300, 400, decoder::FrameLook::Raised);
    EXPECT_EQ(raised.startX, 99);
    EXPECT_EQ(raised.startY, 601);
    EXPECT_EQ(raised.lines[0].dx, 2);
    EXPECT_EQ(raised.lines[0].dy, -401);
    EXPECT_EQ(raised.lines[1].dx, 301);
    EXPECT_EQ(raised.lines[2].dy, 401);
    EXPECT_EQ(raised.lines[3].dx, -301);
    EXPECT_EQ(raised.lines[0].colour, 0xFFFFFFu);
    EXPECT_EQ(raised.lines[2].colour, 0u);
    const decoder::FramePath pressed = decoder::framePath(100, 200, 300, 400, decoder::FrameLook::Pressed);
    EXPECT_EQ(pressed.lines[1].colour, 0u);
    EXPECT_EQ(pressed.lines[3].colour, 0xFFFFFFu);
}

} // namespace
