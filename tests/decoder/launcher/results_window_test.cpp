// The results panel on the real launcher after a real decode: the checks before opening, erase,
// and the launcher's virus scan.
#include "decoder/launcher/decode_trouble_window.h"
#include "decoder/launcher/launcher_window.h"

#include "common/virus_warnings.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/input.h"
#include "platform/system/drives.h"
#include "tests/decoder/program_fixture.h"
#include "tests/smalldecoder/sample_encodings.h"
#include "tests/support/recorder.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;
namespace w = common::warning_texts;

namespace {

// Builds one attachment for a multipart mail whose boundary is "b". The empty line ends the part's
// header. The caller joins parts directly, so the encoded data has to finish its last line for the
// next "--b" to start a new one.
std::string part(const std::string& name, const std::string& data) {
    return "--b\r\nContent-Type: application/octet-stream; name=\"" + name +
           "\"\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"" + name +
           "\"\r\n\r\n" + sample::base64Lines(data);
}

class ResultsWindow : public decoder_test::ProgramTest<decoder::ProgramCalls> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the rest would run on a half-built fixture.
        if (HasFatalFailure()) return;
        record = scratch + "/record";
        fs::create_directories(driveC + "/in");
        opener = std::make_unique<DesktopOpenerStandIn>(scratch + "/bin", record);
    }
    void TearDown() override {
        ProgramTest::TearDown();
        opener.reset();
    }
    // Decodes a mail with three attachments and returns the launcher with its results listed: a
    // GIF without an extension, a text file and a .pif.
    decoder::LauncherWindow& decodeMail() {
        writeFile(driveC + "/in/mail.eml", "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n" +
                                               part("holiday", "GIF89a picture") +
                                               part("notes.txt", "some notes\r\n") +
                                               part("card.pif", "not a card") + "--b--\r\n");
        // Has to be set before Show, because the launcher gets its current file from the command
        // line.
        program.commandLine = "C:\\in\\mail.eml";
        decoder::LauncherWindow& f = *decoder::launcherWindow;
        f.Show();
        f.opt_Click(1);
        forms::testing::settle();
        return f;
    }
    // Selects the entry by name and then raises the event, which works on the selection. If no
    // entry has the name, the earlier selection gets the double click.
    void doubleClick(decoder::LauncherWindow& f, const std::string& name) {
        for (int i = 0; i < f.List3.ListCount(); ++i)
            if (f.List3.List(i) == name) f.List3.ListIndex(i);
        f.List3.DblClick();
    }
    // Does nothing unless the environment variable names a folder, so ordinary runs write no
    // pictures.
    void shoot(decoder::LauncherWindow& f, const char* name) {
        if (const char* folder = std::getenv("QUELLION_SCREENSHOT_DIR"))
            forms::testing::grabPng(f, std::string(folder) + "/" + name + ".png");
    }
    std::string inFolder() const { return fs::canonical(driveC + "/in").string(); }

    std::string record; // what the stand-in programs were started with
    std::unique_ptr<DesktopOpenerStandIn> opener;
};

const std::string kAboutToOpen = "This program will now attempt to load this file";

TEST_F(ResultsWindow, DoubleClicksCheckThenOpen) {
    // Makes a harmless text file match by name, so that a warning not caused by the file type is
    // covered too.
    writeFile(home + "/viri.dat", "notes.txt\r\n");
    decoder::LauncherWindow& f = decodeMail();
    ASSERT_EQ(f.List3.ListCount(), 3);
    shoot(f, "results-panel");

    dialogs.expectMessage(kAboutToOpen);
    doubleClick(f, "holiday");
    // The picture is renamed before it is opened, so the opener must be given holiday.gif, the
    // name the list shows as well.
    EXPECT_EQ(awaitRecord(record, 1), std::vector<std::string>{"xdg-open|" + fs::canonical(driveC).string() +
                                                               "|" + inFolder() + "/holiday.gif"});
    EXPECT_EQ(f.List3.List(f.List3.ListIndex()), "holiday.gif");

    dialogs.expectMessage(w::kPif)
        .expectMessage(w::kCaution)
        .expectMessage("Would you like this file, C:\\in\\card.pif deleted", forms::vbNo)
        .expectMessage(w::kQuitNow, forms::vbYes);
    doubleClick(f, "card.pif");
    // The end is only counted and the window stays usable, which lets the test go on with the next
    // file.
    EXPECT_EQ(endCalls, 1);
    EXPECT_TRUE(fs::exists(driveC + "/in/card.pif"));

    // Here the file is deleted and the mail kept; the program ends all the same, giving the second
    // count.
    dialogs.expectMessage(w::kNameMatch)
        .expectMessage(w::kCaution)
        .expectMessage("Would you like this file, C:\\in\\notes.txt deleted", forms::vbYes)
        .expectMessage("C:\\in\\notes.txt was deleted before it was be opened")
        .expectMessage("Would you like the encoded file is program was in, C:\\in\\mail.eml also",
                       forms::vbNo);
    doubleClick(f, "notes.txt");
    EXPECT_EQ(endCalls, 2);
    EXPECT_FALSE(fs::exists(driveC + "/in/notes.txt"));
    EXPECT_TRUE(fs::exists(driveC + "/in/mail.eml"));
    EXPECT_EQ(awaitRecord(record, 1).size(), 1u); // nothing else was opened
}

