// Opening an archive before its window loads: the password for encrypted entries, the window's
// close mode, and the virus-name list's warnings for the archive's name.
#include "decoder/archive_window/open_archive.h"
#include "tests/decoder/archives/archive_fixture.h"

#include "platform/system/drives.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Plays the user for openarchive: every text it would show is kept in shown, and the replies come
// from answers and password, which a test fills before opening. endProgram only counts, so control
// returns to the code under test and a test can still look at the result.
class RecordingOpening : public decoder::OpeningDialogs {
public:
    std::vector<std::string> shown; // every message, question and prompt, in order
    std::vector<bool> answers;      // Yes/No answers, in order
    std::string password;
    int ends = 0;

    void message(const std::string& text, const std::string&) override { shown.push_back(text); }
    bool askYesNo(const std::string& text) override {
        shown.push_back(text);
        // Replies are used up from the front and an exhausted list means No: with {false, true}
        // the first question gets No, the second Yes and a third No.
        const bool yes = !answers.empty() && answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        return yes;
    }
    std::optional<std::string> removeFile(const std::string& path) override {
        std::error_code ec;
        // fs::remove also returns false, without an error, when the file does not exist, so a
        // missing file counts as a failure too; nullopt stands for a file that was really deleted.
        if (!fs::remove(sys::toHostPath(path), ec)) return std::string("not removed");
        return std::nullopt;
    }
    void endProgram() override { ++ends; }
    std::string askPassword(const std::string& prompt) override {
        shown.push_back(prompt);
        return password;
    }
};

class OpenArchive : public archive_test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        archive_test::writeArchive(zipsHost() + "/plain.zip", {{"a.txt", "a"}});
        archive_test::writeArchive(zipsHost() + "/Secret.ZIP", {{"a.txt", "a", "pw"}});
    }
    decoder::Opening open(const std::string& name, const std::string& commandLine = "") {
        useArchive(name);
        return decoder::openarchive(zip, session, commandLine, opening);
    }
    // The list lies in C:\home, which the fixture makes the session's program folder, and has to
    // be written before open() for its names to count.
    void virusList(const std::string& text) { writeFile(driveC + "/home/viri.dat", text); }

    decoder::NewZip zip;
    RecordingOpening opening;
};

TEST_F(OpenArchive, APlainArchiveOpensWithoutAskingAndCreatesTheList) {
    // A password left from an earlier archive must not survive: opening an archive without
    // encrypted entries leaves it empty.
    session.zipPassword = "left over";
    EXPECT_EQ(open("plain.zip"), decoder::Opening::LoadWindow);
    EXPECT_TRUE(opening.shown.empty());
    EXPECT_EQ(session.zipPassword, "");
    EXPECT_EQ(session.encryptedFlag, 0);
    EXPECT_TRUE(fs::exists(driveC + "/home/viri.dat"));
}

TEST_F(OpenArchive, AnEncryptedArchiveTakesThePasswordAsTyped) {
    opening.password = "pw";
    EXPECT_EQ(open("Secret.ZIP"), decoder::Opening::LoadWindow);
    EXPECT_EQ(opening.shown, std::vector<std::string>{decoder::kPasswordPrompt});
    EXPECT_EQ(session.zipPassword, "pw");
    EXPECT_EQ(opening.ends, 0);
}

TEST_F(OpenArchive, NoPasswordEndsTheProgram) {
    EXPECT_EQ(open("Secret.ZIP"), decoder::Opening::Ended);
    EXPECT_EQ(opening.ends, 1);
    EXPECT_EQ(session.zipPassword, "");
}

