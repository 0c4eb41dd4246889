#pragma once
// The sound server's native packets, as far as one playback stream needs them: the tagged
// fields a command is made of, and the frame header in front of every packet. Plain byte work,
// apart from the socket, so the layouts can be checked against known bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace media::sound_server {

// The commands used here, by their numbers on the wire.
enum class Command : std::uint32_t {
    Error = 0,
    Reply = 2,
    CreatePlaybackStream = 3,
    Auth = 8,
    SetClientName = 9,
    DrainPlaybackStream = 12,
    GetPlaybackLatency = 14,
    FlushPlaybackStream = 42,
    Request = 61,
    PlaybackStreamKilled = 64,
};

// The protocol level this client speaks; a server that speaks less is met at its level.
constexpr std::uint32_t kProtocolVersion = 35;
constexpr std::uint32_t kOldestServer = 21; // the stream's format list came with this level
constexpr std::size_t kCookieBytes = 256;
constexpr std::uint32_t kNoIndex = 0xffffffffu;
constexpr std::uint32_t kControlChannel = 0xffffffffu;
constexpr std::size_t kFrameHeaderBytes = 20;
// A packet larger than this is refused on reading: nothing this client is sent comes near it.
constexpr std::uint32_t kLargestPacket = 16u * 1024 * 1024;

// The frame header: the payload's length, its channel (a stream's, or the control channel for
// commands), a 64-bit write offset and the seek flags.
struct FrameHeader {
    std::uint32_t length = 0;
    std::uint32_t channel = kControlChannel;
};
std::vector<std::uint8_t> frameHeader(std::uint32_t length, std::uint32_t channel);
FrameHeader readFrameHeader(const std::uint8_t* bytes);

// Builds a command's tagged fields.
class TagWriter {
public:
    TagWriter(Command command, std::uint32_t tag);
    TagWriter& u8(std::uint8_t value);
    TagWriter& u32(std::uint32_t value);
    TagWriter& boolean(bool value);
    TagWriter& string(const char* value); // nullptr writes the empty-string mark
    TagWriter& bytes(const void* data, std::size_t size);
    TagWriter& sampleSpec(std::uint8_t format, std::uint8_t channels, std::uint32_t rate);
    TagWriter& channelMap(const std::vector<std::uint8_t>& positions);
    TagWriter& volumes(std::uint8_t channels, std::uint32_t volume);
    TagWriter& timeval(std::uint32_t seconds, std::uint32_t micros);
    TagWriter& properties(const std::vector<std::pair<std::string, std::string>>& pairs);
    // The whole packet: frame header and fields.
    std::vector<std::uint8_t> packet() const;
    const std::vector<std::uint8_t>& fields() const { return out_; }

private:
    void be32(std::uint32_t value);
    std::vector<std::uint8_t> out_;
};

// Reads tagged fields in order; every read fails (nullopt) once a field is missing or of
// another kind, and the reader stays failed.
class TagReader {
public:
    TagReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::optional<std::uint32_t> u32();
    std::optional<std::uint64_t> usec();
    std::optional<std::int64_t> s64();
    std::optional<bool> boolean();
    bool skipTimeval();

private:
    bool expect(char tag, std::size_t bytes);
    std::uint64_t be(std::size_t bytes);
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

} // namespace media::sound_server
