// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The copy/move engine over real folders of the test's drives, with a scripted window: the
// per-file decision, the texts, moves that clear their folders, the stop rules, links, a second
// file system and failures in the middle of a file.
#include "hub/fileops/copy_engine.h"

#include "platform/runtime/host_copy.h"
#include "platform/system/drives.h"
#include "platform/system/save_records.h"
#include "tests/support/suite_test.h"

#include <deque>
#include <optional>
#include <filesystem>
#include <gtest/gtest.h>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using hub::FileWork;
using hub::JobEnd;
using hub::OverwriteAnswer;
using Paths = std::vector<std::string>;

namespace {

// The window as a script: answers given in order, everything asked recorded.
class ScriptedWindow : public hub::EngineWindow {
public:
    std::deque<OverwriteAnswer> overwriteAnswers;
    std::deque<bool> goOnAnswers;
    Paths overwriteQuestions, failures, messages;
    Paths causes; // the error questions' sentences
    std::vector<hub::ProgressTexts> shown;
    std::function<void()> inWait = [] {};
    bool isClosed = false;

    void showProgress(const hub::ProgressTexts& t) override { shown.push_back(t); }
    void showDone(const hub::ProgressTexts& t) override { done = t; }
    std::optional<hub::ProgressTexts> done;
    void letCancelThrough() override { inWait(); }
    bool closed() override { return isClosed; }
    OverwriteAnswer askOverwrite(const std::string& q) override {
        overwriteQuestions.push_back(q);
        if (overwriteAnswers.empty()) { ADD_FAILURE() << "unexpected question: " << q; return OverwriteAnswer::Cancel; }
        const OverwriteAnswer a = overwriteAnswers.front();
        overwriteAnswers.pop_front();
        return a;
    }
    bool goOnAfterFailure(const std::string& systemText, const std::string& concerned, const std::string& item,
                          const std::string& cause) override {
        failures.push_back(item + ": " + systemText);
        causes.push_back(cause);
        messages.push_back(systemText + ": " + concerned);
        if (goOnAnswers.empty()) { ADD_FAILURE() << "unexpected failure: " << systemText; return false; }
        const bool a = goOnAnswers.front();
        goOnAnswers.pop_front();
        return a;
    }
    hub::WalkHooks walkHooks() override { return {.letMessagesThrough = [this] { return !isClosed; }}; }
};

class CopyEngineTest : public suite_test::SuiteTest {
protected:
    std::string c(const std::string& rel) { return driveC + "/" + rel; }
    bool exists(const std::string& host) { std::error_code ec; return fs::exists(fs::symlink_status(host, ec)); }

    // Prepares the job as the first paint does and runs the engine on it.
    JobEnd run(FileWork work, const Paths& items, const std::string& destination, const std::string& source = "C:\\src",
               const std::string& caption = "..to the c: drive") {
        hub::CopyJob job;
        EXPECT_TRUE(hub::prepareJob({.items = items, .caption = caption, .sourceFolder = source, .destination = destination},
                                    lister, {}, job));
        hub::CopyEngine engine(job, work, destination, source, window, lister);
        const JobEnd end = engine.run();
        copyDone = engine.copyDone();
        if (work == FileWork::Move && end == JobEnd::Finished) engine.removeEmptiedFolders();
        return end;
    }

