/*
 * Turns a wave format record into its 18-byte image and a result code into a sentence to show. The
 * image is built byte by byte through two small helpers, so it comes out little-endian whatever
 * the host's byte order. Nothing here keeps state between calls.
 */
#include "platform/wave/wave_types.h"

namespace wave {

namespace {
// Stores the low byte first: 0x1234 becomes 34 12. put32 builds on this, low half first, so
// 0x12345678 becomes 78 56 34 12.
void put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t* p, std::uint32_t v) {
    put16(p, static_cast<std::uint16_t>(v));
    put16(p + 2, static_cast<std::uint16_t>(v >> 16));
}
} // namespace

// Each field goes to its own fixed offset; copying the struct whole would also bring in its
// trailing padding.
std::array<std::uint8_t, 18> WaveFormat::bytes() const {
    std::array<std::uint8_t, 18> out{};
    put16(&out[0], formatTag);
    put16(&out[2], channels);
    put32(&out[4], samplesPerSec);
    put32(&out[8], avgBytesPerSec);
    put16(&out[12], blockAlign);
    put16(&out[14], bitsPerSample);
    put16(&out[16], extraSize);
    return out;
}

std::string errorText(std::uint32_t resultCode) {
    // There is no default case: a number that matches no enumerator leaves the switch and is
    // reported by value, so 5000 gives "Sound system error 5000."
    switch (static_cast<Result>(resultCode)) {
    case Result::Ok: return "The operation completed successfully.";
    case Result::Error: return "An unexpected error occurred in the sound system.";
    case Result::BadDeviceId: return "There is no sound input device with that number.";
    case Result::AccessDenied:
        return "The sound server refused the connection: there is no sound input device to record from.";
    case Result::Allocated: return "The sound input device is already in use.";
    case Result::InvalidHandle: return "The sound input device is not open.";
    case Result::NoDriver: return "No sound server answers: there is no sound input device to record from.";
    case Result::NoMemory: return "There is not enough memory for the sound input device.";
    case Result::InvalidParameter: return "A buffer handed to the sound input device is not valid.";
    case Result::BadFormat: return "The sound input device cannot record in this format.";
    case Result::StillRecording: return "A buffer is still queued on the sound input device.";
    case Result::Unprepared: return "A buffer was handed to the sound input device before it was prepared.";
    case Result::LineNotFound: return "The mixer has no such line.";
    case Result::ControlNotFound: return "The mixer line has no such control.";
    }
    return "Sound system error " + std::to_string(resultCode) + ".";
}

} // namespace wave
