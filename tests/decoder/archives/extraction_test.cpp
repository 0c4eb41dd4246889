// The extraction into the work folder: names as stored, progress per row, the pre-delete in the
// program's own folders, the question beside a user's files, passwords and the entry limit.
#include "tests/decoder/archives/archive_fixture.h"

#include "platform/system/current_dir.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

using namespace archive_test;
namespace fs = std::filesystem;

namespace {

class Extraction : public ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        writeArchive(zipsHost() + "/four.zip",
                     {{"DIR/File.TXT", "one"}, {"b.txt", "two"}, {"c.txt", "three"}, {"d.txt", "four"}});
        useArchive("four.zip");
    }

    decoder::ExtractionReport extract(std::size_t rows = 4, bool selected = true) {
        Rows list(rows, selected);
        auto report = decoder::extractentries(zip, session, list, progress, dialogs);
        lastRows = list;
        return report;
    }

    decoder::NewZip zip;
    Progress progress;
    Rows lastRows{0};
};

TEST_F(Extraction, IntoTheProgramsTempFolderReplacingOlderFiles) {
    session.workDir = "C:\\home\\temp";
    writeFile(driveC + "/home/temp/b.txt", "older");
    const auto report = extract();
    EXPECT_TRUE(report.notExtracted.empty());
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(readFile(driveC + "/home/temp/DIR/File.TXT"), "one");
    EXPECT_EQ(readFile(driveC + "/home/temp/b.txt"), "two");
    // The strip follows the bytes written (15 of them here) from 0 to the end.
    ASSERT_GE(progress.steps.size(), 3u);
    EXPECT_EQ(progress.steps.front(), std::make_pair(std::uint64_t(0), std::uint64_t(1)));
    EXPECT_EQ(progress.steps[progress.steps.size() - 2],
              std::make_pair(std::uint64_t(15), std::uint64_t(15)));
    EXPECT_EQ(progress.steps.back(), std::make_pair(std::uint64_t(1), std::uint64_t(1)));
    for (std::size_t i = 2; i + 1 < progress.steps.size(); ++i)
        EXPECT_GE(progress.steps[i].first, progress.steps[i - 1].first);
    EXPECT_EQ(lastRows.selected, std::vector<bool>(4, true));
    EXPECT_EQ(sys::CurDir(), "C:\\home\\temp");
}

TEST_F(Extraction, NothingSelectedDoesNothing) {
    session.workDir = "C:\\home\\temp";
    extract(4, false);
    EXPECT_TRUE(progress.steps.empty());
    EXPECT_FALSE(fs::exists(driveC + "/home/temp/b.txt"));
}

TEST_F(Extraction, BesideTheUsersFilesOneQuestionAndNoKeepsThem) {
    session.workDir = "C:\\zips";
    writeFile(zipsHost() + "/b.txt", "the user's own b");
    writeFile(zipsHost() + "/c.txt", "the user's own c");
    dialogs.answer = false;
    const auto report = extract();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_NE(dialogs.questions[0].find("b.txt"), std::string::npos);
    EXPECT_NE(dialogs.questions[0].find("c.txt"), std::string::npos);
    EXPECT_EQ(readFile(zipsHost() + "/b.txt"), "the user's own b");
    EXPECT_EQ(readFile(zipsHost() + "/c.txt"), "the user's own c");
    EXPECT_EQ(readFile(zipsHost() + "/d.txt"), "four");
    EXPECT_EQ(report.declined.size(), 2u);

    // Files this run extracted are replaced without asking; Yes replaces the user's.
    dialogs.questions.clear();
    dialogs.answer = true;
    extract();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].find("d.txt"), std::string::npos);
    EXPECT_EQ(readFile(zipsHost() + "/b.txt"), "two");
}

const std::string kOddName = "100%25 odd, \xC3\xA9t\xC3\xA9.txt";

// Where a run is killed: once the user's files are set aside, before anything is written (the
// progress strip's first step); once every file is written (its last); once a book's files were
// handed to its reader; once the user edited one of them after that.
enum class Kill { BeforeWriting, AfterWriting, AfterHandOver, AfterEdit };

class KilledAt : public decoder::ExtractionProgress {
public:
    explicit KilledAt(Kill when) : when_(when) {}
    void step(std::uint64_t done, std::uint64_t total) override {
        ++steps_;
        if (when_ == Kill::BeforeWriting && steps_ == 1) ::_exit(0);
        if (when_ == Kill::AfterWriting && steps_ > 1 && done == 1 && total == 1) ::_exit(0);
    }

private:
    Kill when_;
    int steps_ = 0;
};