    hub::DiskFolderLister lister;
    ScriptedWindow window;
    int copyDone = 0;
};

// ---- The per-file decision

enum class Dest { Missing, Empty, Filled, ReadOnly };

struct Decision {
    FileWork work;
    Dest dest;
    std::optional<OverwriteAnswer> answer; // the question comes exactly when one is given
    std::string destinationAfter;          // "" for no file
    bool sourceStays;
    int copyDone;
    JobEnd end;
};

TEST_F(CopyEngineTest, PerFileDecision) {
    const std::vector<Decision> table = {
        {FileWork::Copy, Dest::Missing,  std::nullopt,            "new", true,  1, JobEnd::Finished},
        {FileWork::Copy, Dest::Empty,    std::nullopt,            "new", true,  1, JobEnd::Finished},
        {FileWork::Copy, Dest::Filled,   OverwriteAnswer::Yes,    "new", true,  1, JobEnd::Finished},
        {FileWork::Copy, Dest::Filled,   OverwriteAnswer::No,     "old", true,  1, JobEnd::Finished},
        {FileWork::Copy, Dest::Filled,   OverwriteAnswer::Cancel, "old", true,  0, JobEnd::Stopped},
        {FileWork::Copy, Dest::ReadOnly, OverwriteAnswer::Yes,    "new", true,  1, JobEnd::Finished},
        {FileWork::Copy, Dest::ReadOnly, OverwriteAnswer::No,     "old", true,  1, JobEnd::Finished},
        {FileWork::Move, Dest::Missing,  std::nullopt,            "new", false, 1, JobEnd::Finished},
        {FileWork::Move, Dest::Empty,    std::nullopt,            "new", false, 1, JobEnd::Finished},
        {FileWork::Move, Dest::Filled,   OverwriteAnswer::Yes,    "new", false, 1, JobEnd::Finished},
        {FileWork::Move, Dest::Filled,   OverwriteAnswer::No,     "old", true,  1, JobEnd::Finished},
        {FileWork::Move, Dest::ReadOnly, OverwriteAnswer::Yes,    "new", false, 1, JobEnd::Finished},
        {FileWork::Move, Dest::Filled,   OverwriteAnswer::Cancel, "old", true,  0, JobEnd::Stopped},
    };
    int row = 0;
    for (const Decision& d : table) {
        SCOPED_TRACE(row++);
        fs::remove_all(c("src")); fs::remove_all(c("dst"));
        writeFile(c("src/a.txt"), "new");
        fs::create_directories(c("dst"));
        if (d.dest != Dest::Missing) writeFile(c("dst/a.txt"), d.dest == Dest::Empty ? "" : "old");
        if (d.dest == Dest::ReadOnly) fs::permissions(c("dst/a.txt"), fs::perms::owner_read);
        window = {};
        if (d.answer) window.overwriteAnswers = {*d.answer};
        EXPECT_EQ(run(d.work, {"a.txt"}, "C:\\dst"), d.end);
        EXPECT_EQ(window.overwriteQuestions.size(), d.answer ? 1u : 0u);
        EXPECT_EQ(exists(c("dst/a.txt")) ? readFile(c("dst/a.txt")) : "", d.destinationAfter);
        EXPECT_EQ(exists(c("src/a.txt")), d.sourceStays);
        EXPECT_EQ(copyDone, d.copyDone);
        EXPECT_TRUE(window.failures.empty());
        if (d.work == FileWork::Copy && d.dest == Dest::ReadOnly) {
            // A copy over a file changes its contents only: the read-only mark comes back.
            EXPECT_EQ(fs::status(c("dst/a.txt")).permissions(), fs::perms::owner_read);
        }
    }
}

// ---- Texts

TEST_F(CopyEngineTest, OverwriteQuestionText) {
    const rt::DateTime old{2008, 12, 31, 15, 4, 5};
    struct Case { std::int64_t destSize, sourceSize; std::string destPart, sourcePart; };
    const std::vector<Case> cases = {
        {1234567, 0,  ", and is 1,234,567 bytes long\r", ", and is  bytes long?"},
        {5,       12, ", and is 5 bytes long\r",         ", and is 12 bytes long?"},
    };
    for (const Case& k : cases) {
        const std::string q = hub::overwriteQuestion("D:\\a.txt", {k.destSize, old}, {k.sourceSize, old});
        EXPECT_EQ(q, "D:\\a.txt already exists.\r Would you like to overwrite this file dated " + rt::generalDate(old) +
                         k.destPart + " with the one dated " + rt::generalDate(old) + k.sourcePart);
    }
    // A pipe in the file's place has no length to tell: the question says what it is.
    EXPECT_EQ(hub::overwriteQuestion("D:\\p", {0, old, "pipe"}, {12, old}),
              "D:\\p already exists.\r Would you like to overwrite this pipe (it is not a file) dated " +
                  rt::generalDate(old) + "\r with the one dated " + rt::generalDate(old) + ", and is 12 bytes long?");
    fs::create_directories(c("dst"));
    ASSERT_EQ(::mkfifo(c("dst/p").c_str(), 0600), 0);
    fs::create_symlink(c("dst/gone"), c("dst/nowhere"));
    writeFile(c("dst/f"), "12345");
    EXPECT_EQ(hub::factsOf("C:\\dst\\p").notAFile, "pipe");
    EXPECT_EQ(hub::factsOf("C:\\dst\\nowhere").notAFile, "link that leads nowhere");
    EXPECT_EQ(hub::factsOf("C:\\dst\\f").notAFile, "");
    EXPECT_EQ(hub::errorQuestion("\\photos"), "  Error copying or moving \\photos. Drive may be write protected, not "
                                              "available, or not writable. Would you like to continue?");
    EXPECT_EQ(hub::errorQuestion("a.txt", "It cannot be read"),
              "  Error copying or moving a.txt. It cannot be read. Would you like to continue?");
}

TEST_F(CopyEngineTest, ProgressTextsAndBar) {
    struct Case { FileWork work; int done, total; std::string doneText, remaining; int bar; };
    const std::vector<Case> cases = {
        {FileWork::Copy, 0,  10, "0  of  10  done thus far",  "10  files remaining to copy", 0},
        {FileWork::Copy, 9,  10, "9  of  10  done thus far",  "1  files remaining to copy",  5607},
        {FileWork::Move, 1,  3,  "1  of  3  done thus far",   "2  files remaining to move",  2076},
        {FileWork::Copy, 0,  0,  "0  of  0  done thus far",   "0  files remaining to copy",  0},
        {FileWork::Copy, 2,  0,  "2  of  0  done thus far",   "-2  files remaining to copy", 0},
    };
    for (const Case& k : cases) {
        const hub::ProgressTexts t = hub::progressTexts(k.work, "C:\\a.txt", "D:\\", k.done, k.total);
        EXPECT_EQ(t.file, (k.work == FileWork::Move ? "Moving file:  " : "Copying file:  ") + std::string("C:\\a.txt"));
        EXPECT_EQ(t.folder, "D:\\");
        EXPECT_EQ(t.done, k.doneText);
        EXPECT_EQ(t.remaining, k.remaining);
        EXPECT_EQ(t.barLeft, k.bar);
    }
}

// The panel counts each file before it is done, and once the last one is done it says so: every
// file counted, none remaining, the bar at its end. A job that stopped says nothing of the kind.
TEST_F(CopyEngineTest, TheLastFileDoneShowsEveryFileCounted) {
    writeFile(c("src/a.txt"), "a");
    writeFile(c("src/b, two.txt"), "b");
    fs::create_directories(c("dst"));
    for (const FileWork work : {FileWork::Copy, FileWork::Move}) {
        window = ScriptedWindow();
        const std::string verb = work == FileWork::Copy ? "copy" : "move";
        EXPECT_EQ(run(work, {"a.txt", "b, two.txt"}, "C:\\dst"), JobEnd::Finished);
        ASSERT_EQ(window.shown.size(), 2u) << verb;
        EXPECT_EQ(window.shown[1].done, "1  of  2  done thus far");
        ASSERT_TRUE(window.done) << verb;
        EXPECT_EQ(window.done->file, (work == FileWork::Copy ? "Copying file:  " : "Moving file:  ") + std::string("C:\\src\\b, two.txt"));
        EXPECT_EQ(window.done->done, "2  of  2  done thus far");
        EXPECT_EQ(window.done->remaining, "0  files remaining to " + verb);
        EXPECT_EQ(window.done->barLeft, hub::kProgressBarWidth);
        if (work == FileWork::Move) continue;
        fs::remove_all(c("dst")), fs::create_directories(c("dst"));
    }
    // Cancel while the first file is in hand: that file is done, then the job stops.
    writeFile(c("src/a.txt"), "a");
    writeFile(c("src/b, two.txt"), "b");
    fs::remove_all(c("dst")), fs::create_directories(c("dst"));
    window = ScriptedWindow();
    window.inWait = [&] { window.isClosed = true; };
    EXPECT_EQ(run(FileWork::Copy, {"a.txt", "b, two.txt"}, "C:\\dst"), JobEnd::Stopped);
    EXPECT_FALSE(window.done);
}

TEST_F(CopyEngineTest, ARootSourceShowsNoDoubledBackslash) {
    writeFile(c("a.txt"), "root file");
    fs::create_directories(c("dst"));
    EXPECT_EQ(run(FileWork::Copy, {"a.txt"}, "C:\\dst", "C:\\"), JobEnd::Finished);
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0].file, "Copying file:  C:\\a.txt");
    EXPECT_EQ(window.shown[0].folder, "C:\\dst\\");
    EXPECT_EQ(readFile(c("dst/a.txt")), "root file");
}

