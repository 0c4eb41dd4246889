/*
 * Holds the state of the toolkit's sound for the whole process in atomics, so any thread may read
 * or report it: a replaceable function that looks at the connection, and two counts that go up by
 * one per report.
 */
#include "platform/media/toolkit_sound.h"

#include <atomic>
#include <thread>

namespace media {
namespace {

std::atomic<ToolkitSound (*)()> probe{nullptr};
std::atomic<unsigned long> outputFailures{0};
std::atomic<unsigned long> outputsMade{0};

} // namespace

ToolkitSound toolkitSound() {
    ToolkitSound (*look)() = probe.load();
    // With no probe set there is nothing to wait for, so sound counts as ready.
    return look ? look() : ToolkitSound::Ready;
}

bool toolkitSoundReady(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        switch (toolkitSound()) {
        case ToolkitSound::Ready: return true;
        case ToolkitSound::Down: return false;
        case ToolkitSound::Connecting: break;
        }
        // Checked after the look, so even a patience of zero gets one look.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void setToolkitSoundProbe(ToolkitSound (*newProbe)()) { probe.store(newProbe); }

unsigned long toolkitOutputFailures() { return outputFailures.load(); }

void noteToolkitOutputFailed() { ++outputFailures; }

unsigned long toolkitOutputsMade() { return outputsMade.load(); }

void noteToolkitOutputMade() { ++outputsMade; }

} // namespace media
