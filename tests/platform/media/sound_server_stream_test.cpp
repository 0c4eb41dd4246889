// Our own stream on the test's sound server: it sounds, paces the writer, answers for its
// latency, drops what it holds on a flush and plays out on a drain; no server, no stream.
#include "media_fixtures.h"
#include "platform/media/sound_server_stream.h"
#include "tests/support/busy_sound_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kRate = 48000;

std::vector<std::int16_t> tone(int ms) {
    std::vector<std::int16_t> samples(std::size_t(kRate * ms / 1000) * 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::int16_t(16000 * std::sin(double(i / 2) * 2 * M_PI * 440 / kRate));
    return samples;
}

const media::StreamFormat kStereo16{media::ServerSampleFormat::Signed16, kRate, 2, 4};
constexpr std::uint32_t kAheadBytes = kRate / 5 * 4; // 200 ms

TEST(SoundServerStream, PlaysPacedAndAnswersForItsLatency) {
    REQUIRE_SOUND_SERVER();
    auto stream = media::SoundServerStream::open(kStereo16, kAheadBytes, "Media test", "tone");
    ASSERT_NE(stream, nullptr);
    const auto samples = tone(1500);
    std::thread writer([&] {
        const auto started = Clock::now();
        EXPECT_TRUE(stream->write(samples.data(), samples.size() * sizeof samples[0]));
        // 1.5 s of sound with 0.2 s held ahead: the writer waits for the server as it plays.
        EXPECT_GT(Clock::now() - started, 1000ms);
        const auto latency = stream->latencyUsec();
        ASSERT_TRUE(latency.has_value());
        EXPECT_GT(*latency, 10000u);
        EXPECT_LT(*latency, 1000000u);
        EXPECT_TRUE(stream->drain());
    });
    std::this_thread::sleep_for(300ms);
    EXPECT_GT(media_test::loudestSampleHeard(300), 0.2) << "nothing heard";
    writer.join();
    EXPECT_LT(media_test::loudestSampleHeard(200), 0.02) << "sound after the drain";
}

TEST(SoundServerStream, FlushSilencesAtOnce) {
    REQUIRE_SOUND_SERVER();
    auto stream = media::SoundServerStream::open(kStereo16, kAheadBytes, "Media test", "tone");
    ASSERT_NE(stream, nullptr);
    const auto samples = tone(200);
    ASSERT_TRUE(stream->write(samples.data(), samples.size() * sizeof samples[0]));
    std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(stream->flush());
    EXPECT_LT(media_test::loudestSampleHeard(150), 0.02) << "the buffered sound went on";
    // The stream goes on after a flush: what is written next is heard, though a loaded machine
    // may be slow to start it, so the tone lasts and is listened for until a deadline.
    const auto more = tone(2000);
    std::thread writer([&] { EXPECT_TRUE(stream->write(more.data(), more.size() * sizeof more[0])); });
    bool heard = false;
    for (const auto end = Clock::now() + 10s; !heard && Clock::now() < end;)
        heard = media_test::loudestSampleHeard(150) > 0.2;
    writer.join();
    EXPECT_TRUE(heard) << "nothing heard after the flush";
}

TEST(SoundServerStream, NoServerNoStream) {
    const char* kept = std::getenv("PULSE_SERVER");
    const std::string before = kept ? kept : "";
    struct Case {
        const char* server;
        media::StreamFormat format;
    };
    // A socket nobody listens on; a network server only; seven channels (no default places).
    const std::vector<Case> cases = {
        {"unix:/nonexistent/pulse/native", kStereo16},
        {"tcp:localhost:1", kStereo16},
        {kept ? kept : "", {media::ServerSampleFormat::Signed16, kRate, 7, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        setenv("PULSE_SERVER", c.server, 1);
        EXPECT_EQ(media::SoundServerStream::open(c.format, kAheadBytes, "Media test", "tone"), nullptr);
    }
    if (kept)
        setenv("PULSE_SERVER", before.c_str(), 1);
    else
        unsetenv("PULSE_SERVER");
}

// The variable set for the life of this object, as it was after.
class ServerVariable {
public:
    explicit ServerVariable(const std::string& value) {
        if (const char* old = std::getenv("PULSE_SERVER")) old_ = old;
        setenv("PULSE_SERVER", value.c_str(), 1);
    }
    ~ServerVariable() {
        if (old_.empty())
            unsetenv("PULSE_SERVER");
        else
            setenv("PULSE_SERVER", old_.c_str(), 1);
    }
    ServerVariable(const ServerVariable&) = delete;
    ServerVariable& operator=(const ServerVariable&) = delete;

private:
    std::string old_;
};

// A server too busy to take a connection at once (its queue full, as on a loaded machine) is
// waited for a moment: one that takes it within that plays, one that never does is refused
// within a bounded time.
TEST(SoundServerStream, AServerTooBusyToTakeTheConnectionIsWaitedForAMoment) {
    REQUIRE_SOUND_SERVER();
    const std::string real = media::soundServerSockets().front();
    char folder[] = "/tmp/busy-server.XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "takes it soon" : "never takes it");
        const std::string socket = std::string(folder) + (opens ? "/soon" : "/never");
        suite_test::BusySoundServer busy(socket, real);
        ASSERT_TRUE(busy.full());
        ServerVariable variable("unix:" + socket);
        EXPECT_TRUE(media::soundServerReachable()) << "a full queue taken for no server";
        if (opens) busy.openAfter(300ms);
        const auto start = Clock::now();
        auto stream = media::SoundServerStream::open(kStereo16, kAheadBytes, "Media test", "tone");
        EXPECT_LT(Clock::now() - start, 3s);
        if (!opens) {
            EXPECT_EQ(stream, nullptr);
            continue;
        }
        ASSERT_NE(stream, nullptr);
        const auto samples = tone(300);
        EXPECT_TRUE(stream->write(samples.data(), samples.size() * sizeof samples[0]));
        EXPECT_TRUE(stream->drain());
    }
    std::filesystem::remove_all(folder);
}

} // namespace
