// A mend to the toolkit's media backend, which reaches it by standing in for the toolkit's own
// device write: the program's module is searched before the toolkit's libraries.
//
// The backend's audio renderer writes every piece of sound to the device its sound output gave
// it when it started, and never looks whether it got one: an output that cannot reach the
// server as it starts (a server that went in the milliseconds between our last look and that
// start) gives none, and the renderer's write through it would end the program. Here such a
// write takes nothing and is counted: the song then stands still, and the player, which watches
// that count while a song plays (toolkitOutputFailures), ends it as lost.
//
// No toolkit header is included here: this file defines the write under the toolkit's own
// symbol, which a declaration of the member in the same file would clash with.
#include "platform/media/toolkit_sound.h"

#include <cstdint>
#include <dlfcn.h>

namespace {

constexpr const char* kDeviceWrite = "_ZN9QIODevice5writeEPKcx"; // QIODevice::write(const char*, qint64)

using Write = std::int64_t (*)(void* device, const char* data, std::int64_t size);

Write toolkitWrite() {
    static const Write write = [] {
        void* function = dlsym(RTLD_NEXT, kDeviceWrite);
        if (!function) function = dlsym(dlopen("libQt6Core.so.6", RTLD_LAZY | RTLD_NOLOAD), kDeviceWrite);
        return reinterpret_cast<Write>(function);
    }();
    return write;
}

} // namespace

// The member's calling convention: the device comes first, as a member function's object does.
extern "C" __attribute__((visibility("default"))) std::int64_t
deviceWriteOrNothing(void* device, const char* data, std::int64_t size) __asm__("_ZN9QIODevice5writeEPKcx");

std::int64_t deviceWriteOrNothing(void* device, const char* data, std::int64_t size) {
    if (!device) {
        media::noteToolkitOutputFailed();
        return 0;
    }
    return toolkitWrite()(device, data, size);
}
