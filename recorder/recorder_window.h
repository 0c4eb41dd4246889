#pragma once
// The recorder's one window: the recording toggle, Play, Save and Send, the folder and its
// recordings, the rate buttons, the hidden level bar and the settings panel with its program
// chooser.
#include "recorder/capture_engine.h"
#include "recorder/mixer_level.h"

#include "platform/forms/forms.h"

#include <functional>
#include <memory>
#include <string>

namespace recorder {

// Where the window gets its wave input and mixer; tests put stand-ins in before it loads.
struct RecorderDevices {
    std::function<std::unique_ptr<wave::WaveInput>()> waveInput;
    std::function<std::unique_ptr<wave::CaptureMixer>()> mixer;
};
void setRecorderDevices(RecorderDevices devices);

class RecorderWindow : public forms::Form, public CaptureWindow {
public:
    RecorderWindow();
    ~RecorderWindow() override;

    // The buffer-returned handler.
    void Gandu() override;
    void releaseToggle() override { Check1.Value(forms::vbUnchecked); }
    // Closes as Quit does, completing a running recording, but shows no message: the program
    // is asked to end and nobody may be there to answer one. What it would say goes to stderr.
    void closeForEndSignal();

    // The main window's controls.
    forms::CheckBox Check1;
    forms::Label Label2;
    forms::CommandButton Command1, cmdSave;
    forms::TextBox Text1;
    forms::CommandButton Command2;
    forms::DirListBox Dir1;
    forms::FileListBox File1;
    forms::DriveListBox Drive1;
    forms::Frame Frame1;
    forms::Label Label3;
    forms::OptionButton opt11, opt225, opt44;
    forms::CommandButton Command6, Command3, Command9;
    forms::Frame Frame2;
    forms::CheckBox chkStereo;
    forms::HScrollBar scrLevel;
    forms::Label Label1;
    // The settings panel and its program chooser.
    forms::Frame Frame3;
    forms::Label Label5;
    forms::TextBox Text2;
    forms::CommandButton Command7;
    forms::Label Label7;
    forms::TextBox Text3;
    forms::Frame Frame4;
    forms::Label Label4;
    forms::OptionButton Option1, Option2, Option3;
    forms::CommandButton Command4, Command5;
    forms::Frame Frame5;
    forms::DirListBox Dir2;
    forms::DriveListBox Drive2;
    forms::Label Label6;
    forms::FileListBox File2;
    forms::CommandButton Command8;

    // The window's fields.
    std::string recordName;
    std::string sendName;
    std::string recordPath;
    wave::MixerControl levelControl;
    // The folder sendName lies in: where it was recorded, saved or clicked.
    std::string sendFolder;

    CaptureEngine& engine() { return *engine_; }
    MixerInput& mixer() { return mixer_; }

    void upset();

private:
    void Form_Load();
    void Form_Unload(int& Cancel);
    void Check1_Click();
    void Command1_Click();
    void cmdSave_Click();
    void Command2_Click();
    void Command6_Click();
    void Command9_Click();
    void Dir1_Change();
    void Dir1_Click();
    void Drive1_Change();
    void File1_Click();
    void File1_DblClick();
    void Text1_Change();
    void scrLevel_Change();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command7_Click();
    void Command8_Click();
    void Drive2_Change();
    void Dir2_Click();
    void Dir2_Change();
    void File2_Click();

    // Whether the recording at `path` may be handed on: not while a recorder still writes it.
    // Says so when not.
    bool handOver(const std::string& path);
    void showMessage(const std::string& text);

    std::unique_ptr<CaptureEngine> engine_;
    MixerInput mixer_;
    bool undoingPress_ = false; // the toggle goes back up after a refused start
    bool quiet_ = false;        // ending on a signal: no message boxes
};

// Shown, followed by the recording's path, when Play or Send would hand on a recording that a
// recorder is still making.
inline const std::string kStillRecordingMessage =
    "This recording is still being made; stop that recording first: ";

extern forms::FormRef<RecorderWindow> recorderWindow;

// The recording's file name for the default name of the settings: a plain name (no folder,
// no refused characters) with ".wav"; an empty or unusable one gives "Message.wav".
std::string recordingFileName(const std::string& defaultName);

// Whether a typed name can be a file name in the folder: no separators, drive colons or
// control characters, and not "." or "..".
bool isPlainFileName(const std::string& name);

} // namespace recorder
