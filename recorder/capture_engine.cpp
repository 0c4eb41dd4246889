#include "recorder/capture_engine.h"

#include "platform/runtime/clock.h"
#include "platform/runtime/host_paths.h"
#include "platform/runtime/numbers.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace recorder {

namespace {
// Written sizes reach the disk at least this often while recording.
constexpr std::int64_t syncIntervalMs = 5000;
} // namespace

std::int32_t captureBufferBytes(const wave::WaveFormat& format) {
    const std::int32_t product = static_cast<std::int32_t>(format.blockAlign) *
                                 static_cast<std::int32_t>(format.samplesPerSec) * format.channels;
    const double x = product * 0.1;
    const auto wholeBlocks = static_cast<std::int64_t>(rt::roundHalfEven(x)) % format.blockAlign;
    return static_cast<std::int32_t>(rt::roundHalfEven(x - static_cast<double>(wholeBlocks)));
}

std::string soundLostMessage(std::int64_t missingMs, const std::string& recordPath) {
    const std::int64_t seconds = std::max<std::int64_t>(1, (missingMs + 500) / 1000);
    return "The sound server stopped delivering sound for a while, so the recording lost about " +
           std::to_string(seconds) + (seconds == 1 ? " second" : " seconds") +
           " of sound; it is kept as it was recorded: " + recordPath;
}

CaptureEngine::CaptureEngine(CaptureServices services) : services_(std::move(services)) {
    if (!services_.makeDevice) services_.makeDevice = wave::makeDefaultWaveInput;
}

CaptureEngine::~CaptureEngine() {
    if (deviceOpen() || fileOpen()) stopcapture();
}

void CaptureEngine::showMessage(const std::string& text) {
    if (services_.message) services_.message(text);
}

void CaptureEngine::showError(std::uint32_t resultCode) {
    errorText = wave::errorText(resultCode);
    showMessage(errorText);
}

void CaptureEngine::closeFile() {
    if (waveFile_) (void)waveFile_->close();
    waveFile_.reset();
}

void CaptureEngine::setFormat(bool stereo, RateButtons rates) {
    captureFormat.formatTag = wave::formatPcm;
    captureFormat.channels = stereo ? 2 : 1;
    captureFormat.bitsPerSample = 16;
    captureFormat.samplesPerSec = rates.opt44 ? 44100 : rates.opt11 ? 11025 : 22050;
    captureFormat.blockAlign = static_cast<std::uint16_t>(captureFormat.channels * 16 / 8);
    captureFormat.avgBytesPerSec = captureFormat.blockAlign * captureFormat.samplesPerSec;
    captureFormat.extraSize = 18;
}

bool CaptureEngine::openrecordingfile(const std::string& hostFolder) {
    waveFile_ = std::make_unique<wave::RiffWriter>(services_.fileWrite);
    if (!waveFile_->createBeside(hostFolder)) {
        waveFile_.reset();
        showMessage("Failed to create WAV file");
        return false;
    }
    const auto fail = [this](const char* text) {
        closeFile(); // the new file goes; the old one was never touched
        showMessage(text);
        return false;
    };
    riffChunk.formType = wave::fourCC("WAVE");
    if (!waveFile_->createChunk(riffChunk, wave::ChunkKind::Riff)) return fail("Failed To Create RIFF CHUNK");
    subChunk.id = wave::fourCC("fmt ");
    subChunk.size = 18;
    if (!waveFile_->createChunk(subChunk, wave::ChunkKind::Plain)) return fail("Failed To Create FMT CHUNK");
    const auto format = captureFormat.bytes();
    if (waveFile_->write(format.data(), 18) != 18) return fail("Could Not Write wformat");
    // The "fmt " chunk's size is already right, so the data chunk follows without an ascend;
    // its size field keeps the 18 until the sizes are written.
    subChunk.id = wave::fourCC("data");
    if (!waveFile_->createChunk(subChunk, wave::ChunkKind::Plain)) return fail("Failed To Create DATA CHUNK");
    dataBytes_ = 0;
    captureFailed_ = false;
    return true;
}

std::string CaptureEngine::putRecordingInPlace(const std::string& hostFolder, const std::string& hostPath,
                                               const std::string& folderPath, const std::string& recordPath) {
    // Another recorder (of this or another process) may be writing the same name: looking and
    // replacing are one step for every recorder, and a file being written is never replaced.
    const wave::FolderClaim claim(hostFolder);
    if (claim.taken()) return kFolderLockedMessage + folderPath;
    if (wave::RiffWriter::beingWritten(hostPath)) {
        heldByAnother_ = true;
        return kHeldByAnotherMessage + recordPath;
    }
    if (!waveFile_->putInPlace(hostPath)) return "Failed to create WAV file";
    return {};
}

