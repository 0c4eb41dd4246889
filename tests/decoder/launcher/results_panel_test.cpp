// The results panel's checks and dialogues, on a recording view with scripted answers.
#include "decoder/launcher/results_panel.h"

#include "decoder/launcher/antivirus.h"
#include "decoder/launcher/failure_reason.h"
#include "decoder/launcher/panel_texts.h"

#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "tests/support/limited_child.h"
#include "tests/support/recorder.h"
#include "tests/support/suite_test.h"

#include <deque>
#include <filesystem>

namespace fs = std::filesystem;
namespace w = common::warning_texts;

namespace {

// Records every dialogue as "kind: text" and answers questions from a script.
class RecordingView : public decoder::PanelView {
public:
    // Stands in for the list on the panel; the panel reads and changes it through the entry
    // methods below.
    std::vector<std::string> entries;
    // Set by the tests, never by the view itself; -1 stands for no selection.
    int selected = 0;
    bool buttonsEnabled = true;
    // Taken from the front, one for each question, by askYesNo and askCarefully alike, so the
    // order must follow the dialogues.
    std::deque<bool> answers;
    // Each call of input takes one from the front, so a test has to queue one for every prompt it
    // causes.
    std::deque<std::optional<std::string>> inputs;
    std::vector<std::string> log;
    std::vector<std::string> opened;
    int ends = 0, troubleWindows = 0, choosers = 0;
    std::optional<std::string> removeFailure; // a removal that fails with this reason

    // An untitled message has no separator, as in "message: File already exists"; a titled one
    // reads "message: title | text".
    void message(const std::string& text, const std::string& title) override {
        log.push_back("message: " + (title.empty() ? "" : title + " | ") + text);
    }
    bool askYesNo(const std::string& text) override { return answer("ask: " + text); }
    // Logged under its own prefix, so a test can tell which kind of question the panel chose.
    bool askCarefully(const std::string& text, const std::string& title) override {
        return answer("careful: " + (title.empty() ? "" : title + " | ") + text);
    }
    // Logs the attempt first, so failed removals show up too. With removeFailure set the disk is
    // not touched. Otherwise the file is really removed, and an empty result means success;
    // fs::remove also returns false for a file that does not exist, which gives the same reason as
    // an error.
    std::optional<std::string> removeFile(const std::string& path) override {
        log.push_back("remove: " + path);
        if (removeFailure) return removeFailure;
        std::error_code error;
        if (!fs::remove(sys::toHostPath(path), error)) return std::string("File not found");
        return std::nullopt;
    }
    // Returns to the panel instead of ending the process, so the tests can check that nothing is
    // opened afterwards.
    void endProgram() override {
        log.push_back("end");
        ++ends;
    }
    int selectedIndex() const override { return selected; }
    std::string entry(int index) const override { return entries.at(index); }
    int entryCount() const override { return static_cast<int>(entries.size()); }
    void setEntry(int index, const std::string& name) override { entries.at(index) = name; }
    void removeEntry(int index) override { entries.erase(entries.begin() + index); }
    void disableFileButtons() override { buttonsEnabled = false; }
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) override {
        log.push_back("input: " + title + " | " + prompt + " | " + defaultText);
        auto a = inputs.front();
        inputs.pop_front();
        return a;
    }
    void openDocument(const std::string& path) override {
        log.push_back("open: " + path);
        opened.push_back(path);
    }
    void troubleWindow() override {
        log.push_back("trouble window");
        ++troubleWindows;
    }
    void antivirusChooser() override {
        log.push_back("chooser");
        ++choosers;
    }

private:
    // The question is logged before the script is consulted. Running out of answers fails the test
    // but does not stop it: the panel gets No and carries on.
    bool answer(const std::string& line) {
        log.push_back(line);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << line;
            return false;
        }
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
};

