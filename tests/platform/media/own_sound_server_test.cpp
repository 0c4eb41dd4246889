// The tests' own sound servers: each kind, at each address, is found by a client of the sound
// library as a user's program finds it, refuses a client without its cookie, and is stopped,
// killed and brought back at the same address.
#include "media_fixtures.h"

#include "tests/support/suite_test.h"

#include <gtest/gtest.h>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <memory>

using media_test::OwnSoundServer;
using media_test::SoundServerAddress;
using media_test::SoundServerKind;
using media_test::SoundServerOptions;
using namespace std::chrono_literals;

namespace {

// One case of the parameterised test. With refusesCookie set, the test expects the server to turn
// this client away and ends there, so the pause, kill and restart steps run only for rows without
// it.
struct Row {
    SoundServerKind kind;
    SoundServerAddress address;
    bool refusesCookie;
};

// Googletest takes these as test names, so they hold only letters, digits and underscores and must
// differ between rows: PulseAudio over Tcp with refusesCookie gives
// "PulseAudio_Tcp_RefusingTheCookie".
std::string nameOf(const Row& row) {
    std::string name = row.kind == SoundServerKind::PipeWire ? "PipeWire" : "PulseAudio";
    name += row.address == SoundServerAddress::UnixSocket ? "_UnixSocket"
            : row.address == SoundServerAddress::Tcp      ? "_Tcp"
                                                          : "_ClientConf";
    return name + (row.refusesCookie ? "_RefusingTheCookie" : "");
}

// Plays a moment of silence to the default output; the library's words when it cannot.
std::string playsThrough() {
    const pa_sample_spec spec{PA_SAMPLE_S16LE, 48000, 2};
    int error = 0;
    pa_simple* s = pa_simple_new(nullptr, "suite media test", PA_STREAM_PLAYBACK, nullptr, "silence", &spec,
                                 nullptr, nullptr, &error);
    if (!s) return pa_strerror(error);
    // A tenth of a second: 48000 frames of 4 bytes (two 16-bit channels) over 10 is 19200 bytes, a
    // whole number of frames as the library requires.
    std::vector<char> silence(48000 * 4 / 10);
    // The drain waits until the server has played what the write only queued. If the write fails
    // the drain is skipped, so error keeps the write's reason.
    const bool played =
        pa_simple_write(s, silence.data(), silence.size(), &error) == 0 && pa_simple_drain(s, &error) == 0;
    pa_simple_free(s);
    return played ? "played" : pa_strerror(error);
}

class OwnSoundServerTest : public suite_test::SuiteTest, public ::testing::WithParamInterface<Row> {};

TEST_P(OwnSoundServerTest, IsFoundStoppedKilledAndBroughtBack) {
    const Row row = GetParam();
    if (row.refusesCookie && !OwnSoundServer::canRefuseCookie(row.kind))
        GTEST_SKIP() << media_test::nameOf(row.kind) << " checks no cookie";
    OwnSoundServer server(scratch + "/server", SoundServerOptions{row.kind, row.address, row.refusesCookie});
    // Comes before the first query, so that the refusal below is this server's address answering.
    server.reachFromThisProcess();
    EXPECT_EQ(media_test::soundServerReply(2s), "Connection refused"); // not started yet
    ASSERT_TRUE(server.start());
    if (row.refusesCookie) {
        EXPECT_EQ(media_test::soundServerReply(10s), "Access denied");
        EXPECT_EQ(playsThrough(), "Access denied");
        return;
    }
    EXPECT_EQ(media_test::soundServerReply(10s), "ready");
    EXPECT_EQ(playsThrough(), "played");

    // A paused server gives silence, while a killed one gives a refusal; the two replies must stay
    // distinct.
    server.pause();
    EXPECT_EQ(media_test::soundServerReply(1s), "no answer");
    server.resume();
    EXPECT_EQ(media_test::soundServerReply(10s), "ready");

    server.kill();
    EXPECT_EQ(media_test::soundServerReply(2s), "Connection refused");
    // The client is not pointed at the server again, so playing here shows it came back at the
    // same address.
    ASSERT_TRUE(server.start());
    EXPECT_EQ(playsThrough(), "played");
    ASSERT_TRUE(server.restart());
    EXPECT_EQ(playsThrough(), "played");
}

// Two kinds with three addresses each, plus one cookie-refusing row over Tcp per kind, make eight
// rows.
std::vector<Row> rows() {
    std::vector<Row> all;
    for (SoundServerKind kind : {SoundServerKind::PulseAudio, SoundServerKind::PipeWire}) {
        for (SoundServerAddress address :
             {SoundServerAddress::UnixSocket, SoundServerAddress::Tcp, SoundServerAddress::ClientConf})
            all.push_back({kind, address, false});
        all.push_back({kind, SoundServerAddress::Tcp, true});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Servers, OwnSoundServerTest, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return nameOf(info.param); });

} // namespace