// ---- Trees

TEST_F(CopyEngineTest, MoveClearsTheEmptiedFoldersAndKeepsWhatStays) {
    writeFile(c("src/photos/p1.jpg"), "1");
    writeFile(c("src/photos/2005/p2.jpg"), "2");
    writeFile(c("src/photos/2005/raw/r.raw"), "r");
    writeFile(c("src/photos/2004/.hidden"), "h");  // never listed, so 2004 and photos stay
    writeFile(c("src/music/m.mp3"), "m");
    writeFile(c("src/music/keep/k.mp3"), "new k");
    writeFile(c("dst/music/keep/k.mp3"), "old k");  // declined: keep and music stay
    window.overwriteAnswers = {OverwriteAnswer::No};
    EXPECT_EQ(run(FileWork::Move, {"\\photos", "\\music"}, "C:\\dst"), JobEnd::Finished);
    EXPECT_EQ(copyDone, 5);
    for (const char* moved : {"dst/photos/p1.jpg", "dst/photos/2005/p2.jpg", "dst/photos/2005/raw/r.raw", "dst/music/m.mp3"})
        EXPECT_TRUE(exists(c(moved))) << moved;
    EXPECT_EQ(readFile(c("dst/music/keep/k.mp3")), "old k");
    EXPECT_FALSE(exists(c("src/photos/2005")));
    EXPECT_TRUE(exists(c("src/photos/2004/.hidden")));
    EXPECT_TRUE(exists(c("src/music/keep/k.mp3")));
    EXPECT_FALSE(exists(c("src/music/m.mp3")));
}