// Gives the panel a program folder, C:\home, for its viri.dat and antivir.dat lists, and a folder
// C:\in that holds the decoded files next to mail.eml, the encoded source the panel may offer to
// delete.
class ResultsPanel : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        fs::create_directories(driveC + "/home");
        fs::create_directories(driveC + "/in");
        session.programDir = "C:\\home";
        session.savedPath = "C:\\in\\mail.eml";
        writeFile(driveC + "/in/mail.eml", "encoded");
        // The list holds bare names, while the expected paths all start with C:\in, so that has to
        // be the current folder.
        ASSERT_TRUE(sys::ChDrive("C:"));
        ASSERT_TRUE(sys::ChDir("C:\\in"));
    }
    // Lists one decoded file and double-clicks it.
    void open(const std::string& name, const std::string& bytes) {
        // Writes the file anew on every call, so a test can open several files in turn, each as
        // the only entry.
        writeFile(driveC + "/in/" + name, bytes);
        view.entries = {name};
        view.selected = 0;
        panel.openSelected();
    }
    // The list has one entry to a line: a file name, compared without regard to case, or "=" and a
    // size, so "=4" matches a file of four bytes.
    void viri(const std::string& list) { writeFile(driveC + "/home/viri.dat", list); }
    // The log's lines that start with the prefix.
    std::vector<std::string> only(const std::string& prefix) const {
        std::vector<std::string> lines;
        // rfind with position 0 can only match at the start, which makes it a prefix test.
        for (const auto& l : view.log)
            if (l.rfind(prefix, 0) == 0) lines.push_back(l);
        return lines;
    }

    // The panel works on these two objects and not on copies, so they are declared first: members
    // are built in this order and destroyed in reverse.
    decoder::Session session;
    RecordingView view;
    decoder::ResultsPanel panel{session, view};
};

// Programs, scripts and launchers that came in a posting are warned about and never opened, as
// the desktop would run them; other risky files open once the user goes on.
TEST_F(ResultsPanel, RiskyTypesWarnBeforeOpeningAndProgramsNeverOpen) {
    // The names probe the edges of each rule: "zl" needs one more character to count, and "exe1"
    // is not "exe". "program" is recognised by its contents and "runs" by its execute permission
    // alone. The ELF bytes are split into two literals because a hex escape takes in every hex
    // digit after it, and "E" is one.
    const struct Case {
        const char* name;
        const char* bytes;
        bool executableBit;
        const char* warning; // nullptr: opened without a warning
    } cases[] = {
        {"report.zlx", "data", false, w::kZl},
        {"report.zl1", "data", false, w::kZl},
        {"report.zl", "data", false, nullptr},
        {"setup.EXE", "data", false, w::kExe},
        {"setup.exe1", "data", false, nullptr},
        {"a.pif", "data", false, w::kPif},
        {"a.scr", "data", false, w::kScr},
        {"a.vbs", "data", false, w::kVbs},
        {"a.sh", "echo hi", false, w::kRunnable},
        {"a.desktop", "[Desktop Entry]", false, w::kRunnable},
        {"program",
         "\x7f"
         "ELF\x02\x01",
         false, w::kRunnable},
        {"runs", "plain words", true, w::kRunnable},
        {"notes.txt", "plain words", false, nullptr},
    };
    for (const Case& c : cases) {
        view.log.clear();
        view.opened.clear();
        writeFile(driveC + "/in/" + c.name, c.bytes);
        // Set on the file before open writes it a second time; the case relies on that rewrite
        // keeping the permission.
        if (c.executableBit)
            fs::permissions(driveC + "/in/" + c.name, fs::perms::owner_exec, fs::perm_options::add);
        if (c.warning) view.answers = {false, false}; // keep it, do not quit
        open(c.name, c.bytes);
        // Compares the text, not the pointers. The zl types are warned about but still open, so
        // they do not count as programs here.
        const bool program = c.warning && c.warning != std::string(w::kZl);
        ASSERT_EQ(view.opened.size(), program ? 0u : 1u) << c.name;
        if (program) { // never opened, and the last word says so
            EXPECT_EQ(view.log.back(), std::string("message: ") + decoder::panel_texts::kProgramNotOpened)
                << c.name;
        }
        if (!c.warning) {
            EXPECT_EQ(view.log.front(), std::string("message: ") + decoder::panel_texts::kAboutToOpen)
                << c.name;
            // Just the notice and the opening itself, with no question in between.
            EXPECT_EQ(view.log.size(), 2u) << c.name;
            continue;
        }
        // The zl warning has a title and a longer question but no caution after it, so its
        // question comes at index 1 instead of 2.
        const bool zl = c.warning == std::string(w::kZl);
        EXPECT_EQ(view.log[0],
                  std::string("message: ") + (zl ? std::string(w::kZlTitle) + " | " : "") + c.warning)
            << c.name;
        const std::string question = std::string("ask: ") + w::kAskDeleteHead + "C:\\in\\" + c.name +
                                     (zl ? w::kAskDeleteLong : w::kAskDeleteShort);
        EXPECT_EQ(view.log[zl ? 1 : 2], question) << c.name;
        if (!zl) {
            EXPECT_EQ(view.log[1], std::string("message: ") + w::kCaution) << c.name;
        }
    }
}