void CaptureEngine::refuseStart() {
    recording = vbFalse;
    closeDevice(false);
    releaseBuffers();
    closeFile();
}

bool CaptureEngine::startRecording(const std::string& folderPath, const std::string& recordName, bool stereo,
                                   RateButtons rates, std::string& sendName, std::string& recordPath) {
    if (recording) return true;
    heldByAnother_ = false;
    kept_ = false;
    soundMissingMs_ = 0;
    inputLost_ = false;
    const std::string shownPath = folderPath + "\\" + recordName;
    std::string hostFolder, hostPath;
    if (recordName.empty() || !rt::hostPathOf(folderPath, hostFolder) ||
        !rt::hostPathOf(shownPath, hostPath)) {
        showMessage("Failed to create WAV file");
        return false;
    }
    setFormat(stereo, rates);
    // Each step that can refuse comes before the old recording is replaced, so a refused start
    // leaves it as it was; the device runs before the new file takes its place, so a recording
    // that has begun has its sound from the start.
    if (!openrecordingfile(hostFolder)) return false;
    if (startcapture() != vbTrue) {
        refuseStart();
        return false;
    }
    // No message is shown while the claim is held or the device runs for a refused start.
    const std::string refusal = putRecordingInPlace(hostFolder, hostPath, folderPath, shownPath);
    if (!refusal.empty()) {
        refuseStart();
        showMessage(refusal);
        return false;
    }
    sendName = recordName;
    recordPath = shownPath;
    hostPath_ = hostPath;
    hostFolder_ = hostFolder;
    shownPath_ = shownPath;
    shownFolder_ = folderPath;
    kept_ = true;
    return true;
}

Truth CaptureEngine::startcapture() {
    if (recording) return vbTrue;

    bufferBytes = captureBufferBytes(captureFormat);
    for (int i = 0; i < bufferCount; ++i) {
        bufferMemory[i].assign(static_cast<std::size_t>(bufferBytes), 0);
        bufferHeaders[i] = wave::WaveHeader{};
        bufferHeaders[i].data = bufferMemory[i].data();
        bufferHeaders[i].bufferLength = static_cast<std::uint32_t>(bufferBytes);
        inRing_[i] = false;
    }
    buffersAllocated_ = true;
    nextBuffer_ = 0;

    auto device = services_.makeDevice();
    const wave::Result opened =
        device->open(captureFormat, [this] { capturewndproc(hookedWindow, MM_WIM_DATA, 0, 0); });
    if (opened != wave::Result::Ok) {
        lastResult = wave::code(opened);
        showError(lastResult);
        return vbFalse;
    }
    captureDevice_ = std::move(device);
    captureDevice_->onLost([this] { inputLost(); });

    std::array<bool, bufferCount> prepared{};
    for (int i = 0; i < bufferCount; ++i) {
        lastResult = wave::code(captureDevice_->prepare(bufferHeaders[i]));
        prepared[i] = lastResult == 0;
        if (!prepared[i]) showError(lastResult);
    }
    for (int i = 0; i < bufferCount; ++i) {
        if (!prepared[i]) continue; // its failure was shown once already
        queuebuffer(bufferHeaders[i]);
        inRing_[i] = lastResult == 0;
        if (!inRing_[i]) showError(lastResult);
    }

    lastResult = wave::code(captureDevice_->start());
    if (lastResult != 0) {
        // Nothing would be recorded: the start is refused.
        showError(lastResult);
        return vbFalse;
    }
    recording = vbTrue;
    lastSyncMs_ = rt::clock().monotonicMs();
    return vbTrue;
}

void CaptureEngine::queuebuffer(wave::WaveHeader& header) {
    lastResult = wave::code(captureDevice_ ? captureDevice_->addBuffer(header) : wave::Result::InvalidHandle);
}

bool CaptureEngine::appendBuffer(const wave::WaveHeader& header) {
    const std::uint32_t block = captureFormat.blockAlign ? captureFormat.blockAlign : 1;
    const std::int64_t n = std::min(header.bytesRecorded, header.bufferLength) / block * block;
    if (n == 0) return true;
    if (waveFile_->write(header.data, n) != n) return false;
    dataBytes_ += n;
    return true;
}

bool CaptureEngine::appendDone(bool requeue) {
    for (int step = 0; step < bufferCount; ++step) {
        const int i = nextBuffer_;
        wave::WaveHeader& header = bufferHeaders[i];
        if (inRing_[i] && !wave::isDone(header)) break;
        nextBuffer_ = (i + 1) % bufferCount;
        if (!inRing_[i]) continue; // no longer goes round the device
        if (!appendBuffer(header)) {
            writeFailed(errno);
            return false;
        }
        if (!requeue) {
            inRing_[i] = false;
            continue;
        }
        queuebuffer(header);
        if (lastResult != 0) {
            inRing_[i] = false;
            inFailedBox_ = true;
            showMessage("Failed");
            inFailedBox_ = false;
            return false;
        }
    }
    return true;
}