TEST_F(ResultsWindow, ErasingEveryEntryLeavesHelpAndExit) {
    decoder::LauncherWindow& f = decodeMail();
    for (int i = 0; i < 3; ++i) {
        // The list shrinks with each deletion, so index 0 is a new file every time.
        f.List3.ListIndex(0);
        dialogs.expectMessage("Are you sure you wish to delete the file called", forms::vbYes);
        forms::testing::click(f.Command7);
        // The second button, No, is the default, so pressing Enter by habit does not delete the
        // file.
        EXPECT_EQ(dialogs.lastMessage().buttons,
                  forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
    }
    EXPECT_EQ(f.List3.ListCount(), 0);
    EXPECT_FALSE(f.Command5.Enabled());
    EXPECT_FALSE(f.Command7.Enabled());
    EXPECT_FALSE(f.Command8.Enabled());
    EXPECT_TRUE(f.Command6.Enabled());
    EXPECT_TRUE(f.Command4.Enabled());
    shoot(f, "results-emptied");
    // The help button shows four messages in a row, and all of them must be expected before the
    // click.
    dialogs.expectMessage("Sometimes files can get made")
        .expectMessage("You can rename files")
        .expectMessage("3dgenerator")
        .expectMessage("If the file is named properly");
    forms::testing::click(f.Command6);
    forms::testing::click(f.Command4);
    EXPECT_EQ(endCalls, 1);
}

TEST_F(ResultsWindow, TheLaunchersVirusScanRunsTheScannerOnTheCurrentFile) {
    fs::create_directories(driveC + "/av");
    installRecorder(driveC + "/av/scan", record);
    writeFile(home + "/antivir.dat", "C:\\av\\scan\r\n");
    writeFile(driveC + "/in/Long Name.zip", "PK");
    // The blank in the name shows that the path reaches the scanner as one argument.
    program.commandLine = "C:\\in\\Long Name.zip";
    decoder::LauncherWindow& f = *decoder::launcherWindow;
    f.Show();
    ASSERT_EQ(f.apt[2].Caption(), "Virus Scan Long Name.zip");
    forms::testing::click(f.apt[2]);
    EXPECT_TRUE(f.Option1.Value());
    const auto lines = awaitRecord(record, 1);
    ASSERT_EQ(lines.size(), 1u);
    // Takes the text from the last "|" on, which is the recorded argument, and so leaves out the
    // scanner's name and working folder.
    EXPECT_EQ(lines[0].substr(lines[0].rfind('|')), "|" + inFolder() + "/Long Name.zip");
}

TEST_F(ResultsWindow, AFileThatDoesNotDecodeOpensTheTroubleWindow) {
    writeFile(driveC + "/in/plain.txt", "Just a few words, nothing encoded here.\r\n");
    program.commandLine = "C:\\in\\plain.txt";
    decoder::LauncherWindow& f = *decoder::launcherWindow;
    f.Show();
    f.opt_Click(1);
    forms::testing::settle();
    // Fatal, so the test stops here rather than use a window that was never loaded.
    ASSERT_TRUE(decoder::decodeTroubleWindow.isLoaded());
    EXPECT_TRUE(decoder::decodeTroubleWindow->Visible());
    EXPECT_FALSE(f.Picture2.Visible());
    // The path is kept although nothing was decoded from the file.
    EXPECT_EQ(program.session.savedPath, "C:\\in\\plain.txt");
}

} // namespace
