// Whether a song may make the toolkit's output: a connection on its way up is waited for a moment,
// one that is up or down is answered at once; a single look never waits.
#include "platform/media/toolkit_sound.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace {

using media::ToolkitSound;
using namespace std::chrono_literals;

std::atomic<int> connectingLooks{0}; // looks that still find the connection on its way up
std::atomic<ToolkitSound> thenFound{ToolkitSound::Ready};
std::atomic<int> looks{0};

ToolkitSound fakeConnection() {
    ++looks;
    if (connectingLooks.load() < 0) return ToolkitSound::Connecting; // for good
    if (connectingLooks.fetch_sub(1) > 0) return ToolkitSound::Connecting;
    return thenFound.load();
}

constexpr auto kPatience = 300ms;

TEST(ToolkitSound, AConnectionOnItsWayUpIsWaitedForAMoment) {
    struct Case {
        const char* name;
        int connecting; // looks on its way up first; -1: for good
        ToolkitSound then;
        bool ready;
        bool waits; // for the whole patience
    };
    const Case cases[] = {
        {"up", 0, ToolkitSound::Ready, true, false},
        {"down", 0, ToolkitSound::Down, false, false},
        {"up after a few looks", 3, ToolkitSound::Ready, true, false},
        {"down after a few looks", 3, ToolkitSound::Down, false, false},
        {"on its way up for good", -1, ToolkitSound::Ready, false, true},
    };
    media::setToolkitSoundProbe(fakeConnection);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connectingLooks = c.connecting;
        thenFound = c.then;
        looks = 0;
        const auto before = std::chrono::steady_clock::now();
        EXPECT_EQ(media::toolkitSoundReady(kPatience), c.ready);
        const auto took = std::chrono::steady_clock::now() - before;
        if (c.waits) {
            EXPECT_GE(took, kPatience);
            EXPECT_LT(took, kPatience + 2s);
        } else {
            EXPECT_EQ(looks.load(), c.connecting + 1) << "looked until it was up or down, no longer";
        }
    }
    connectingLooks = -1;
    looks = 0;
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(media::toolkitSound(), ToolkitSound::Connecting);
    EXPECT_EQ(looks.load(), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms) << "one look waits for nothing";
    media::setToolkitSoundProbe(nullptr);
    EXPECT_TRUE(media::toolkitSoundReady()) << "no watch: nothing to wait for";
    EXPECT_EQ(media::toolkitSound(), ToolkitSound::Ready);
}

} // namespace