TEST_F(CopyEngineTest, TheDestinationWhereTheWalkerStandsStopsTheJob) {
    writeFile(c("src/a.txt"), "a");
    writeFile(c("src/b.txt"), "b");
    EXPECT_EQ(run(FileWork::Move, {"a.txt", "b.txt"}, "C:\\SRC"), JobEnd::Stopped);
    EXPECT_EQ(copyDone, 0);
    EXPECT_TRUE(window.shown.empty());
    EXPECT_EQ(readFile(c("src/a.txt")), "a");
}

TEST_F(CopyEngineTest, FilesOntoThemselvesAreSkippedWithoutAQuestion) {
    // A folder item copied into its own folder: the walker stands on the item, so the job runs
    // and every file meets itself.
    writeFile(c("src/photos/p1.jpg"), "photo");
    writeFile(c("src/a.txt"), "a");
    EXPECT_EQ(run(FileWork::Copy, {"\\photos", "a.txt"}, "C:\\src"), JobEnd::Finished);
    EXPECT_EQ(copyDone, 2);
    EXPECT_TRUE(window.overwriteQuestions.empty());
    EXPECT_EQ(readFile(c("src/photos/p1.jpg")), "photo");
    EXPECT_EQ(readFile(c("src/a.txt")), "a");
    // The same in list mode, where each line names its own folder.
    window = {};
    EXPECT_EQ(run(FileWork::Move, {"C:\\src?a.txt"}, "C:\\src", "", "Copying, moving, or backing up files on the x list"),
              JobEnd::Finished);
    EXPECT_EQ(readFile(c("src/a.txt")), "a");
}