// Without a password an archive whose files are partly encrypted still opens: its plain files are
// extracted, and the extraction names the encrypted ones it left out.
TEST_F(OpenArchive, NoPasswordStillOpensTheArchivesPlainFiles) {
    archive_test::writeArchive(zipsHost() + "/part.zip", {{"open.txt", "o"}, {"locked.txt", "l", "pw"}});
    EXPECT_EQ(open("part.zip"), decoder::Opening::LoadWindow);
    EXPECT_EQ(opening.ends, 0);
    EXPECT_EQ(session.zipPassword, "");
    session.workDir = "C:\\home\\temp";
    // Both rows are selected, so locked.txt is left out for want of a password and not because
    // nobody chose it.
    archive_test::Rows rows(2, true);
    archive_test::Progress progress;
    const decoder::ExtractionReport report = decoder::extractentries(zip, session, rows, progress, dialogs);
    EXPECT_EQ(readFile(driveC + "/home/temp/open.txt"), "o");
    EXPECT_FALSE(fs::exists(driveC + "/home/temp/locked.txt"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("encrypted and no password was given"), std::string::npos);
    EXPECT_NE(dialogs.messages[0].find("locked.txt"), std::string::npos);
    EXPECT_EQ(report.notExtracted, std::vector<std::string>{"locked.txt"});
}

TEST_F(OpenArchive, OnlyArchiveNamesAreListedForAPassword) {
    // The bytes are those of the encrypted archive and only the name differs, so the absent prompt
    // shows that the name decides. Secret.ZIP, with its extension in capitals, does get the
    // prompt.
    fs::copy_file(zipsHost() + "/Secret.ZIP", zipsHost() + "/secret.bin");
    EXPECT_EQ(open("secret.bin"), decoder::Opening::LoadWindow);
    EXPECT_TRUE(opening.shown.empty());
}

// A file that does not list as an archive is told once, each with its own reason, and nothing
// opens: no password is asked and no window loads.
TEST_F(OpenArchive, AFileThatIsNoWholeArchiveSaysWhatItIsAndOpensNothing) {
    const std::string whole = readFile(zipsHost() + "/Secret.ZIP");
    std::string damaged = whole;
    // Only the first byte of the first central directory header changes; the end record stays
    // whole, so the file counts as damaged and not as cut short.
    damaged[damaged.find(std::string("PK\x01\x02", 4))] = 'X'; // its list of files no longer reads
    // told is the start of the expected message. nothing.zip is a bare end record, 4 signature
    // bytes and 18 zero bytes, so its entry count is 0. For behind.zip, 5000 / 1024 is 4.88, told
    // as 4.9 KB.
    const struct {
        const char* name;
        std::string bytes;
        const char* told;
    } cases[] = {
        {"empty.zip", "", "C:\\zips\\empty.zip is empty: there is no ZIP file in it to open."},
        {"text.zip", "not an archive at all",
         "C:\\zips\\text.zip is not a ZIP file, so it cannot be opened."},
        {"cut.zip", whole.substr(0, whole.size() / 2),
         "C:\\zips\\cut.zip is cut short: the end of the ZIP file is missing, so it cannot be opened."},
        {"damaged.zip", damaged, "C:\\zips\\damaged.zip is damaged"},
        {"nothing.zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'),
         "C:\\zips\\nothing.zip is an empty ZIP file: it holds no files."},
        // Another tool reads past bytes put in front of a ZIP file: they are named for what they are.
        {"behind.zip", std::string(5000, '#') + whole,
         "C:\\zips\\behind.zip begins with 5,000 bytes (4.9 KB) of other data in front of its ZIP file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(zipsHost() + "/" + c.name, c.bytes);
        // The recorder serves all the cases, so it is emptied for the count of one message to
        // belong to this case alone.
        opening.shown.clear();
        EXPECT_EQ(open(c.name), decoder::Opening::Refused);
        ASSERT_EQ(opening.shown.size(), 1u);
        // rfind from position 0 can match only at the start, so a longer message passes as long as
        // it begins with told.
        EXPECT_EQ(opening.shown[0].rfind(c.told, 0), 0u) << opening.shown[0];
        EXPECT_EQ(opening.ends, 0);
    }
}

TEST_F(OpenArchive, TheCloseModeByHowTheProgramStarted) {
    struct Case {
        const char* commandLine;
        std::optional<int> before, after;
    };
    // Without /un the mode becomes 1. With /un an unset mode stays unset, while a mode already
    // set, here 3, turns into 1.
    const Case cases[] = {
        {"", std::nullopt, 1},
        {"?", std::nullopt, 1},
        {"/un C:\\zips\\plain.zip", std::nullopt, std::nullopt}, // closing ends the program
        {"/un C:\\zips\\plain.zip", 3, 1},                       // a book reader gave the launcher back
    };
    for (const Case& c : cases) {
        session.archiveWindowMode = c.before;
        (void)open("plain.zip", c.commandLine);
        EXPECT_EQ(session.archiveWindowMode, c.after) << c.commandLine;
    }
}

TEST_F(OpenArchive, TheListsLowerCaseNamesWarnAndSizesNever) {
    // PLAIN.zip matches the two lower-case lines, and each gives a full warning although they are
    // equal; the first line, with its capital and its size, gives none.
    virusList("Plain.zip,=22\r\nplain.zip\r\nplain.zip\r\n");
    opening.answers = {false, false, false, false}; // keep it, do not quit, twice
    EXPECT_EQ(open("PLAIN.zip"), decoder::Opening::LoadWindow);
    const std::string path = "C:\\zips\\PLAIN.zip";
    const std::vector<std::string> once = {common::warning_texts::kNameMatch, common::warning_texts::kCaution,
                                           common::warning_texts::kAskDeleteHead + path +
                                               common::warning_texts::kAskDeleteShort,
                                           common::warning_texts::kQuitNow};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(opening.shown, twice);
}

TEST_F(OpenArchive, DeletingTheListedArchiveEndsTheProgram) {
    virusList("plain.zip\r\n");
    // Yes to the deletion is the only reply needed: the notice that the file is gone comes fourth,
    // where the question about quitting would have been.
    opening.answers = {true};
    EXPECT_EQ(open("plain.zip"), decoder::Opening::Ended);
    EXPECT_FALSE(fs::exists(zipsHost() + "/plain.zip"));
    ASSERT_EQ(opening.shown.size(), 4u);
    EXPECT_EQ(opening.shown[3], "C:\\zips\\plain.zip" + std::string(common::warning_texts::kDeleted));
    EXPECT_EQ(opening.ends, 1);
}

TEST_F(OpenArchive, QuittingAtTheWarningEndsAndAnArchiveInARootHasOneBackslash) {
    fs::copy_file(zipsHost() + "/plain.zip", driveC + "/plain.zip");
    virusList("plain.zip\r\n");
    opening.answers = {false, true};
    // Set by hand, as useArchive() points at C:\zips: a root folder already ends in a backslash,
    // and the path in the question must not gain a second one.
    session.currentDir = "C:\\";
    session.currentName = "plain.zip";
    EXPECT_EQ(decoder::openarchive(zip, session, "", opening), decoder::Opening::Ended);
    EXPECT_EQ(opening.shown[2], common::warning_texts::kAskDeleteHead + std::string("C:\\plain.zip") +
                                    common::warning_texts::kAskDeleteShort);
    EXPECT_EQ(opening.ends, 1);
    EXPECT_TRUE(fs::exists(driveC + "/plain.zip"));
}

} // namespace
