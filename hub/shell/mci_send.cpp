/*
 * Runs one media command and uses a single buffer for its reply or its error text.
 */
#include "hub/shell/mci_send.h"

#include "platform/media/mci.h"

#include <cstring>

namespace hub {

std::string mcisend(const std::string& command) {
    char buffer[256] = {};
    const unsigned error = media::mciSendStringA(command, buffer, sizeof buffer, 0) & 0xFFFF;
    if (error != 0) (void)media::mciGetErrorStringA(error, buffer, sizeof buffer);
    // A completely filled buffer without a terminator still ends at 256.
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

} // namespace hub