TEST_F(CopyEngineTest, ListModeCancelStopsTheJobAndAFailureEndsOnlyItsItem) {
    writeFile(c("data/photos/p.jpg"), "p");
    writeFile(c("data/a.txt"), "new a");
    writeFile(c("data/b.txt"), "b");
    writeFile(c("dst/a.txt"), "old a");
    const std::string list = "Copying, moving, or backing up files on the x list";
    window.overwriteAnswers = {OverwriteAnswer::Cancel};
    EXPECT_EQ(run(FileWork::Copy, {"C:\\data?\\photos", "C:\\data?a.txt", "C:\\data?b.txt"}, "C:\\dst", "", list),
              JobEnd::Stopped);
    EXPECT_EQ(readFile(c("dst/photos/p.jpg")), "p");
    EXPECT_EQ(readFile(c("dst/a.txt")), "old a");
    EXPECT_FALSE(exists(c("dst/b.txt")));
    // A missing file ends its own item without a question; the next item follows.
    window = {};
    EXPECT_EQ(run(FileWork::Copy, {"C:\\data?gone.txt", "C:\\data?b.txt"}, "C:\\dst", "", list), JobEnd::Finished);
    EXPECT_EQ(readFile(c("dst/b.txt")), "b");
    EXPECT_TRUE(window.failures.empty());
}

TEST_F(CopyEngineTest, AFileGoneSinceTheWalkAsksAndYesGoesOn) {
    writeFile(c("src/a.txt"), "a");
    writeFile(c("src/b.txt"), "b");
    writeFile(c("src/c.txt"), "c");
    hub::CopyJob job;
    ASSERT_TRUE(hub::prepareJob({.items = {"a.txt", "b.txt", "c.txt"}, .caption = "..to x", .sourceFolder = "C:\\src",
                                 .destination = "C:\\dst"}, lister, {}, job));
    fs::create_directories(c("dst"));
    fs::remove(c("src/b.txt"));
    window.goOnAnswers = {true};
    hub::CopyEngine engine(job, FileWork::Copy, "C:\\dst", "C:\\src", window, lister);
    EXPECT_EQ(engine.run(), JobEnd::Finished);
    ASSERT_EQ(window.failures.size(), 1u);
    EXPECT_EQ(window.failures[0].rfind("b.txt: ", 0), 0u) << window.failures[0];
    EXPECT_EQ(readFile(c("dst/c.txt")), "c");
    EXPECT_FALSE(exists(c("dst/b.txt")));
    EXPECT_EQ(engine.copyDone(), 3);
    // No stops the job; a folder item that cannot be entered asks as well.
    window = {};
    window.goOnAnswers = {false};
    EXPECT_EQ(run(FileWork::Copy, {"\\gone", "a.txt"}, "C:\\dst2"), JobEnd::Stopped);
    EXPECT_EQ(window.failures.size(), 1u);
    EXPECT_FALSE(exists(c("dst2/a.txt")));
}

// The destination folder is read once; a file another program puts there meanwhile is never
// replaced unasked: its copy or move fails and the error question comes.
TEST_F(CopyEngineTest, AFileThatTurnsUpInTheDestinationMeanwhileIsKept) {
    for (const FileWork work : {FileWork::Copy, FileWork::Move}) {
        SCOPED_TRACE(work == FileWork::Copy ? "copy" : "move");
        fs::remove_all(c("src")); fs::remove_all(c("dst"));
        writeFile(c("src/a.txt"), "a");
        writeFile(c("src/b.txt"), "b");
        fs::create_directories(c("dst"));
        window = {};
        window.inWait = [this] { if (!exists(c("dst/b.txt"))) writeFile(c("dst/b.txt"), "theirs"); };
        window.goOnAnswers = {true};
        EXPECT_EQ(run(work, {"a.txt", "b.txt"}, "C:\\dst"), JobEnd::Finished);
        EXPECT_EQ(readFile(c("dst/b.txt")), "theirs");
        EXPECT_EQ(readFile(c("src/b.txt")), "b");
        ASSERT_EQ(window.failures.size(), 1u);
        EXPECT_EQ(window.failures[0].rfind("b.txt: ", 0), 0u) << window.failures[0];
    }
}

