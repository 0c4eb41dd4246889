#pragma once
// One playback stream on the sound server (PulseAudio, which PipeWire desktops serve too),
// spoken to over its local socket by this small client of our own: a program that only plays a
// WAV at start loads no sound library, so the first samples leave sooner. Not thread-safe: one
// thread makes every call.
#include "platform/media/sound_server_packets.h"
#include "platform/media/sound_server_socket.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace media {

// The server's sample formats, by their numbers on the wire.
enum class ServerSampleFormat : std::uint8_t {
    Unsigned8 = 0,
    Signed16 = 3,
    Float32 = 5,
    Signed32 = 7,
    Signed24 = 9,
};

struct StreamFormat {
    ServerSampleFormat format = ServerSampleFormat::Signed16;
    std::uint32_t rate = 0;
    std::uint8_t channels = 0;
    int frameBytes = 0;
};

// The speaker places the server gives a stream of this many channels when it names none;
// empty where it has no default (more than six channels).
std::vector<std::uint8_t> defaultChannelMap(int channels);

// The request that opens the stream (without its frame header), for a server at `version`.
std::vector<std::uint8_t> createPlaybackRequest(std::uint32_t tag, std::uint32_t version,
                                                const StreamFormat& format, std::uint32_t targetBytes,
                                                const std::string& streamName);

// The delay to the loudspeaker, in microseconds, from the fields of the server's answer to a
// latency question: the output's own delay and what the stream still holds.
std::optional<std::uint64_t> playbackLatencyOf(const std::vector<std::uint8_t>& reply,
                                               const StreamFormat& format);

class SoundServerStream {
public:
    // Connects and opens a stream that keeps about `targetBytes` queued at the server; nullptr
    // when no server answers or it refuses the stream.
    static std::unique_ptr<SoundServerStream> open(const StreamFormat& format, std::uint32_t targetBytes,
                                                   const std::string& clientName,
                                                   const std::string& streamName);
    // The same in two steps, so that another thread can interrupt the talk: the connection
    // (nullptr when no server takes it, or one too busy takes it not within a second), then the
    // stream's opening on it.
    static std::unique_ptr<SoundServerStream> connect(const StreamFormat& format);
    [[nodiscard]] bool start(std::uint32_t targetBytes, const std::string& clientName,
                             const std::string& streamName);
    // Ends any wait on the server at once, from any thread: every call after it fails.
    void interrupt();
    ~SoundServerStream();
    SoundServerStream(const SoundServerStream&) = delete;
    SoundServerStream& operator=(const SoundServerStream&) = delete;

    // Sends all of `data`, waiting while the server's buffer is full. The server starts playing
    // once its start level is reached.
    [[nodiscard]] bool write(const void* data, std::size_t size);
    // Drops what the server still holds, at once.
    [[nodiscard]] bool flush();
    // Waits until everything sent has played.
    [[nodiscard]] bool drain();
    // How long the samples sent last take to reach the loudspeaker, in microseconds.
    [[nodiscard]] std::optional<std::uint64_t> latencyUsec();

private:
    SoundServerStream(int socket, const StreamFormat& format) : socket_(socket), format_(format) {}
    [[nodiscard]] bool handshake(const std::string& clientName, const std::string& streamName,
                                 std::uint32_t targetBytes);
    [[nodiscard]] bool send(const std::vector<std::uint8_t>& bytes, bool withCredentials = false);
    // Reads packets until the reply to `tag` (its fields) comes; nullopt on an error answer, a
    // lost connection or a server silent for too long.
    std::optional<std::vector<std::uint8_t>> awaitReply(std::uint32_t tag);
    // Reads one packet and handles what the server says unasked (requests for data, the end of
    // the stream); the fields of a reply or error go to `answer` with its tag.
    [[nodiscard]] bool readPacket(std::vector<std::uint8_t>& answer, std::uint32_t& answerTag,
                                  bool& isAnswer);
    [[nodiscard]] bool readExactly(std::uint8_t* into, std::size_t size);
    std::optional<std::vector<std::uint8_t>> simpleCommand(sound_server::Command command);

    const int socket_;
    const StreamFormat format_;
    std::uint32_t version_ = sound_server::kProtocolVersion;
    std::uint32_t channel_ = 0;
    std::uint32_t nextTag_ = 0;
    std::uint64_t requested_ = 0; // bytes the server has asked for and not yet been sent
    bool broken_ = false;
};

} // namespace media
