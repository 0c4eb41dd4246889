// The sound server's packets against bytes a stock client sent the same server, and the
// stream's defaults against the sound library's own.
#include "platform/media/sound_server_packets.h"
#include "platform/media/sound_server_stream.h"

#include <gtest/gtest.h>
#include <pulse/channelmap.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace media;
using namespace media::sound_server;
using Bytes = std::vector<std::uint8_t>;

// Copies by the string's length, so zero bytes inside the text are kept.
Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The literal is split where the next byte is a digit: joined on, that digit would be read as part
// of the \0 or \xff escape before it and change the bytes.
TEST(SoundServerPackets, StreamRequestMatchesTheStockClientByteForByte) {
    // A 44.1 kHz 16-bit stereo stream of 200 ms, tag 2, named "wave", at level 35.
    const char raw[] = "L\0\0\0\3L\0\0\0\2a\3\2\0\0\xac\x44m\2\1\2L\xff\xff\xff\xffNL\xff\xff\xff\xff"
                       "0L\0\0\x89\xd0L\xff\xff\xff\xffL\xff\xff\xff\xffL\0\0\0\0v\2\0\1\0\0\0\1\0\0"
                       "000000001Ptmedia.name\0L\0\0\0\5x\0\0\0\5wave\0N0000000B\0";
    // The length is given because the bytes hold zeros, where a plain C string would end; the 1
    // taken off is the literal's own closing zero.
    const std::string expected(raw, sizeof raw - 1);
    // A frame is 2 channels of 2 bytes, so 200 ms are 44100 * 4 / 5 = 35280 bytes, the 0x89d0 in
    // the expected packet.
    const StreamFormat format{ServerSampleFormat::Signed16, 44100, 2, 4};
    EXPECT_EQ(createPlaybackRequest(2, kProtocolVersion, format, 35280, "wave"), bytesOf(expected));
    // A server at level 16 reads neither the relative-volume nor the pass-through mark.
    EXPECT_EQ(createPlaybackRequest(2, 16, format, 35280, "wave").size(), expected.size() - 2);
}

TEST(SoundServerPackets, FrameHeaderAndCommandRoundTrip) {
    // Each 32-bit field is a type byte and four value bytes, so command, tag and the 3 make the 15
    // bytes after the header.
    const Bytes packet = TagWriter(Command::FlushPlaybackStream, 7).u32(3).packet();
    ASSERT_EQ(packet.size(), kFrameHeaderBytes + 15);
    const FrameHeader header = readFrameHeader(packet.data());
    EXPECT_EQ(header.length, 15u);
    EXPECT_EQ(header.channel, kControlChannel);
    TagReader fields(packet.data() + kFrameHeaderBytes, 15);
    EXPECT_EQ(fields.u32(), 42u);
    EXPECT_EQ(fields.u32(), 7u);
    EXPECT_EQ(fields.u32(), 3u);
    EXPECT_EQ(fields.u32(), std::nullopt); // past the end
    const Bytes samples = frameHeader(0x52b0, 0);
    EXPECT_EQ(samples, bytesOf(std::string("\0\0\x52\xb0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20)));
}

// 21168 - 14144 = 7024 bytes, at 4 a frame 1756 frames; the part of a microsecond left over at
// 44100 Hz is dropped.
TEST(SoundServerPackets, LatencyFromTheServersAnswer) {
    // Output delay 76218 µs; 21168 bytes written, 14144 read: 1756 frames (39818 µs) still queued.
    const char raw[] = "U\0\0\0\0\0\1\x29\xba"
                       "U\0\0\0\0\0\0\0\0"
                       "1"
                       "Tk\x1f\xbd\x66\0\x0d\x2a\xbb"
                       "Tk\x1f\xbd\x66\0\x0d\x2d\x24"
                       "r\0\0\0\0\0\0\x52\xb0"
                       "r\0\0\0\0\0\0\x37\x40"
                       "R\0\0\0\0\0\0\0\0"
                       "R\0\0\0\0\0\0\x37\x40";
    const std::string answer(raw, sizeof raw - 1);
    const StreamFormat format{ServerSampleFormat::Signed16, 44100, 2, 4};
    // The first 40 bytes end inside the written-bytes counter, which starts at byte 37.
    EXPECT_EQ(playbackLatencyOf(bytesOf(answer), format), 76218u + 39818u);
    // A short or mistyped answer gives no figure rather than a wrong one.
    EXPECT_EQ(playbackLatencyOf(bytesOf(answer.substr(0, 40)), format), std::nullopt);
    std::string mistyped = answer;
    // Marks the leading 64-bit time as a 32-bit number; the bytes after it stay as they were.
    mistyped[0] = 'L';
    EXPECT_EQ(playbackLatencyOf(bytesOf(mistyped), format), std::nullopt);
}

TEST(SoundServerPackets, ChannelPlacesAreTheSoundLibrarysDefaults) {
    for (int channels = 1; channels <= 8; ++channels) {
        SCOPED_TRACE(channels);
        pa_channel_map library;
        const bool known = pa_channel_map_init_auto(&library, unsigned(channels), PA_CHANNEL_MAP_DEFAULT);
        const std::vector<std::uint8_t> ours = defaultChannelMap(channels);
        // The library returns null for a count it has no default for; our map must then be empty,
        // so the loop below never reads the unfilled one.
        ASSERT_EQ(!ours.empty(), known);
        for (int i = 0; i < int(ours.size()); ++i) EXPECT_EQ(int(ours[std::size_t(i)]), int(library.map[i]));
    }
}

TEST(SoundServerPackets, SocketsFromTheEnvironment) {
    struct Case {
        const char* server;
        std::vector<std::string> sockets;
    };
    // In the third case the tcp: entry gives no socket, and the other loses its {abc} and unix:
    // prefixes.
    const std::vector<Case> cases = {
        {"unix:/run/a/native", {"/run/a/native"}},
        {"/run/b/native", {"/run/b/native"}},
        {"tcp:host:4713 {abc}unix:/run/c/native", {"/run/c/native"}},
        {"tcp:host:4713", {}},
    };
    // The variables are put back as they were: the other tests reach the test's own server.
    std::vector<std::pair<const char*, std::optional<std::string>>> kept;
    // Values are copied, as setenv may overwrite what getenv points to; nullopt keeps an unset
    // variable apart from an empty one.
    for (const char* name : {"PULSE_SERVER", "XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH"}) {
        const char* value = std::getenv(name);
        kept.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        setenv("PULSE_SERVER", c.server, 1);
        EXPECT_EQ(soundServerSockets(), c.sockets);
    }
    // With no server named, the user's runtime directory comes first, then the system-wide socket.
    unsetenv("PULSE_SERVER");
    setenv("XDG_RUNTIME_DIR", "/run/user/7", 1);
    unsetenv("PULSE_RUNTIME_PATH");
    EXPECT_EQ(soundServerSockets(),
              (std::vector<std::string>{"/run/user/7/pulse/native", "/var/run/pulse/native"}));
    // Reached even when a check above fails, since EXPECT, unlike ASSERT, does not leave the test.
    for (const auto& [name, value] : kept) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
}

} // namespace