// A run of the program, in a process of its own, that extracts four.zip into C:\zips with "Replace?
// Yes", its files those of a book (which go again when the book closes) or not, and is killed
// `when`. Its record stays in `records`, as a killed run leaves it.
void killedRun(const decoder::Session& session, const std::string& records, bool book, Kill when,
               const std::string& zips) {
    const pid_t child = ::fork();
    if (child == 0) {
        decoder::NewZip zip;
        zip.extractedFiles.keepRecordIn(records);
        RecordingDialogs dialogs;
        dialogs.answer = true;
        Rows rows(5, true);
        KilledAt progress(when);
        (void)decoder::extractentries(zip, session, rows, progress, dialogs);
        if (book)
            for (const char* name : {"b.txt", "c.txt", "d.txt", "DIR/File.TXT"})
                zip.extractedFiles.markTemporary(zips + "/" + name);
        if (when == Kill::AfterEdit) std::ofstream(zips + "/c.txt", std::ios::app) << " edited";
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

TEST_F(Extraction, WhatAKilledRunLeftIsUndoneByItsRecordAtTheNextStart) {
    session.workDir = "C:\\zips";
    const std::string records = scratch + "/records";
    struct Case {
        const char* name;
        bool book;
        Kill when;
        // What the user finds in C:\zips after the next start settled the record; "" for nothing.
        std::map<std::string, std::string> after;
        std::vector<std::string> named; // the user's files still waiting, named
    } const cases[] = {
        {"a book's run killed before its files were written",
         true,
         Kill::BeforeWriting,
         {{"b.txt", "the user's own b"}, {"c.txt", "the user's own c"}, {"d.txt", ""}, {"DIR", ""}},
         {}},
        {"a book's run killed once the reader had its files",
         true,
         Kill::AfterHandOver,
         {{"b.txt", "the user's own b"}, {"c.txt", "the user's own c"}, {"d.txt", ""}, {"DIR", ""}},
         {}},
        // The user edited the copy in place of c.txt: it stays, and their own file is named.
        {"a book's run killed after the user edited a copy",
         true,
         Kill::AfterEdit,
         {{"b.txt", "the user's own b"}, {"c.txt", "three edited"}, {"d.txt", ""}, {"DIR", ""}},
         {"c.txt"}},
        // An unpacked archive's files stay where the user had none; the user's own come back.
        {"an unpacking run killed once its files were written",
         false,
         Kill::AfterWriting,
         {{"b.txt", "the user's own b"},
          {"c.txt", "the user's own c"},
          {"d.txt", "four"},
          {"DIR/File.TXT", "one"}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(zipsHost());
        fs::remove_all(records);
        fs::create_directories(zipsHost());
        writeArchive(zipsHost() + "/four.zip", {{"DIR/File.TXT", "one"},
                                                {"b.txt", "two"},
                                                {"c.txt", "three"},
                                                {"d.txt", "four"},
                                                {kOddName, "five"}});
        writeFile(zipsHost() + "/b.txt", "the user's own b");
        // A name the record must keep apart from its own fields and escapes.
        writeFile(zipsHost() + "/" + kOddName, "the user's own odd one");
        writeFile(zipsHost() + "/c.txt", "the user's own c");
        // A file of the user's whose name looks like one set aside is no run's to touch.
        writeFile(zipsHost() + "/.d.txt.kept-1-1", "the user's own, oddly named");
        killedRun(session, records, c.book, c.when, zipsHost());
        if (c.when != Kill::BeforeWriting) {
            EXPECT_EQ(readFile(zipsHost() + "/" + kOddName), "five") << "the odd name was not extracted";
        }
        // The record of a run that lives (one holding its lock) is not touched either.
        decoder::NewZip living;
        living.extractedFiles.keepRecordIn(records);
        living.extractedFiles.extracting(zipsHost() + "/four.zip", 1, 0);

        // A record another run was killed while making.
        const pid_t gone = ::fork();
        if (gone == 0) ::_exit(0);
        ::waitpid(gone, nullptr, 0);
        writeFile(records + "/.making-" + std::to_string(gone) + "-7", "");
        // And one named after a number a living process has now (this one): no lock, no run.
        writeFile(records + "/.making-" + std::to_string(::getpid()) + "-8", "");

        std::vector<std::string> waiting = decoder::settleEndedRuns(records);
        EXPECT_EQ(readFile(zipsHost() + "/" + kOddName), "the user's own odd one");
        for (const auto& [name, bytes] : c.after) {
            if (bytes.empty())
                EXPECT_FALSE(fs::exists(zipsHost() + "/" + name)) << name;
            else
                EXPECT_EQ(readFile(zipsHost() + "/" + name), bytes) << name;
        }
        ASSERT_EQ(waiting.size(), c.named.size());
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            EXPECT_EQ(waiting[i].rfind(zipsHost() + "/." + c.named[i] + ".kept-", 0), 0u) << waiting[i];
            EXPECT_EQ(readFile(waiting[i]), "the user's own c");
        }
        EXPECT_EQ(readFile(zipsHost() + "/.d.txt.kept-1-1"), "the user's own, oddly named");
        EXPECT_TRUE(fs::exists(zipsHost() + "/four.zip"));
        // Settled once: the record is gone, and a second start finds nothing more to do.
        EXPECT_TRUE(decoder::settleEndedRuns(records).empty());
        living.extractedFiles.settle();
        EXPECT_TRUE(fs::is_empty(records));
    }
}

TEST_F(Extraction, AWrongPasswordIsReportedOnceAndWritesNothing) {
    writeArchive(zipsHost() + "/locked.zip",
                 {{"a.txt", "secret a", "right"}, {"b.txt", "secret b", "right"}});
    useArchive("locked.zip");
    session.workDir = "C:\\home\\temp";
    session.zipPassword = "wrong";
    const auto report = extract(2);
    EXPECT_EQ(report.notExtracted.size(), 2u);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].rfind("The password is wrong for these files", 0), 0u)
        << dialogs.messages[0];
    EXPECT_FALSE(fs::exists(driveC + "/home/temp/a.txt"));
    EXPECT_FALSE(fs::exists(driveC + "/home/temp/b.txt"));
    // The password never stays in the record.
    EXPECT_EQ(zip.unzip.strings.text(zipio::UnzipField::Password), "");

    session.zipPassword = "right";
    dialogs.messages.clear();
    extract(2);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(readFile(driveC + "/home/temp/a.txt"), "secret a");
}

TEST_F(Extraction, EscapingNamesTouchNothingOutsideTheWorkFolder) {
    writeArchive(zipsHost() + "/escape.zip",
                 {{"../victim.txt", "evil"}, {"ok.txt", "fine"}, {"out/victim.txt", "through a link"}});
    writeFile(driveC + "/home/victim.txt", "precious");
    fs::create_directory_symlink(driveC + "/home", driveC + "/home/temp/out");
    useArchive("escape.zip");
    session.workDir = "C:\\home\\temp";
    const auto report = extract(3);
    EXPECT_EQ(readFile(driveC + "/home/victim.txt"), "precious");
    EXPECT_EQ(readFile(driveC + "/home/temp/ok.txt"), "fine");
    const std::vector<std::string> refused{"../victim.txt", "out/victim.txt"};
    EXPECT_EQ(report.notExtracted, refused);
}

TEST_F(Extraction, TooManyEntriesStopBeforeAnythingIsWritten) {
    zipio::UnzipLimits limits;
    limits.entries = 3;
    decoder::NewZip limited(limits);
    session.workDir = "C:\\home\\temp";
    Rows list(4, true);
    const auto report = decoder::extractentries(limited, session, list, progress, dialogs);
    EXPECT_TRUE(report.tooManyEntries);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(fs::is_empty(driveC + "/home/temp"));
    EXPECT_TRUE(progress.steps.empty());
}

} // namespace

namespace {

TEST(ExtractionStrip, PercentAndCoverEdgeByRow) {
    const struct {
        std::uint64_t done, total;
        const char* text;
        int left; // in a strip 3690 twips wide
    } rows[] = {
        {1, 4, "25%", 922},   {2, 4, "50%", 1845}, {3, 4, "75%", 2768},
        {4, 4, "100%", 3690}, {1, 3, "33%", 1230},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(decoder::progressText(r.done, r.total), r.text) << r.done << "/" << r.total;
        EXPECT_EQ(decoder::progressLeft(3690, r.done, r.total), r.left) << r.done << "/" << r.total;
    }
}

} // namespace
