#pragma once
// The records and result codes shared by wave input, the mixer and their callers: the 18-byte
// format record as it is written into a recording's "fmt " chunk, the buffer header a capture
// hands to the device, and one result code per call with a text for each.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace wave {

// Result of a wave or mixer call; 0 is success.
enum class Result : std::uint32_t {
    Ok = 0,
    Error = 1, // unspecified failure
    BadDeviceId = 2,
    AccessDenied = 3,  // the sound server refused the connection
    Allocated = 4,     // the device is already open
    InvalidHandle = 5, // no open device
    NoDriver = 6,      // no sound server answers
    NoMemory = 7,
    InvalidParameter = 11,
    BadFormat = 32,
    StillRecording = 33, // a buffer is still in the device's queue
    Unprepared = 34,
    LineNotFound = 1024,   // the mixer has no such line
    ControlNotFound = 1025 // the line has no such control
};

constexpr std::uint32_t code(Result r) { return static_cast<std::uint32_t>(r); }

// The text a caller shows for a result code (also for codes no call returns).
std::string errorText(std::uint32_t resultCode);

inline constexpr std::uint16_t formatPcm = 1;

// The wave format record with its extra-size field; bytes() is its little-endian image.
struct WaveFormat {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSec = 0;
    std::uint32_t avgBytesPerSec = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t extraSize = 0;

    std::array<std::uint8_t, 18> bytes() const;
};

// Header flags.
enum : std::uint32_t { headerDone = 1, headerPrepared = 2, headerInQueue = 0x10 };

// One capture buffer as the device sees it. The device owns it from the moment it is queued
// until it sets the done flag; the flags word is read and written atomically, so a caller that
// sees `done` also sees the bytes and `bytesRecorded` the device stored before setting it.
struct WaveHeader {
    std::uint8_t* data = nullptr;
    std::uint32_t bufferLength = 0;
    std::uint32_t bytesRecorded = 0;
    std::uintptr_t user = 0;
    std::uint32_t flags = 0;
    std::uint32_t loops = 0;
};

inline std::uint32_t loadFlags(const WaveHeader& h) {
    return std::atomic_ref<const std::uint32_t>(h.flags).load(std::memory_order_acquire);
}
inline bool isDone(const WaveHeader& h) { return (loadFlags(h) & headerDone) != 0; }
inline void storeFlags(WaveHeader& h, std::uint32_t flags) {
    std::atomic_ref<std::uint32_t>(h.flags).store(flags, std::memory_order_release);
}

} // namespace wave