TEST_F(ResultsPanel, DeletingTheFileAndItsSourceEndsTheProgram) {
    // The entry is in lower case and the file is Photo.EXE, so this also shows that names match
    // without regard to case.
    viri("photo.exe\r\n");
    view.answers = {true, true};
    open("Photo.EXE", "MZ data");
    // The whole log is compared, so this also proves that the checks stop once the file is
    // deleted: the .exe warning, which would come after the name match, never appears.
    EXPECT_EQ(view.log,
              (std::vector<std::string>{
                  std::string("message: ") + w::kNameMatch,
                  std::string("message: ") + w::kCaution,
                  std::string("ask: ") + w::kAskDeleteHead + "C:\\in\\Photo.EXE" + w::kAskDeleteShort,
                  "remove: C:\\in\\Photo.EXE",
                  std::string("message: C:\\in\\Photo.EXE") + w::kDeleted,
                  std::string("ask: ") + w::kAskSourceHead + "C:\\in\\mail.eml" + w::kAskSourceTail,
                  "remove: C:\\in\\mail.eml",
                  std::string("message: C:\\in\\mail.eml") + w::kSourceDeleted,
                  "end",
              }));
    EXPECT_FALSE(fs::exists(driveC + "/in/Photo.EXE"));
    EXPECT_FALSE(fs::exists(driveC + "/in/mail.eml"));
    EXPECT_TRUE(view.opened.empty());
}

TEST_F(ResultsPanel, AFailedDeletionSaysWhyAndNeverThatItWent) {
    viri("photo.exe\r\n");
    // Makes every removal in this test fail, whichever file it is for.
    view.removeFailure = "Permission denied";
    view.answers = {true, false};
    open("photo.exe", "data");
    // Comparing the whole list allows just one message that starts with this path, so a claim that
    // the file was deleted would fail here too.
    EXPECT_EQ(only("message: C:\\in\\photo.exe"),
              std::vector<std::string>{"message: C:\\in\\photo.exe" + std::string(w::kNotDeleted) +
                                       "Permission denied"});
    // A failed removal still leads to the end of the program and not on to opening the file.
    EXPECT_EQ(view.ends, 1);
    EXPECT_TRUE(view.opened.empty());
}

TEST_F(ResultsPanel, KeepingTheFileThenQuittingOpensNothing) {
    viri("photo.exe\r\n");
    // No to deleting, then Yes to quitting.
    view.answers = {false, true};
    open("photo.exe", "data");
    EXPECT_EQ(view.log.back(), "end");
    EXPECT_EQ(only("ask: ").back(), std::string("ask: ") + w::kQuitNow);
    EXPECT_TRUE(view.opened.empty());
    EXPECT_TRUE(fs::exists(driveC + "/in/photo.exe"));
}

TEST_F(ResultsPanel, TwoMatchesGiveTwoDialoguesInFileOrderThenTheProgramStaysClosed) {
    // "data" is four bytes long, so the first line matches by size and the second by name.
    viri("=4\r\nphoto.exe\r\n");
    // Each of the three warnings asks twice, whether to delete and whether to quit, which makes
    // six answers.
    view.answers = {false, false, false, false, false, false}; // list size, list name, .exe
    open("photo.exe", "data");
    const auto messages = only("message: ");
    // Each warning is followed by a caution, so the warnings stand at 0, 2 and 4 and the cautions
    // at 1, 3 and 5. The seventh message says that the program was not opened.
    ASSERT_GE(messages.size(), 7u);
    EXPECT_EQ(messages[0], std::string("message: ") + w::kSizeMatch);
    EXPECT_EQ(messages[2], std::string("message: ") + w::kNameMatch);
    EXPECT_EQ(messages[4], std::string("message: ") + w::kExe);
    EXPECT_TRUE(view.opened.empty());
    EXPECT_EQ(view.ends, 0);
}

TEST_F(ResultsPanel, AnEmptyFileGoesToTheTroubleWindow) {
    // A size that is not a number counts as 0, which is why this entry matches.
    viri("=abc\r\n"); // matches the empty file by size
    view.answers = {false, false};
    open("empty.bin", "");
    EXPECT_EQ(only("message: ").back(),
              "message:      This file was not decoded properly, it has a zero file size.");
    EXPECT_EQ(view.troubleWindows, 1);
    EXPECT_TRUE(view.opened.empty());
    // A file that vanished raises no size warning and takes the same way.
    view.log.clear();
    // This file is never written. Both answers are already used up, so any question here would
    // fail the test as well.
    view.entries = {"gone.bin"};
    panel.openSelected();
    EXPECT_EQ(only("ask: ").size(), 0u);
    EXPECT_EQ(view.troubleWindows, 2);
}

