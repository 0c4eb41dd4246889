#pragma once
// The recorder's capture engine: the recording file with its 46-byte header, ten rotating
// capture buffers on the default wave input, and the appending of each returned buffer to the
// file's data chunk. Everything runs on the user-interface thread; the device's notifications
// reach the hooked window as buffer-done messages.
#include "platform/wave/riff_writer.h"
#include "platform/wave/wave_input.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace recorder {

// The recorder's truth values.
using Truth = std::int16_t;
inline constexpr Truth vbTrue = -1;
inline constexpr Truth vbFalse = 0;

// The buffer-done message the device's notifications arrive as.
inline constexpr std::uint32_t MM_WIM_DATA = 0x3C0;
inline constexpr int bufferCount = 10;
// Shown, followed by the file's path, when another recording is writing the file.
inline const std::string kHeldByAnotherMessage =
    "Another recording is being made into this file; stop it first or choose another folder: ";
// Shown, followed by the folder's path, when another program holds a lock on the folder.
inline const std::string kFolderLockedMessage =
    "Another program has locked this folder, so nothing was recorded; try again once it is done "
    "or choose another folder: ";
// Shown when the sound server goes away while recording.
inline const std::string kInputLostMessage =
    "The sound server went away, so the recording ends here; what was recorded until then is kept.";
// Shown, with how much was lost and the recording's path, when the input delivered less sound
// than the time recorded (a sound server that stalled meanwhile).
std::string soundLostMessage(std::int64_t missingMs, const std::string& recordPath);
// Shown, followed by the recording's path and the reason, when a finished recording is gone.
inline const std::string kNotKeptMessage = "The recording could not be kept: ";

// The window that receives the buffer notifications and owns the recording toggle.
class CaptureWindow {
public:
    virtual ~CaptureWindow() = default;
    // The buffer-returned handler.
    virtual void Gandu() = 0;
    // Releases the recording toggle, which stops the capture; used when the capture cannot go on.
    virtual void releaseToggle() = 0;
};

// What the engine reaches outside itself; tests put fakes in.
struct CaptureServices {
    std::function<std::unique_ptr<wave::WaveInput>()> makeDevice; // the default wave input
    wave::RiffWriter::WriteFunction fileWrite;                    // empty: the file system's own
    std::function<void(const std::string&)> message;              // a plain message box
};

// The three rate option buttons, as selected.
struct RateButtons {
    bool opt44 = false;
    bool opt11 = true;
    bool opt225 = false;
};

class CaptureEngine {
public:
    explicit CaptureEngine(CaptureServices services);
    ~CaptureEngine();
    CaptureEngine(const CaptureEngine&) = delete;
    CaptureEngine& operator=(const CaptureEngine&) = delete;

    // Removes the hidden file of a start that never began (the program ends while a start's
    // message is up); a recording under way is left to stopcapture.
    void dropUnplacedRecording() {
        if (recording == vbFalse) closeFile();
    }

    // The whole start of a recording into `folderPath`\`recordName`: writes the header into a
    // new file beside, opens and starts the device, and only then puts the new file in place of
    // an old one of the name. True when the capture runs (or already ran); sets the window's
    // `sendName` and `recordPath` then. A start that cannot record shows why, touches no file
    // that was there before and leaves nothing open: no sound server, a folder that cannot be
    // written or that another program has locked (never waited for), a file another recording
    // is writing (heldByAnother()).
    bool startRecording(const std::string& folderPath, const std::string& recordName, bool stereo,
                        RateButtons rates, std::string& sendName, std::string& recordPath);
    // Sizes and queues the buffers, opens and starts the device. True when the capture runs
    // or already ran. One step of startRecording, which undoes it when the start is refused.
    Truth startcapture();
    // Hands one buffer to the device.
    void queuebuffer(wave::WaveHeader& header);
    // The body of the window's buffer-returned handler; `toggleDown` is the toggle's state.
    void Gandu(bool toggleDown);
    // Stops the device, appends what it still held and completes the file; says so when the
    // file is no longer where it was made (kept() is false then).
    void stopcapture();

