#include "platform/media/toolkit_sound.h"

#include <atomic>

namespace media {
namespace {

std::atomic<bool (*)()> probe{nullptr};
std::atomic<unsigned long> outputFailures{0};
std::atomic<unsigned long> outputsMade{0};

} // namespace

bool toolkitSoundReady() {
    bool (*ready)() = probe.load();
    return !ready || ready();
}

void setToolkitSoundProbe(bool (*newProbe)()) { probe.store(newProbe); }

unsigned long toolkitOutputFailures() { return outputFailures.load(); }

void noteToolkitOutputFailed() { ++outputFailures; }

unsigned long toolkitOutputsMade() { return outputsMade.load(); }

void noteToolkitOutputMade() { ++outputsMade; }

} // namespace media