TEST_F(CopyEngineTest, CancelInTheWaitFinishesThatFileOnly) {
    writeFile(c("src/a.txt"), "a");
    writeFile(c("src/b.txt"), "b");
    fs::create_directories(c("dst"));
    window.inWait = [this] { window.isClosed = true; };
    EXPECT_EQ(run(FileWork::Copy, {"a.txt", "b.txt"}, "C:\\dst"), JobEnd::Stopped);
    EXPECT_EQ(readFile(c("dst/a.txt")), "a");
    EXPECT_FALSE(exists(c("dst/b.txt")));
}

// No fixed wait: messages go through before each file and while a large one is written, so a
// Cancel clicked during a big file is seen there; that file is still finished whole and the
// job stops before the next.
TEST_F(CopyEngineTest, CancelWhileALargeFileIsWrittenEndsTheJobAfterThatFile) {
    const std::string big(20 << 20, 'x');
    writeFile(c("src/big.bin"), big);
    writeFile(c("src/next.txt"), "n");
    fs::create_directories(c("dst"));
    int pauses = 0;
    window.inWait = [&] { if (++pauses == 2) window.isClosed = true; }; // the first pause inside big.bin
    EXPECT_EQ(run(FileWork::Copy, {"big.bin", "next.txt"}, "C:\\dst"), JobEnd::Stopped);
    EXPECT_GE(pauses, 3) << "the window is let through between the blocks of a large file";
    EXPECT_EQ(readFile(c("dst/big.bin")), big);
    EXPECT_FALSE(exists(c("dst/next.txt")));
}

// ---- Links

TEST_F(CopyEngineTest, LinksInATreeAreCopiedAndMovedAsThemselves) {
    writeFile(c("target/t.txt"), "target");
    fs::create_directories(c("src/tree"));
    fs::create_symlink(c("target"), c("src/tree/folderlink"));
    fs::create_symlink(c("target/t.txt"), c("src/tree/filelink"));
    fs::create_directories(c("dst"));
    fs::create_directories(c("moved"));
    EXPECT_EQ(run(FileWork::Copy, {"\\tree"}, "C:\\dst"), JobEnd::Finished);
    for (const char* link : {"dst/tree/folderlink", "dst/tree/filelink"}) EXPECT_TRUE(fs::is_symlink(c(link))) << link;
    EXPECT_EQ(fs::read_symlink(c("dst/tree/folderlink")), fs::path(c("target")));
    window = {};
    EXPECT_EQ(run(FileWork::Move, {"\\tree"}, "C:\\moved"), JobEnd::Finished);
    EXPECT_TRUE(fs::is_symlink(c("moved/tree/folderlink")));
    EXPECT_FALSE(exists(c("src/tree")));
    EXPECT_EQ(readFile(c("target/t.txt")), "target");
}

// ---- A second file system and a full disk

