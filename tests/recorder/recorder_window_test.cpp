/*
 * Drives the recorder window without a display or sound hardware and checks its controls, its
 * message boxes and the files it leaves on disk. The tests hold the state objects behind the fake
 * input and mixer, so they decide when buffers come back and whether the mixer opens. Settings
 * files, mixer results and messages expected from the load are put in place before the first call
 * of window(), because the load already uses them. Recordings are checked by their header: the
 * rate at byte 24, the data length at byte 42 and the sound from byte 46 on.
 */
#include "recorder/recorder_window.h"
#include "recorder/voicerec_settings.h"

#include "platform/forms/app.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/key_rules.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/wave/fake_wave_input.h"
#include "tests/recorder/recorder_window_fixture.h"
#include "tests/recorder/wav_reading.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace recorder;
using namespace forms::testing;
using recorder_test::u32At;
namespace fs = std::filesystem;

using recorder_test::RecorderWindowTest;

namespace {

TEST_F(RecorderWindowTest, WithoutSettingsRecordsMessageAtElevenKilohertzInTheStartFolder) {
    RecorderWindow& w = window();
    EXPECT_EQ(w.recordName, "Message.wav");
    EXPECT_TRUE(w.opt11.Value());
    EXPECT_EQ(w.Dir1.Path(), "C:\\rec");
    EXPECT_EQ(mixer->valuesSet, 0); // the load leaves the system's level alone
    // An older file of the same name must be replaced by the recording, not kept or appended to.
    writeFile(driveC + "/rec/Message.wav", "old");
    record(2);
    const std::string b = readFile(driveC + "/rec/Message.wav");
    EXPECT_EQ(u32At(b, 24), 11025u);
    // Each full buffer of the fake input adds 2204 bytes at this rate, about a tenth of a second
    // of 16-bit mono, so two make 4408.
    EXPECT_EQ(u32At(b, 42), 2u * 2204);
}

// The quality caption shows whole, above the first option and inside its frame.
TEST_F(RecorderWindowTest, TheQualityCaptionShowsWhole) {
    recorder::RecorderWindow& w = window();
    EXPECT_NE(w.Label3.Caption().find("messages)"), std::string::npos);
    EXPECT_LE(w.Label3.Top() + w.Label3.Height(), w.opt11.Top());
    EXPECT_LE(w.Label3.Left() + w.Label3.Width(), w.Frame1.Width());
}

// A key held on any button ("About...", Record, Play) acts once, nothing acts under a box, and
// Escape presses the shown Cancel.
TEST_F(RecorderWindowTest, EveryKeyActsOncePerPressAndNothingUnderABox) {
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // the faults that were found.
    EXPECT_EQ(forms::testing::keyRuleFaults(window(), dialogs), std::vector<std::string>{});
}

// Every control stands at a fixed place: the window keeps its size, and no window manager offers
// to resize or maximise it.
TEST_F(RecorderWindowTest, TheWindowKeepsItsSize) {
    RecorderWindow& w = window();
    EXPECT_TRUE(keepsItsSize(w));
    EXPECT_EQ(w.Width(), 9390);
    EXPECT_EQ(w.Height(), 4530);
}

TEST_F(RecorderWindowTest, WithoutAMixerTheLoadSaysSoAndRecordingStillWorks) {
    // The load opens the mixer, so both the failing result and the expected message must be set
    // before window() is first called.
    mixer->openResult = wave::Result::NoDriver;
    dialogs.expectMessage("Couldn't open the mixer.");
    EXPECT_EQ(window().recordName, "Message.wav");
    record(1);
    EXPECT_EQ(u32At(readFile(driveC + "/rec/Message.wav"), 42), 2204u);
}

TEST_F(RecorderWindowTest, ButtonsFollowTheRecordingPlaySaveAndAClickedFile) {
    RecorderWindow& w = window();
    // One step of a session: act runs first, then the caption and the six flags are compared with
    // the window. The flags stand for the visible label and the enabled Play, Save, Send, name box
    // and rate frame, in that order.
    struct Row {
        const char* moment;
        std::function<void()> act;
        const char* caption;
        bool label, play, save, send, text1, frame1;
    };
    // The rows share one window and each starts from the state the previous one left, so their
    // order matters. Check1 is a toggle: the same click starts the recording in the second row and
    // ends it in the third. Save becomes available only with the Play row, which is why that row
    // comes before the saving one.
    const Row rows[] = {
        {"after start-up", [] {}, "Start Recording", false, false, false, false, true, true},
        {"toggle pressed", [&] { click(w.Check1); }, "Stop Recording", true, false, false, false, true,
         false},
        {"toggle released", [&] { click(w.Check1); }, "Start Recording", false, true, false, true, true,
         true},
        {"Play clicked", [&] { click(w.Command1); }, "Start Recording", false, true, true, true, true, true},
        {"Save done",
         [&] {
             typeText(w.Text1, "hello");
             click(w.cmdSave);
         },
         "Start Recording", false, false, false, true, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.moment);
        r.act();
        EXPECT_EQ(w.Check1.Caption(), r.caption);
        EXPECT_EQ(w.Label2.Visible(), r.label);
        EXPECT_EQ(w.Command1.Enabled(), r.play);
        EXPECT_EQ(w.cmdSave.Enabled(), r.save);
        EXPECT_EQ(w.Command2.Enabled(), r.send);
        EXPECT_EQ(w.Text1.Enabled(), r.text1);
        EXPECT_EQ(w.Frame1.Enabled(), r.frame1);
    }
    EXPECT_TRUE(fs::exists(driveC + "/rec/hello.wav"));
    // Play ran before Save, so the opener was given the old name, as a host path, although the
    // file has since become hello.wav.
    EXPECT_EQ(opened(), driveC + "/rec/Message.wav\n"); // Play opened the recording
    EXPECT_EQ(w.sendName, "hello.wav");
    // The rename left hello.wav as the one file in the folder, so after the refresh entry 0 is
    // that file.
    w.File1.Refresh();
    w.File1.ListIndex(0);
    EXPECT_EQ(w.sendName, "hello.wav");
    EXPECT_TRUE(w.Command2.Enabled());
}

TEST_F(RecorderWindowTest, SaveRefusesWhatCannotBeAPlainNewName) {
    RecorderWindow& w = window();
    record(1);
    writeFile(driveC + "/rec/taken.wav", "mine");
    struct Case {
        const char* name;
        const char* message;
    };
    // The last case has no extension on purpose: "taken" collides with taken.wav only because Save
    // adds .wav before it looks for an existing file.
    const Case cases[] = {{"", "You must type a file name first."},
                          {"a\\b", "Bad file name or number"},
                          {"..", "Bad file name or number"},
                          {"x:y", "Bad file name or number"},
                          {"taken", "File already exists"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.Text1.Text(c.name);
        // After a recording Save stays disabled until Play is clicked; enabling it by hand lets
        // every case reach the name check without playing anything.
        w.cmdSave.Enabled(true);
        dialogs.expectMessage(c.message);
        click(w.cmdSave);
    }
    // After five refusals neither file may have changed: the other one keeps its text and the
    // recording still holds its one buffer of 2204 bytes.
    EXPECT_EQ(readFile(driveC + "/rec/taken.wav"), "mine");
    EXPECT_EQ(u32At(readFile(driveC + "/rec/Message.wav"), 42), 2204u);
}

TEST_F(RecorderWindowTest, SaveRenamesTheRecordingEvenAfterBrowsingElsewhere) {
    RecorderWindow& w = window();
    record(1);
    // Play is what enables Save, so it has to be clicked before the name is saved.
    click(w.Command1);
    // Browsing moves the folder shown, not the recording. Save must rename inside C:\rec, where
    // the recording was made, and put nothing in C:\other.
    ASSERT_TRUE(w.Dir1.Path("C:\\other"));
    typeText(w.Text1, "note");
    click(w.cmdSave);
    EXPECT_TRUE(fs::exists(driveC + "/rec/note.wav"));
    EXPECT_FALSE(fs::exists(driveC + "/rec/Message.wav"));
    EXPECT_FALSE(fs::exists(driveC + "/other/note.wav"));
}

// The mail program is the host's: it gets the recording's host path, which it can open.
TEST_F(RecorderWindowTest, SendHandsTheRecordingToTheMailProgramAsOneArgument) {
    const std::string argsFile = scratch + "/args";
    // The folder name contains spaces, so a program path that was split at blanks would not start
    // the script.
    const std::string script = scratch + "/Mail Tools 2009/mail.sh";
    // The arguments appear at once, whole: written beside, then renamed into place.
    writeFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + argsFile +
                          ".tmp' && mv '" + argsFile + ".tmp' '" + argsFile + "'\n");
    fs::permissions(script, fs::perms::owner_all);
    RecorderWindow& w = window();
    w.Text2.Text(sys::toWindowsPath(script));
    record(1);
    click(w.Command1);
    // A space, a semicolon and a command substitution: if the path went through a shell unquoted,
    // it would be split or partly run instead of arriving as it is.
    typeText(w.Text1, "a b;$(x)");
    click(w.cmdSave);
    click(w.Command2);
    // The program runs apart from the test, so its output is awaited for up to ten seconds, 1000
    // rounds of 10 ms.
    for (int i = 0; i < 1000 && !fs::exists(argsFile); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(argsFile);
    std::string line, all;
    int lines = 0;
    // The script prints one line per argument. The variable keeps just the last line, which is the
    // whole output only together with the check that there was exactly one.
    while (std::getline(in, line)) {
        all = line;
        ++lines;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(all, driveC + "/rec/a b;$(x).wav");
}

TEST_F(RecorderWindowTest, SendSaysWhatIsMissing) {
    RecorderWindow& w = window();
    record(1);
    // No settings file exists here, so the program box is empty and Send stops at that before it
    // looks at the recording.
    dialogs.expectMessage("No program to send messages");
    click(w.Command2);
    // With a program named, Send gets past the first check and reaches the one for the recording,
    // which has just been deleted.
    w.Text2.Text("true");
    fs::remove(driveC + "/rec/Message.wav");
    dialogs.expectMessage("does not exist");
    click(w.Command2);
}

TEST_F(RecorderWindowTest, QuitWhileRecordingCompletesTheFile) {
    RecorderWindow& w = window();
    click(w.Check1);
    device->fill(3);
    device->dispatch();
    // This buffer is only partly filled when the window closes. Its 100 bytes must still be
    // written, giving 3 * 2204 + 100 = 6712 bytes of sound and a file of 6758 with the header.
    device->fillPartly(100);
    click(w.Command9);
    EXPECT_FALSE(recorderWindow.isLoaded());
    const std::string b = readFile(driveC + "/rec/Message.wav");
    EXPECT_EQ(u32At(b, 42), 3u * 2204 + 100);
    EXPECT_EQ(b.size(), 46u + 3 * 2204 + 100);
}

TEST_F(RecorderWindowTest, SettingsAreReadAtLoadAndSavedByTheirButton) {
    const std::string ini = driveC + "/program files/KRVX Strov2 2006/system/voicerec.ini";
    writeFile(ini, "Program to send message =C:\\mail.exe\r\nRecording size/quality  =3\r\n"
                   "Default recording folder=C:\\other\r\nDefault recording name  =Memo\r\n");
    RecorderWindow& w = window();
    EXPECT_EQ(w.Text2.Text(), "C:\\mail.exe");
    // Quality 3 selects the 44 kHz button on the main window and the third option in the settings;
    // choosing Option2 below is saved as 2.
    EXPECT_TRUE(w.opt44.Value());
    EXPECT_TRUE(w.Option3.Value());
    EXPECT_EQ(w.Dir1.Path(), "C:\\other");
    EXPECT_EQ(w.recordName, "Memo.wav");

    click(w.Command3);
    EXPECT_TRUE(w.Frame3.Visible());
    w.Option2.Value(true);
    w.Text3.Text("Note");
    click(w.Command4);
    EXPECT_FALSE(recorderWindow.isLoaded());
    // The file is compared byte for byte: labels padded to one width, CRLF line ends, a fixed
    // order, and the name as typed, without .wav.
    EXPECT_EQ(readFile(ini), "Program to send message =C:\\mail.exe\r\nRecording size/quality  =2\r\n"
                             "Default recording folder=C:\\other\r\nDefault recording name  =Note\r\n");
}

TEST_F(RecorderWindowTest, SaveSettingsThatCannotWriteSaysSoAndStaysOpen) {
    const std::string folder = driveC + "/program files/KRVX Strov2 2006/system";
    fs::create_directories(folder);
    // A folder in the file's place makes the write fail for a privileged process too, which
    // permission bits would not do.
    fs::create_directories(folder + "/voicerec.ini"); // a folder where the file should be
    RecorderWindow& w = window();
    dialogs.expectMessage(
        "The settings could not be saved in c:\\program files\\KRVX Strov2 2006\\system\\voicerec.ini: "
        "it is a folder, not a file");
    click(w.Command4);
    EXPECT_TRUE(recorderWindow.isLoaded());
}

// A read-only settings folder is read all the same; "Save settings" then says what it cannot
// write and the program stays. A name with quotes comes back as it was saved.
TEST_F(RecorderWindowTest, ReadOnlySettingsAreReadAndQuotedValuesComeBack) {
    const std::string folder = driveC + "/program files/KRVX Strov2 2006/system",
                      ini = folder + "/voicerec.ini";
    fs::create_directories(driveC + "/my rec's \"dir\"");
    // Quality 2 is the 22 kHz button. The folder and the name both carry quotes, so reading must
    // not strip or cut at them.
    writeFile(ini, settingsText("C:\\mail.exe", 2, "C:\\my rec's \"dir\"", "\"quoted\" name"));
    // The folder is closed as well as the file, because in a writable folder a read-only file can
    // still be replaced by a rename.
    ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    const bool enforced = ::access(folder.c_str(), W_OK) != 0; // a privileged process writes anyway
    RecorderWindow& w = window();
    EXPECT_EQ(w.Text2.Text(), "C:\\mail.exe");
    EXPECT_TRUE(w.opt225.Value());
    EXPECT_EQ(w.Dir1.Path(), "C:\\my rec's \"dir\"");
    EXPECT_EQ(w.Text3.Text(), "\"quoted\" name");
    // Where permissions are not enforced the write would succeed and the window would close, so
    // the refusal is checked only when it can happen.
    if (enforced) {
        dialogs.expectMessage("The settings could not be saved");
        click(w.Command4);
        EXPECT_TRUE(recorderWindow.isLoaded());
    }
    ::chmod(folder.c_str(), 0755);
}

// The new recording shows in the file list as soon as it is complete.
TEST_F(RecorderWindowTest, TheFileListShowsTheNewRecordingOnceComplete) {
    RecorderWindow& w = window();
    EXPECT_EQ(w.File1.ListCount(), 0);
    record(2);
    // Nothing refreshes the list here by hand; the window itself has to do it when the recording
    // ends.
    ASSERT_EQ(w.File1.ListCount(), 1);
    EXPECT_EQ(w.File1.List(0), "Message.wav");
}

TEST(RecordingName, DefaultNameIsCutToAPlainName) {
    // Unlike Save, which refuses such names with a message, this repairs them: the part after the
    // last backslash is kept, a colon becomes an underscore, and an empty name or ".." falls back
    // to Message.
    const std::pair<const char*, const char*> cases[] = {{"Memo", "Memo.wav"},
                                                         {"", "Message.wav"},
                                                         {"..", "Message.wav"},
                                                         {"..\\up\\x", "x.wav"},
                                                         {"a:b", "a_b.wav"}};
    for (auto [name, file] : cases) EXPECT_EQ(recordingFileName(name), file) << name;
}

TEST_F(RecorderWindowTest, ProgramChooserListsProgramsWithoutAnExtension) {
    writeFile(scratch + "/mailer", "#!/bin/sh\n");
    // Neither executable nor named .exe, so the chooser must leave it out. The other two qualify
    // for one reason each: mailer by its execute permission, old.exe by its extension.
    writeFile(scratch + "/notes", "text");
    writeFile(scratch + "/old.exe", "MZ");
    fs::permissions(scratch + "/mailer", fs::perms::owner_all);
    RecorderWindow& w = window();
    click(w.Command3);
    click(w.Command7);
    ASSERT_TRUE(w.Dir2.Path(sys::toWindowsPath(scratch)));
    ASSERT_EQ(w.File2.ListCount(), 2);
    EXPECT_EQ(w.File2.List(0), "mailer");
    EXPECT_EQ(w.File2.List(1), "old.exe");
    // Selecting an entry is the whole choice: it fills in the program's Windows path and closes
    // the chooser, with no further button.
    w.File2.ListIndex(0);
    EXPECT_EQ(w.Text2.Text(), sys::toWindowsPath(scratch) + "\\mailer");
    EXPECT_FALSE(w.Frame5.Visible());
}

TEST_F(RecorderWindowTest, AnEndSignalClosesAsQuitDoes) {
    RecorderWindow& w = window();
    forms::onEndSignal([] { forms::Unload(*recorderWindow); });
    click(w.Check1);
    device->fill(2);
    device->dispatch();
    raise(SIGTERM);
    // The window closes while events are being run, not necessarily inside raise, so the loop
    // settles up to 100 times until it is unloaded.
    for (int i = 0; i < 100 && recorderWindow.isLoaded(); ++i) settle();
    // The handler is process-wide state and would otherwise remain set for the tests that follow.
    forms::onEndSignal(nullptr);
    EXPECT_FALSE(recorderWindow.isLoaded());
    EXPECT_EQ(u32At(readFile(driveC + "/rec/Message.wav"), 42), 2u * 2204);
}

// While recording the rate buttons are locked, and their captions still read: greyed, not gone.
TEST_F(RecorderWindowTest, TheRateCaptionsStayWhileRecording) {
    RecorderWindow& w = window();
    w.Show();
    click(w.Check1);
    ASSERT_FALSE(w.Frame1.Enabled());
    // A few pixels in the system's grey text colour show that a caption is drawn and greyed; a
    // blank or normally coloured one would not reach the count.
    for (forms::OptionButton* option : {&w.opt11, &w.opt225, &w.opt44}) {
        SCOPED_TRACE(option->Caption());
        EXPECT_GT(pixelsOfColour(*option, forms::resolveColour(forms::vbGrayText)), 10);
    }
    EXPECT_GT(pixelsOfColour(w.Frame1, forms::resolveColour(forms::vbGrayText)), 100); // the caption above
    click(w.Check1);
}

TEST_F(RecorderWindowTest, Screenshots) {
    RecorderWindow& w = window();
    w.Show();
    // Only the grabbing and writing of the two pictures is checked, for the main view and then the
    // settings view, not what they show.
    EXPECT_TRUE(grabPng(w, scratch + "/main.png"));
    click(w.Command3);
    EXPECT_TRUE(grabPng(w, scratch + "/settings.png"));
}

} // namespace
