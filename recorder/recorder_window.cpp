// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "recorder/recorder_window.h"

#include "recorder/voicerec_settings.h"

#include "common/short_path.h"
#include "platform/forms/open_failure.h"
#include "platform/codec/file_names.h"
#include "platform/runtime/err.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/host_paths.h"
#include "platform/system/current_dir.h"
#include "platform/system/shell.h"
#include "platform/system/shell_open.h"
#include "platform/wave/riff_writer.h"

#include <sys/stat.h>

#include <cstdio>

namespace recorder {

using namespace forms;

forms::FormRef<RecorderWindow> recorderWindow;

namespace {

// Built at first use, so setRecorderDevices and the window's constructor meet the same object
// whichever of them runs first.
RecorderDevices& devices() {
    static RecorderDevices d;
    return d;
}

// The folder part of a Windows path ("C:\a\b.wav" gives "C:\a").
std::string folderOf(const std::string& path) {
    // The backslash itself is dropped, also at a drive's root: "C:\b.wav" gives "C:", and the
    // caller puts the separator back. A path without a backslash gives an empty string.
    const auto slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A path that has no host counterpart counts as missing, and so does a folder of that name.
bool fileExists(const std::string& windowsPath) {
    std::string host;
    struct stat st {};
    return rt::hostPathOf(windowsPath, host) && ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool folderExists(const std::string& windowsPath) {
    std::string host;
    struct stat st {};
    return rt::hostPathOf(windowsPath, host) && ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

const char* const kRateText =
    "Sound quality / file size  (smaller numbers below mean file sizes are smaller but slightly less sound "
    "quality for voice messages)";

} // namespace

// The constructor takes its copies from here, so a window that is already built keeps the devices
// it has.
void setRecorderDevices(RecorderDevices d) { devices() = std::move(d); }

std::string recordingFileName(const std::string& defaultName) {
    if (defaultName.empty() || defaultName == "." || defaultName == "..") return "Message.wav";
    const std::string plain = codec::plainName(defaultName);
    return (plain == codec::nonameName ? std::string("Message") : plain) + ".wav";
}

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Read as unsigned, so the bytes of non-ASCII letters count as 128 and up; as signed values
    // they would be below 32 and be refused.
    for (unsigned char c : name)
        if (c < 32 || c == 127 || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

// Every control stands at a fixed place and nothing follows the window's size: the window keeps
// its size, so window managers offer no resizing or maximising (a frame that only drops the
// maximise button is not heeded by all of them).
RecorderWindow::RecorderWindow()
    : Form({.Caption = "Voice message Recorder", .Width = 9390, .Height = 4530, .BorderStyle = vbFixedSingle,
            .MaxButton = false}),
      Check1{this, {240, 360, 2535, 375}, {.Caption = "Start Recording", .Style = vbButtonGraphical}},
      Label2{this, {240, 120, 7215, 255},
             {.Caption = "YOU ARE NOW RECORDING. CLICK AGAIN WHEN DONE TO STOP",
              .ForeColor = 0x0000C0,
              .Font = {.Name = "MS Sans Serif", .Size = 8.25, .Bold = true},
              .Visible = false}},
      Command1{this, {2880, 360, 2175, 375}, {.Caption = "Play", .Enabled = false}},
      cmdSave{this, {5160, 360, 2175, 375}, {.Caption = "Save", .Enabled = false}},
      Text1{this, {120, 960, 4815, 405}, {}},
      Command2{this, {5160, 960, 2175, 375}, {.Caption = "Send as an email message", .Enabled = false}},
      Dir1{this, {120, 1560, 3495, 2340}, {}},
      File1{this, {3840, 1560, 3615, 2430}, {.Pattern = "*.wav"}},
      Drive1{this, {120, 4080, 3495, 315}, {}},
      Frame1{this, {7680, 120, 1575, 3375}, {}},
      // The caption wraps over the frame's whole width and grows down to the first option, so
      // every word of it shows whatever the desktop's font.
      Label3{&Frame1, {90, 180, 1395, 2040}, {.Caption = kRateText, .AutoSize = true, .WordWrap = true}},
      opt11{&Frame1, {120, 2280, 1095, 195}, {.Caption = "11025 Hz"}},
      opt225{&Frame1, {120, 2640, 1095, 195}, {.Caption = "22050 Hz"}},
      opt44{&Frame1, {120, 3000, 1095, 195}, {.Caption = "44100 Hz"}},
      Command6{this, {3720, 4080, 1335, 375}, {.Caption = "About..."}},
      Command3{this, {5280, 4080, 2415, 375}, {.Caption = "Settings"}},
      Command9{this, {7920, 4080, 1095, 375}, {.Caption = "Quit"}},
      Frame2{this, {7800, 3360, 2055, 615}, {.Visible = false}},
      chkStereo{&Frame2, {120, 240, 1455, 195}, {.Caption = "Stereo / Mono"}},
      scrLevel{this, {240, 3960, 2535, 255}, {.Visible = false}},
      Label1{this, {240, 3720, 2535, 255}, {.Caption = "Recording level", .Visible = false}},
      Frame3{this, {120, 120, 9135, 4335}, {.Visible = false}},
      Label5{&Frame3, {360, 600, 3975, 255}, {.Caption = "Program to use to send messages:"}},
      Text2{&Frame3, {360, 960, 4695, 375}, {}},
      Command7{&Frame3, {480, 1560, 1455, 375}, {.Caption = "Change"}},
      Label7{&Frame3, {480, 2160, 3135, 255}, {.Caption = "Default recording name before saved:"}},
      Text3{&Frame3, {1080, 2520, 1695, 375}, {.Text = "Message"}},
      Frame4{&Frame3, {6720, 240, 2055, 1935}, {}},
      Label4{&Frame4, {120, 360, 1695, 375}, {.Caption = "Default recording size"}},
      Option1{&Frame4, {240, 720, 1095, 195}, {.Caption = "11025 Hz", .Value = true}},
      Option2{&Frame4, {240, 1080, 1095, 195}, {.Caption = "22050 Hz"}},
      Option3{&Frame4, {240, 1440, 1095, 195}, {.Caption = "44100 Hz"}},
      Command4{&Frame3, {4800, 3600, 1935, 375}, {.Caption = "Save settings"}},
      Command5{&Frame3, {6960, 3600, 1695, 375}, {.Caption = "Cancel"}},
      Frame5{&Frame3, {120, 240, 8775, 2895}, {.Visible = false}},
      Dir2{&Frame5, {120, 240, 5655, 1890}, {}},
      Drive2{&Frame5, {120, 2400, 2415, 315}, {}},
      Label6{&Frame5, {2880, 2280, 4815, 255}, {.Caption = "Click on program name to select it"}},
      File2{&Frame5, {5880, 240, 2775, 2430}, {.Pattern = "*.exe"}},
      Command8{&Frame5, {3360, 2520, 2295, 255}, {.Caption = "Cancel"}},
      mixer_(devices().mixer) {
    // The message callback holds this window's bare pointer. That works because the window owns
    // the engine, and engine_, declared after the controls, is destroyed before them. Going
    // through showMessage also makes the engine's messages obey quiet_.
    CaptureServices services;
    services.makeDevice = devices().waveInput;
    services.message = [this](const std::string& text) { showMessage(text); };
    engine_ = std::make_unique<CaptureEngine>(services);

    on(Load, &RecorderWindow::Form_Load);
    on(Unload, &RecorderWindow::Form_Unload);
    on(Check1.Click, &RecorderWindow::Check1_Click);
    on(Command1.Click, &RecorderWindow::Command1_Click);
    on(cmdSave.Click, &RecorderWindow::cmdSave_Click);
    on(Command2.Click, &RecorderWindow::Command2_Click);
    on(Command6.Click, &RecorderWindow::Command6_Click);
    on(Command9.Click, &RecorderWindow::Command9_Click);
    on(Dir1.Change, &RecorderWindow::Dir1_Change);
    on(Dir1.Click, &RecorderWindow::Dir1_Click);
    on(Drive1.Change, &RecorderWindow::Drive1_Change);
    on(File1.Click, &RecorderWindow::File1_Click);
    on(File1.DblClick, &RecorderWindow::File1_DblClick);
    on(Text1.Change, &RecorderWindow::Text1_Change);
    on(scrLevel.Change, &RecorderWindow::scrLevel_Change);
    on(Command3.Click, &RecorderWindow::Command3_Click);
    on(Command4.Click, &RecorderWindow::Command4_Click);
    on(Command5.Click, &RecorderWindow::Command5_Click);
    on(Command7.Click, &RecorderWindow::Command7_Click);
    on(Command8.Click, &RecorderWindow::Command8_Click);
    on(Drive2.Change, &RecorderWindow::Drive2_Change);
    on(Dir2.Click, &RecorderWindow::Dir2_Click);
    on(Dir2.Change, &RecorderWindow::Dir2_Change);
    on(File2.Click, &RecorderWindow::File2_Click);
}

// Form_Unload has normally stopped the recording already; this covers a window destroyed while one
// still runs. The stop stands in the destructor's body because all the members still exist there.
RecorderWindow::~RecorderWindow() {
    // The engine reports nothing once the window is going.
    if (engine_->recording) engine_->stopcapture();
}

// The engine learns the toggle's state at the moment the buffer comes back, not the state at the
// start of the recording.
void RecorderWindow::Gandu() { engine_->Gandu(Check1.Value() == vbChecked); }

void RecorderWindow::Form_Load() {
    // From here on the engine can reach the window through CaptureWindow, that is Gandu() and
    // releaseToggle().
    engine_->hookwindow(this);
    Frame3.Move(120, 120);
    Frame5.Move(120, 240);
    // The default rate has to be set before upset(), which touches the rate buttons only for a
    // stored quality of "2" or "3". A stored "1", a missing entry or any other value leaves 11025
    // Hz chosen.
    opt11.Value(true);
    cmdSave.Enabled(false);
    Command1.Enabled(false);
    // Placed before the mixer is opened: a Change raised by this line finds a null handle, and
    // setlevel then writes nothing.
    scrLevel.Value(32767);
    // Centres the window: on a screen 15360 wide, a window 9390 wide gets its left edge at (15360
    // - 9390) / 2 = 2985.
    Move((Screen::Width() - Width()) / 2, (Screen::Height() - Height()) / 2);
    // Without a mixer the level cannot be set, but everything else works.
    const bool mixerOpen = mixer_.open();
    if (!mixerOpen) MsgBox("Couldn't open the mixer.");
    // Must come before the next two steps: it may move Dir1 to the stored folder, which is the one
    // to clear, and fill Text3, from which the recording's name is made.
    upset();
    // What a run that was ended while it started a recording here left goes.
    if (std::string host; rt::hostPathOf(Dir1.Path(), host)) wave::RiffWriter::clearEndedRuns(host);
    // Taken once per load. A name changed in the settings panel counts from the next start, since
    // Command4_Click closes the window after saving.
    recordName = recordingFileName(Text3.Text());
    if (mixerOpen) (void)findlevelcontrol(mixer_.mixerHandle, wave::componentWaveIn, wave::controlTypeVolume, levelControl);
}

void RecorderWindow::Form_Unload(int&) {
    // The stop comes first, so that a running recording is completed before whatever still has no
    // place is dropped. The Cancel argument is never set, so closing is not refused here.
    if (engine_->recording) engine_->stopcapture();
    engine_->dropUnplacedRecording();
}

void RecorderWindow::showMessage(const std::string& text) {
    if (quiet_)
        std::fprintf(stderr, "sonarik: %s\n", text.c_str());
    else
        MsgBox(text);
}

void RecorderWindow::closeForEndSignal() {
    // Set before the unload, because stopping the recording in Form_Unload may bring a message
    // from the engine, and a box would hold up the ending until somebody answered it.
    quiet_ = true;
    forms::Unload(*this);
}

// Setting the toggle's value from code arrives here like a press. So releaseToggle() runs the stop
// branch below, and undoingPress_ is needed to keep a refused start out of it.
void RecorderWindow::Check1_Click() {
    if (undoingPress_) return;
    if (Check1.Value() == vbChecked) {
        // What the buttons offered before: a start that cannot record gives it back.
        const bool play = Command1.Enabled(), save = cmdSave.Enabled(), send = Command2.Enabled();
        cmdSave.Enabled(false);
        Command1.Enabled(false);
        Command2.Enabled(false);
        Label2.Visible(true);
        Check1.Caption("Stop Recording");
        // The three rate flags go in the order 44100, 11025, 22050, which is not the order of the
        // buttons on the screen.
        if (engine_->startRecording(Dir1.Path(), recordName, chkStereo.Value() != vbUnchecked,
                                    {opt44.Value(), opt11.Value(), opt225.Value()}, sendName, recordPath)) {
            // startRecording is handed sendName and recordPath but not sendFolder, so the folder
            // Send looks in is set here, while Dir1 still shows the folder used.
            sendFolder = Dir1.Path();
            // The rate cannot be changed during a recording. The stop branch is what enables the
            // frame again, so each way of ending a recording has to pass through it.
            Frame1.Enabled(false);
            return;
        }
        // Nothing was recorded and no file was changed: the window goes back to how it was.
        undoingPress_ = true;
        // Without the flag around this line the stop branch would run for a recording that never
        // began, and would set Play and Send from kept() instead of leaving them to the saved
        // states below.
        Check1.Value(vbUnchecked);
        undoingPress_ = false;
        Label2.Visible(false);
        Check1.Caption("Start Recording");
        Command1.Enabled(play);
        cmdSave.Enabled(save);
        Command2.Enabled(send);
    } else {
        Frame1.Enabled(true);
        // Has to precede kept() and the refresh of the list, which both depend on the finished
        // recording. Save is not turned on here; that waits for Command1_Click.
        engine_->stopcapture();
        Label2.Visible(false);
        Check1.Caption("Start Recording");
        // A recording that is gone (its folder deleted meanwhile) is offered to nobody.
        Command1.Enabled(engine_->kept());
        Command2.Enabled(engine_->kept());
        // cmdSave_Click disables the name box after a successful save; a new recording needs it
        // again.
        Text1.Enabled(true);
        File1.Refresh(); // the complete recording shows in the list at once
    }
}

// Asks whether any recorder is writing the file, not just whether this window is recording. A path
// without a host counterpart passes, and the caller's own next step deals with it.
bool RecorderWindow::handOver(const std::string& path) {
    std::string host;
    if (!rt::hostPathOf(path, host) || !wave::RiffWriter::beingWritten(host)) return true;
    showMessage(kStillRecordingMessage + path);
    return false;
}

void RecorderWindow::Command1_Click() {
    if (!handOver(recordPath)) return;
    // Save turns on once the recording could be heard: an opener that failed said why, and the
    // recording was not played; one that says so late turns it off again.
    const bool opened = forms::reportOpen(sys::ShellExecuteA("", recordPath, "", "c:\\"), recordPath, {}, [] {
        if (recorderWindow.isLoaded()) recorderWindow->cmdSave.Enabled(false);
    });
    if (!opened) return;
    cmdSave.Enabled(true);
    // The next step is typing a name; the first change there makes Save the default button, so
    // Enter saves.
    Text1.SetFocus();
}

void RecorderWindow::cmdSave_Click() {
    if (Text1.Text().empty()) {
        MsgBox("You must type a file name first.");
        Text1.SetFocus();
        return;
    }
    // Checked before the name is joined to the folder, so a typed separator or drive cannot carry
    // the recording elsewhere.
    if (!isPlainFileName(Text1.Text())) {
        MsgBox(rt::errorText(rt::ErrBadFileNumber));
        return;
    }
    // The recording is renamed where it was made, whatever folder is shown now.
    const std::string folder = folderOf(recordPath);
    const std::string newName = Text1.Text() + ".wav";
    // "C:\a\Message.wav" with "memo" typed becomes "C:\a\memo.wav". When the rename fails, the
    // text and the buttons stay as they are, so another name can be tried.
    if (!rt::name(recordPath, folder + "\\" + newName)) {
        MsgBox(rt::err().description);
        return;
    }
    // Send follows the renamed file, but recordPath still holds the old name. That is why Play and
    // Save go off below and stay off until another recording is made.
    sendName = newName;
    sendFolder = folder;
    Text1.Text("");
    cmdSave.Enabled(false);
    Command1.Enabled(false);
    Text1.Enabled(false);
    File1.Refresh();
}

void RecorderWindow::Command2_Click() {
    const std::string path = sendFolder + "\\" + sendName;
    // The file is looked for at the press, as it may have been deleted or renamed since it was
    // recorded or clicked.
    if (sendName.empty() || !fileExists(path)) {
        MsgBox("The recording " + path + " does not exist.");
        return;
    }
    if (Text2.Text().empty()) {
        MsgBox("No program to send messages is chosen. Choose one under Settings.");
        return;
    }
    // Needed although starting a recording disables Send: a click in File1 enables it again,
    // perhaps on the very file being written.
    if (!handOver(path)) return;
    // A result of 0 counts as not started.
    if (sys::startWithPathArguments(Text2.Text(), {common::ShortFileName(path)}) == 0)
        MsgBox("The program " + Text2.Text() + " could not be started.");
}

void RecorderWindow::Command6_Click() { MsgBox("  Sonarik\n\n     Version 4.0\n"); }

// Unloading runs Form_Unload, so quitting during a recording completes it first.
void RecorderWindow::Command9_Click() { forms::Unload(*this); }

void RecorderWindow::Dir1_Change() {
    // The end of a chain: a new drive sets Dir1's path, and that change brings the list and the
    // process's current folder along. sendFolder stays, so Send still means the recording made or
    // clicked before.
    File1.Path(Dir1.Path());
    (void)sys::ChDir(Dir1.Path());
}

void RecorderWindow::Dir1_Click() {
    // One click opens the folder. Index -1 is the folder already open, so there is nothing to move
    // to.
    if (Dir1.ListIndex() != -1) (void)Dir1.Path(Dir1.List(Dir1.ListIndex()));
}

void RecorderWindow::Drive1_Change() { (void)Dir1.Path(Drive1.Drive()); }

void RecorderWindow::File1_Click() {
    // Name and folder are taken together, because Command2_Click joins them and Dir1 may show
    // another folder by then.
    sendName = File1.FileName();
    sendFolder = File1.Path();
    Command2.Enabled(true);
}

void RecorderWindow::File1_DblClick() {
    const std::string path = File1.Path() + "\\" + File1.FileName();
    if (!handOver(path)) return;
    // Plays the clicked file without touching recordPath or Save, which belong to the latest
    // recording.
    forms::reportOpen(sys::ShellExecuteA("", path, "", "c:\\"), path);
}

void RecorderWindow::Text1_Change() { cmdSave.Default(true); }

void RecorderWindow::scrLevel_Change() {
    (void)setlevel(mixer_.mixerHandle, levelControl, levelFromBar(scrLevel.Value()), engine_->lastResult);
}

// ---- settings panel ----

void RecorderWindow::upset() {
    // Only entries present in the file replace what the controls hold. For the folder "c:\rec" the
    // drive "c:" is made current first, then the folder, and then Dir1 follows.
    const StoredSettings s = parseSettingItems(readSettingItems());
    if (s.mailProgram) Text2.Text(*s.mailProgram);
    // A missing quality compares unequal to both texts. Each case sets two buttons: the one in the
    // settings panel and the one the next recording reads.
    if (s.quality == "2") {
        Option2.Value(true);
        opt225.Value(true);
    } else if (s.quality == "3") {
        Option3.Value(true);
        opt44.Value(true);
    }
    // A stored folder that is gone leaves the folder the program started in.
    if (s.folder && folderExists(*s.folder)) {
        (void)sys::ChDrive(s.folder->substr(0, 2));
        (void)sys::ChDir(*s.folder);
        (void)Dir1.Path(*s.folder);
    }
    if (s.name) Text3.Text(*s.name);
}

void RecorderWindow::Command3_Click() { Frame3.Visible(true); }

void RecorderWindow::Command5_Click() { Frame3.Visible(false); }

void RecorderWindow::Command4_Click() {
    Frame3.Visible(false);
    // These numbers are what upset() reads back: Option2 is stored as 2 and selects 22050 Hz at
    // the next load.
    const int quality = Option1.Value() ? 1 : Option2.Value() ? 2 : 3;
    std::string error;
    // The panel has no field for the folder: the one shown in the main window's Dir1 is stored. If
    // writing fails, the window stays open with the panel hidden.
    if (!writeSettings(settingsText(Text2.Text(), quality, Dir1.Path(), Text3.Text()), error)) {
        MsgBox(error);
        return;
    }
    // The settings are applied in Form_Load, so the window closes here, completing a running
    // recording as Quit does.
    forms::Unload(*this);
}

void RecorderWindow::Command7_Click() { Frame5.Visible(true); }

void RecorderWindow::Command8_Click() { Frame5.Visible(false); }

void RecorderWindow::Drive2_Change() { (void)Dir2.Path(Drive2.Drive()); }

void RecorderWindow::Dir2_Click() {
    if (Dir2.ListIndex() != -1) (void)Dir2.Path(Dir2.List(Dir2.ListIndex()));
}

// Works like the chain from Drive1, but without changing the current folder: looking for a program
// does not move where the recorder works.
void RecorderWindow::Dir2_Change() { File2.Path(Dir2.Path()); }

void RecorderWindow::File2_Click() {
    // Command2_Click reads Text2 directly, so the chosen program serves Send at once, saved or
    // not.
    Text2.Text(Dir2.Path() + "\\" + File2.FileName());
    Frame5.Visible(false);
}

} // namespace recorder
