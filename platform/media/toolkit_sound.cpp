#include "platform/media/toolkit_sound.h"

#include <atomic>

namespace media {
namespace {

std::atomic<bool (*)()> probe{nullptr};

} // namespace

bool toolkitSoundReady() {
    bool (*ready)() = probe.load();
    return !ready || ready();
}

void setToolkitSoundProbe(bool (*newProbe)()) { probe.store(newProbe); }

} // namespace media