    // Makes `window` the target of the device's notifications.
    void hookwindow(CaptureWindow* window);
    // Dispatches one message to the hooked window: a buffer-done message runs its Gandu.
    std::intptr_t capturewndproc(CaptureWindow* window, std::uint32_t message, std::uintptr_t first,
                                 std::intptr_t second);

    // basSoundRec_1
    std::int32_t bufferBytes = 0;
    std::uint32_t lastResult = 0;
    std::string errorText;
    wave::WaveFormat captureFormat;
    std::array<std::vector<std::uint8_t>, bufferCount + 1> bufferMemory;
    std::array<wave::WaveHeader, bufferCount + 1> bufferHeaders;
    Truth recording = vbFalse;
    CaptureWindow* hookedWindow = nullptr;

    // basSoundRec_2
    wave::ChunkInfo riffChunk;
    wave::ChunkInfo subChunk;

    bool fileOpen() const { return waveFile_ != nullptr; }
    // The last start found its file being written by another recording.
    bool heldByAnother() const { return heldByAnother_; }
    // The last recording is on disk where it was made.
    bool kept() const { return kept_; }
    bool deviceOpen() const { return captureDevice_ != nullptr; }
    // The last recording lost sound: the input delivered less than the time it ran.
    bool soundLost() const { return soundMissingMs_ > 0; }
    // Bytes of sound appended to the data chunk of the current or last recording.
    std::int64_t dataBytes() const { return dataBytes_; }

private:
    void setFormat(bool stereo, RateButtons rates);
    // Creates the new file beside the old one and writes the header up to the data chunk.
    bool openrecordingfile(const std::string& hostFolder);
    // Gives the new file the recording's name unless another recording is writing that file
    // or another program has locked the folder: why not, or empty.
    std::string putRecordingInPlace(const std::string& hostFolder, const std::string& hostPath,
                                    const std::string& folderPath, const std::string& recordPath);
    // Undoes a start that cannot record: the device closed, the new file deleted.
    void refuseStart();
    // Stops and closes the device; with `keepSound`, what it still held goes into the file.
    void closeDevice(bool keepSound);
    // The device stopped delivering for good: the recording ends with what it holds.
    void inputLost();
    // Says, when the finished file is no longer where it was made, why.
    void checkKept();
    void showMessage(const std::string& text);
    void showError(std::uint32_t resultCode);
    void closeFile();
    // Appends the done buffers from the next one in ring order up to the first not done;
    // requeues them when `requeue`. False when the append or the requeue failed.
    bool appendDone(bool requeue);
    bool appendBuffer(const wave::WaveHeader& header);
    void writeFailed(int error);
    void keepSizesCurrent(bool forceSync);
    void releaseBuffers();

    CaptureServices services_;
    std::unique_ptr<wave::WaveInput> captureDevice_;
    std::unique_ptr<wave::RiffWriter> waveFile_;
    std::array<bool, bufferCount> inRing_{}; // the buffer goes round the device
    int nextBuffer_ = 0;                     // the next buffer the device returns
    bool buffersAllocated_ = false;
    bool inFailedBox_ = false;
    bool missedWhileBoxOpen_ = false;
    bool stopping_ = false;
    bool heldByAnother_ = false;
    bool kept_ = false;
    std::string hostPath_; // where the recording is made
    std::string hostFolder_;
    std::string shownPath_; // the same as the window shows it
    std::string shownFolder_;
    bool captureFailed_ = false; // a write failed; nothing more is appended
    std::int64_t dataBytes_ = 0;
    std::int64_t lastSyncMs_ = 0;
    std::int64_t soundMissingMs_ = 0; // as the device said at the stop of the last recording
    bool inputLost_ = false;          // the server went away: its own message says the rest
};

// bufferBytes for a format: a tenth of a second's worth as the engine computes it, rounded
// down to whole blocks.
std::int32_t captureBufferBytes(const wave::WaveFormat& format);

} // namespace recorder
