#include "platform/forms/internal/session_bus.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace forms::detail {

void noBusOfItsOwn() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return;
    // The session's bus that a user manager keeps, found by the bus library without an address.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        struct stat socket {};
        if (::stat((std::string(runtime) + "/bus").c_str(), &socket) == 0 && S_ISSOCK(socket.st_mode)) return;
    }
    // No transport of that name: connecting fails at once, with nothing started.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

} // namespace forms::detail