class SecondFileSystem : public CopyEngineTest {
protected:
    void SetUp() override {
        CopyEngineTest::SetUp();
        struct stat here {}, shm {};
        if (::stat(driveC.c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev ||
            ::access("/dev/shm", W_OK) != 0)
            GTEST_SKIP() << "no second file system to move to (/dev/shm is missing or on the same one)";
        driveD = "/dev/shm/copy-engine-" + std::to_string(::getpid());
        fs::create_directories(driveD);
        setenv("TORVANE_DRIVES", ("D=" + driveD).c_str(), 1);
        sys::reloadDrives();
    }
    void TearDown() override {
        if (!driveD.empty()) {
            fs::remove_all(driveD);
            unsetenv("TORVANE_DRIVES");
            sys::reloadDrives();
        }
        CopyEngineTest::TearDown();
    }
    std::string driveD;
};

TEST_F(SecondFileSystem, AMoveDeletesEachSourceOnlyAfterItsCopyIsWhole) {
    writeFile(c("src/tree/a.txt"), std::string(100000, 'a'));
    writeFile(c("src/tree/deep/b.txt"), "b");
    writeFile(driveD + "/tree/a.txt", "old");
    fs::create_symlink(c("src/tree/a.txt"), c("src/tree/link"));
    window.overwriteAnswers = {OverwriteAnswer::Yes};
    EXPECT_EQ(run(FileWork::Move, {"\\tree"}, "D:\\"), JobEnd::Finished);
    EXPECT_EQ(readFile(driveD + "/tree/a.txt"), std::string(100000, 'a'));
    EXPECT_EQ(readFile(driveD + "/tree/deep/b.txt"), "b");
    EXPECT_TRUE(fs::is_symlink(driveD + "/tree/link"));
    EXPECT_FALSE(exists(c("src/tree")));
    for (const auto& e : fs::recursive_directory_iterator(driveD))
        EXPECT_EQ(e.path().filename().string().rfind(".copy-", 0), std::string::npos) << "left over: " << e.path();
}

// A file that grows while it is moved to another file system is not moved: the message says
// it changed while it was copied and names it; it stays whole where it was.
TEST_F(SecondFileSystem, AFileThatGrowsWhileMovedStaysAndSaysWhy) {
    writeFile(c("src/grow.bin"), std::string(20 << 20, 'g'));
    int waits = 0;
    window.inWait = [&] {
        if (++waits == 2) { std::FILE* out = std::fopen(c("src/grow.bin").c_str(), "ab"); std::fputs("more", out); std::fclose(out); }
    };
    window.goOnAnswers = {false};
    EXPECT_EQ(run(FileWork::Move, {"grow.bin"}, "D:\\"), JobEnd::Stopped);
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0], std::string(rt::kSourceChangedText) + ": C:\\src\\grow.bin");
    EXPECT_EQ(fs::file_size(c("src/grow.bin")), (20u << 20) + 4);
    EXPECT_FALSE(exists(driveD + "/grow.bin"));
}

// The hidden copies a move to another file system writes before it renames one into place.
Paths hiddenIn(const std::string& folder) {
    Paths hidden;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind('.', 0) == 0) hidden.push_back(e.path().filename().string());
    return hidden;
}

// The program asked to end while a large file is moved to another file system (the end runs
// while the copy lets the window's messages through): its hidden copy goes, the source stays whole.
TEST_F(SecondFileSystem, AnEndInTheMiddleOfAMoveLeavesNoHiddenCopy) {
    const std::string bytes(std::size_t(24) << 20, 'm');
    writeFile(c("src/big.bin"), bytes);
    bool ended = false;
    window.inWait = [&] {
        if (!ended && !hiddenIn(driveD).empty()) { hub::removeFileUnderWay(); ended = true; }
    };
    window.goOnAnswers = {false};
    (void)run(FileWork::Move, {"big.bin"}, "D:\\");
    EXPECT_TRUE(ended) << "no pause came in the middle of the file";
    EXPECT_EQ(hiddenIn(driveD), Paths{});
    EXPECT_FALSE(exists(driveD + "/big.bin"));
    EXPECT_TRUE(readFile(c("src/big.bin")) == bytes) << "the source is not whole";
}

// A run killed in the middle of such a move leaves its hidden copy; the next run's clearing up
// removes it, known by its device and inode, and leaves a file that only looks like one.
TEST_F(SecondFileSystem, AHiddenCopyAKilledMoveLeftGoesAtTheNextStart) {
    const std::string bytes(std::size_t(24) << 20, 'k');
    writeFile(c("src/big.bin"), bytes);
    writeFile(driveD + "/.copy-look-alike", "the user's own");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        window.inWait = [&] { if (hiddenIn(driveD).size() > 1) ::raise(SIGKILL); };
        (void)run(FileWork::Move, {"big.bin"}, "D:\\");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the move was never cut";
    ASSERT_EQ(hiddenIn(driveD).size(), 2u) << "the killed move left no hidden copy to clear up";
    sys::clearUpEndedSaves();
    EXPECT_EQ(hiddenIn(driveD), Paths{".copy-look-alike"});
    EXPECT_EQ(readFile(driveD + "/.copy-look-alike"), "the user's own");
    EXPECT_TRUE(readFile(c("src/big.bin")) == bytes) << "the source is not whole";
}

