// The extraction into the work folder: names as stored, progress per row, the pre-delete in the
// program's own folders, the question beside a user's files, passwords and the entry limit.
#include "tests/decoder/archives/archive_fixture.h"

#include "platform/system/current_dir.h"

#include <filesystem>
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

// A process number no process has now: a child that ended and was waited for.
pid_t endedRun() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(Extraction, TheUsersFilesAKilledRunSetAsideComeBackOrAreNamed) {
    // A run killed at each step of "Replace? Yes": after setting one file aside, after setting
    // both aside, and after the archive's copies took their places.
    session.workDir = "C:\\zips";
    const std::string ended = std::to_string(endedRun());
    const std::string mine = std::to_string(::getpid());
    struct Case {
        const char* name;
        std::vector<std::string> copiesInPlace; // the archive's copies the killed run wrote
    } const cases[] = {
        {"killed after setting one file aside", {}},
        {"killed before the copies were written", {}},
        {"killed after the copies were written", {"b.txt", "c.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(zipsHost());
        fs::create_directories(zipsHost());
        writeArchive(zipsHost() + "/four.zip",
                     {{"DIR/File.TXT", "one"}, {"b.txt", "two"}, {"c.txt", "three"}, {"d.txt", "four"}});
        writeFile(zipsHost() + "/.b.txt.kept-" + ended + "-1", "the user's own b");
        if (std::string(c.name) != "killed after setting one file aside")
            writeFile(zipsHost() + "/.c.txt.kept-" + ended + "-2", "the user's own c");
        else
            writeFile(zipsHost() + "/c.txt", "the user's own c");
        for (const std::string& copy : c.copiesInPlace)
            writeFile(zipsHost() + "/" + copy, "the archive's copy");
        // One this run set aside itself, and one of a run still going, are no one else's.
        writeFile(zipsHost() + "/.d.txt.kept-" + mine + "-1", "waits for this run");
        dialogs.messages.clear();
        dialogs.questions.clear();
        dialogs.answer = false;
        extract();
        if (c.copiesInPlace.empty()) {
            // Both back in their places, then asked about as the user's files they are.
            EXPECT_EQ(readFile(zipsHost() + "/b.txt"), "the user's own b");
            EXPECT_EQ(readFile(zipsHost() + "/c.txt"), "the user's own c");
            EXPECT_TRUE(dialogs.messages.empty());
            ASSERT_EQ(dialogs.questions.size(), 1u);
            EXPECT_NE(dialogs.questions[0].find("b.txt"), std::string::npos);
        } else {
            // Their places are taken by copies that may have been edited since: both stay, and
            // the user is told where their own files wait.
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_NE(dialogs.messages[0].find(".b.txt.kept-" + ended + "-1"), std::string::npos);
            EXPECT_NE(dialogs.messages[0].find(".c.txt.kept-" + ended + "-2"), std::string::npos);
            EXPECT_EQ(readFile(zipsHost() + "/.b.txt.kept-" + ended + "-1"), "the user's own b");
        }
        EXPECT_EQ(readFile(zipsHost() + "/.d.txt.kept-" + mine + "-1"), "waits for this run");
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