void CaptureEngine::Gandu(bool toggleDown) {
    if (!toggleDown || !recording || !captureDevice_ || !waveFile_ || captureFailed_) return;
    if (inFailedBox_) {
        missedWhileBoxOpen_ = true;
        return;
    }
    bool ok = appendDone(true);
    // Buffers returned while the "Failed" box was open got no run of their own; without this
    // pass a device that has returned them all would never notify again.
    while (!ok && missedWhileBoxOpen_ && recording && !captureFailed_) {
        missedWhileBoxOpen_ = false;
        ok = appendDone(true);
    }
    missedWhileBoxOpen_ = false;
    if (!captureFailed_ && waveFile_) keepSizesCurrent(false);
}

void CaptureEngine::keepSizesCurrent(bool forceSync) {
    (void)waveFile_->rewriteSizes(riffChunk, subChunk);
    const std::int64_t now = rt::clock().monotonicMs();
    if (forceSync || now - lastSyncMs_ >= syncIntervalMs) {
        waveFile_->sync();
        lastSyncMs_ = now;
    }
}

void CaptureEngine::writeFailed(int error) {
    captureFailed_ = true;
    // Keep what was written whole; a cut buffer would end the sound with a click of garbage.
    (void)waveFile_->truncate(subChunk.dataOffset + dataBytes_);
    (void)waveFile_->rewriteSizes(riffChunk, subChunk);
    waveFile_->sync();
    showMessage(error == ENOSPC || error == EDQUOT ? std::string("Disk full")
                                                   : std::string(std::strerror(error)));
    if (stopping_) return;
    if (hookedWindow)
        hookedWindow->releaseToggle();
    else
        stopcapture();
}

void CaptureEngine::releaseBuffers() {
    if (!buffersAllocated_) return;
    for (int i = 0; i < bufferCount; ++i) {
        bufferMemory[i] = {};
        bufferHeaders[i] = wave::WaveHeader{};
        inRing_[i] = false;
    }
    buffersAllocated_ = false;
}

void CaptureEngine::closeDevice(bool keepSound) {
    if (!captureDevice_) return;
    // Everything the device returned or still holds goes into the file first, in the order it
    // was recorded: the done buffers, then, after the reset, the rest.
    const auto append = [&] {
        if (keepSound && waveFile_ && !captureFailed_) (void)appendDone(false);
    };
    append();
    lastResult = wave::code(captureDevice_->reset());
    if (keepSound) soundMissingMs_ = captureDevice_->soundMissingMs();
    append();
    lastResult = wave::code(captureDevice_->stop());
    for (int i = 0; i < bufferCount; ++i)
        if (wave::loadFlags(bufferHeaders[i]) & wave::headerPrepared)
            lastResult = wave::code(captureDevice_->unprepare(bufferHeaders[i]));
    lastResult = wave::code(captureDevice_->close());
    captureDevice_.reset();
}

void CaptureEngine::inputLost() {
    if (!recording || stopping_) return;
    inputLost_ = true;
    // The file is completed first: the message may wait for an answer a long time.
    if (hookedWindow)
        hookedWindow->releaseToggle();
    else
        stopcapture();
    showMessage(kInputLostMessage);
}

void CaptureEngine::checkKept() {
    kept_ = waveFile_->isAt(hostPath_);
    if (kept_) return;
    struct stat st {};
    const bool folderGone = ::stat(hostFolder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
    showMessage(kNotKeptMessage + shownPath_ +
                (folderGone ? " is gone: its folder " + shownFolder_ + " was deleted while it was being made."
                            : " was deleted or replaced by another file while it was being made."));
}

void CaptureEngine::stopcapture() {
    stopping_ = true;
    recording = vbFalse;
    closeDevice(true);
    releaseBuffers();
    if (waveFile_) {
        checkKept();
        if (!waveFile_->ascend(subChunk)) {
            showMessage("Cannot ascend out of DATA CHUNK");
            closeFile();
            stopping_ = false;
            return;
        }
        if (!waveFile_->ascend(riffChunk)) showMessage("Cannot ascend out of RIFF CHUNK");
        waveFile_->sync();
        closeFile();
    }
    if (inputLost_ || !kept_) soundMissingMs_ = 0; // their own messages say what became of it
    if (soundLost()) showMessage(soundLostMessage(soundMissingMs_, shownPath_));
    stopping_ = false;
}

void CaptureEngine::hookwindow(CaptureWindow* window) { hookedWindow = window; }

std::intptr_t CaptureEngine::capturewndproc(CaptureWindow* window, std::uint32_t message, std::uintptr_t,
                                            std::intptr_t) {
    if (message == MM_WIM_DATA && window) window->Gandu();
    return 0;
}

} // namespace recorder