TEST_F(CopyEngineTest, ADiskThatFillsUpMidFileLosesNothing) {
    // A file-size limit in a child process stands for a full disk: writes past it fail.
    writeFile(c("src/big.bin"), std::string(64 * 1024, 'x'));
    writeFile(c("src/tree/big2.bin"), std::string(64 * 1024, 'y'));
    writeFile(c("dst/big.bin"), "old destination");
    fs::create_directories(c("dst2"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16 * 1024, 16 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        window.overwriteAnswers = {OverwriteAnswer::Yes};
        window.goOnAnswers = {true, true};
        for (FileWork work : {FileWork::Copy, FileWork::Move}) {
            hub::CopyJob job;
            if (!hub::prepareJob({.items = {"big.bin", "\\tree"}, .caption = "..to x", .sourceFolder = "C:\\src",
                                  .destination = work == FileWork::Copy ? "C:\\dst" : "C:\\dst2"}, lister, {}, job))
                ::_exit(10);
            hub::CopyEngine engine(job, work, work == FileWork::Copy ? "C:\\dst" : "C:\\dst2", "C:\\src", window, lister);
            if (engine.run() != JobEnd::Finished) ::_exit(11);
            window.goOnAnswers = {true, true};
        }
        if (window.failures.size() != 2) ::_exit(12); // the move stays on one file system: no copying
        // A file inside a chosen folder is named by its own path, never by the folder's name.
        if (window.failures[1].rfind("C:\\src\\tree\\big2.bin: ", 0) != 0) ::_exit(13);
        // The message names the file on the full drive, not the source.
        if (window.messages[0] != "Disk full: C:\\dst\\big.bin") ::_exit(14);
        if (window.messages[1] != "Disk full: C:\\dst\\tree\\big2.bin") ::_exit(15);
        // The question after a full disk says so, never that the drive may be write protected.
        ::_exit(window.causes == Paths(2, "The drive is full") ? 0 : 16);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readFile(c("dst/big.bin")), "old destination");
    EXPECT_FALSE(exists(c("dst/tree/big2.bin")));
    for (const auto& e : fs::recursive_directory_iterator(c("dst")))
        EXPECT_EQ(e.path().filename().string().rfind(".copy-", 0), std::string::npos) << "left over: " << e.path();
    // The sources are whole; the move within the drive renamed them.
    EXPECT_EQ(readFile(c("dst2/big.bin")), std::string(64 * 1024, 'x'));
    EXPECT_EQ(readFile(c("dst2/tree/big2.bin")), std::string(64 * 1024, 'y'));
}

} // namespace

namespace {

// The program asked to end in the middle of a large file (the end runs while the copy lets the
// window's messages through): the part written goes; the file done before it stays whole.
TEST_F(CopyEngineTest, AnEndInTheMiddleOfAFileLeavesNoPartOfIt) {
    for (const FileWork work : {FileWork::Copy, FileWork::Move}) {
        SCOPED_TRACE(work == FileWork::Copy ? "copy" : "move");
        fs::remove_all(c("src")); fs::remove_all(c("dst"));
        writeFile(c("src/a small.txt"), "whole");
        writeFile(c("src/b large.bin"), std::string(std::size_t(24) << 20, 'b'));
        fs::create_directories(c("dst"));
        bool ended = false;
        window = {};
        window.inWait = [&] {
            struct stat st {};
            if (!ended && ::stat(c("dst/b large.bin").c_str(), &st) == 0 && st.st_size > 0) {
                hub::removeFileUnderWay();
                ended = true;
            }
        };
        (void)run(work, {"a small.txt", "b large.bin"}, "C:\\dst");
        // A move within one file system is a rename, never a copy: nothing is under way then.
        if (work == FileWork::Copy) { EXPECT_TRUE(ended) << "no pause came in the middle of the large file"; }
        EXPECT_EQ(readFile(c("dst/a small.txt")), "whole");
        if (ended) { EXPECT_FALSE(exists(c("dst/b large.bin"))); }
        hub::removeFileUnderWay(); // nothing under way any more: nothing more goes
        EXPECT_EQ(readFile(c("dst/a small.txt")), "whole");
    }
}

} // namespace