TEST_F(ResultsPanel, PicturesGetTheirExtensionWithoutReplacingAnything) {
    // Takes the name the panel would choose first, so the new picture has to become picture-a.gif
    // and the old file keeps its contents.
    writeFile(driveC + "/in/picture.gif", "the old one");
    open("picture", "GIF89a...");
    EXPECT_EQ(view.entries[0], "picture-a.gif");
    EXPECT_EQ(view.opened.back(), "C:\\in\\picture-a.gif");
    EXPECT_EQ(readFile(driveC + "/in/picture.gif"), "the old one");

    // The extension is already right, whatever its case, so the name stays.
    open("x.GIF", "GIF89a...");
    EXPECT_EQ(view.opened.back(), "C:\\in\\x.GIF");
    // "jpe" is not accepted as a JPEG extension and gets ".jpg" added after it, while "jpeg" below
    // is left alone.
    open("scan.jpe", "\xff\xd8\xff\xe0");
    EXPECT_EQ(view.opened.back(), "C:\\in\\scan.jpe.jpg");
    EXPECT_EQ(view.entries[0], "scan.jpe.jpg");
    open("scan.jpeg", "\xff\xd8\xff\xe0");
    EXPECT_EQ(view.opened.back(), "C:\\in\\scan.jpeg");
    // Starts with FF as a JPEG does, but the second byte is FE and not D8, so it must not be taken
    // for a picture.
    open("text", "\xff\xfe"
                 "t\0e\0");
    EXPECT_EQ(view.opened.back(), "C:\\in\\text");
}

TEST_F(ResultsPanel, RenameKeepsTakenNamesAndRefusesFolders) {
    writeFile(driveC + "/in/a.txt", "a");
    writeFile(driveC + "/in/b.txt", "b");
    view.entries = {"a.txt"};
    // One for each renameSelected call: a name that is taken, a path out of the folder, and a free
    // name.
    view.inputs = {std::string("b.txt"), std::string("..\\x"), std::string("c.txt")};
    panel.renameSelected();
    // The logged line is title, prompt and default text; the current name is offered as the
    // default.
    EXPECT_EQ(view.log[0], "input: Rename a.txt |    Enter a new name for the file called a.txt | a.txt");
    EXPECT_EQ(view.log[1], "message: File already exists");
    panel.renameSelected();
    EXPECT_NE(view.log.back().find("..\\x is not a name for a file in this folder"), std::string::npos);
    // Neither refused name may have touched the disk or the list.
    EXPECT_EQ(readFile(driveC + "/in/a.txt"), "a");
    EXPECT_EQ(readFile(driveC + "/in/b.txt"), "b");
    EXPECT_EQ(view.entries[0], "a.txt");
    panel.renameSelected();
    // A successful rename changes the entry and the file together, so the list still names a file
    // that exists.
    EXPECT_EQ(view.entries[0], "c.txt");
    EXPECT_EQ(readFile(driveC + "/in/c.txt"), "a");
}

TEST_F(ResultsPanel, ErasingTheLastEntryDisablesTheFileButtons) {
    writeFile(driveC + "/in/a.txt", "a");
    writeFile(driveC + "/in/b.txt", "b");
    view.entries = {"a.txt", "b.txt"};
    // Yes for a.txt, No for b.txt, then Yes for b.txt while its removal fails. The selection stays
    // at 0, which means b.txt once a.txt has gone.
    view.answers = {true, false, true};
    panel.eraseSelected();
    EXPECT_EQ(view.log[0], "careful:     Are you sure you wish to delete the file called a.txt?");
    EXPECT_EQ(view.entries, std::vector<std::string>{"b.txt"});
    EXPECT_TRUE(view.buttonsEnabled);
    panel.eraseSelected(); // No keeps it
    EXPECT_TRUE(fs::exists(driveC + "/in/b.txt"));
    // A failed removal must leave the entry in the list, as the file is still there.
    view.removeFailure = "Permission denied";
    panel.eraseSelected();
    EXPECT_EQ(view.log.back(), "message: C:\\in\\b.txt" + std::string(w::kNotDeleted) + "Permission denied");
    EXPECT_EQ(view.entries, std::vector<std::string>{"b.txt"});
    view.removeFailure.reset();
    view.answers = {true};
    panel.eraseSelected();
    EXPECT_TRUE(view.entries.empty());
    EXPECT_FALSE(view.buttonsEnabled);
    // Without a selection the panel must say so before it asks for any entry, since the list is
    // empty by now.
    view.selected = -1;
    panel.eraseSelected();
    EXPECT_EQ(view.log.back(), "message: You have not yet selected a file to erase.");
}

TEST_F(ResultsPanel, TheScannerGetsTheHostPathAsOneArgument) {
    const std::string record = scratch + "/record";
    fs::create_directories(driveC + "/av");
    // The recorder takes the scanner's place and writes a line with its own name, its working
    // folder and its argument, separated by "|".
    installRecorder(driveC + "/av/scan.sh", record);
    writeFile(driveC + "/home/antivir.dat", "C:\\av\\scan.sh\r\n");
    // The blanks would split the name into several arguments, and a shell would run the part in
    // $(...) and create a file called x. The checks for x below show that neither happens.
    const std::string hostile = "a b $(touch x).zip";
    writeFile(driveC + "/in/" + hostile, "PK");
    view.entries = {hostile};
    panel.scanSelected();
    const auto lines = awaitRecord(record, 1);
    ASSERT_EQ(lines.size(), 1u);
    // Resolves symbolic links in the scratch path, so it can be compared with the folder the
    // recorder reports.
    const std::string inFolder = fs::canonical(driveC + "/in").string();
    EXPECT_EQ(lines[0], "scan.sh|" + inFolder + "|" + inFolder + "/" + hostile);
    EXPECT_FALSE(fs::exists(driveC + "/in/x"));
    EXPECT_FALSE(fs::exists(inFolder + "/x"));

    // The launcher's option scans the current file.
    session.currentDir = "C:\\in";
    // scanCurrentFile takes its file from the session; the list still has the other name selected.
    session.currentName = "mail.eml";
    panel.scanCurrentFile();
    EXPECT_EQ(awaitRecord(record, 2)[1], "scan.sh|" + inFolder + "|" + inFolder + "/mail.eml");
}

TEST_F(ResultsPanel, WithoutAScannerItOffersToSetOneUp) {
    view.entries = {"mail.eml"};
    // An empty file, a blank line, an empty line and a pair of quotes all count as no scanner set
    // up.
    for (const char* list : {"", " \r\n", "\r\n", "\"\"\r\n"}) {
        writeFile(driveC + "/home/antivir.dat", list);
        view.answers = {true};
        panel.scanSelected();
        EXPECT_EQ(view.log.back(), "chooser") << list;
        EXPECT_EQ(
            view.log[view.log.size() - 2],
            "careful: No Anti-virus has been setup |  You have not configured this program to work with your "
            "anti-virus program to scan zip files, would you like to do so now?");
    }
    // A missing list leads to the same question. Answering No leaves the chooser count at the 4
    // from the loop, and the list file exists afterwards.
    fs::remove(driveC + "/home/antivir.dat");
    view.answers = {false};
    panel.scanSelected();
    EXPECT_EQ(view.choosers, 4);
    EXPECT_TRUE(fs::exists(driveC + "/home/antivir.dat"));
    // A scanner that is not there is told, and the program goes on.
    writeFile(driveC + "/home/antivir.dat", "C:\\av\\none.exe\r\n");
    // The script has no answers left, so this also shows that a missing scanner is reported
    // without a question.
    panel.scanSelected();
    EXPECT_NE(view.log.back().find("C:\\av\\none.exe was not found"), std::string::npos);
    EXPECT_EQ(view.ends, 0);
}

TEST_F(ResultsPanel, ADeleteInAReadOnlyFolderGivesTheReason) {
    const std::string folder = driveC + "/in";
    writeFile(folder + "/locked.exe", "x");
    // Deleting a file needs write permission on its folder, not on the file itself, so this is
    // what blocks the removal.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // Without root's override, as a user runs it.
    const int status = withoutWriteOverride([] {
        // Calls the real removal, which the recording view replaces in the other tests. The
        // outcome comes back as a number, 0 when the reason is the expected one.
        const std::optional<std::string> reason = decoder::removeWithReason("C:\\in\\locked.exe");
        return reason && *reason == rt::errorText(rt::ErrPathFileAccess) ? 0 : 1;
    });
    // Restored before the checks, so the scratch folder can be cleared away even if one of them
    // fails.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(fs::exists(folder + "/locked.exe"));
    EXPECT_EQ(decoder::removeWithReason("C:\\in\\missing.exe"), std::optional<std::string>("File not found"));
}

} // namespace
