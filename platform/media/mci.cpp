/*
 * Wraps the session in plain calls: mciSend runs a command there, and the other two command calls
 * go through it, one adding a reply cut to a caller's buffer, the other a message box on failure.
 */
#include "platform/media/mci.h"

#include "platform/forms/dialogs.h"
#include "platform/media/mci_error.h"
#include "platform/media/session.h"

#include <algorithm>
#include <cstring>

namespace media {
namespace {

void copyCut(const std::string& text, char* into, unsigned length) {
    if (!into || length == 0) return;
    // One byte is kept for the NUL: "12345" into 4 bytes leaves "123".
    const size_t n = std::min<size_t>(text.size(), length - 1);
    std::memcpy(into, text.data(), n);
    into[n] = '\0';
}

} // namespace

MciAnswer mciSend(std::string_view command) {
    const Outcome outcome = processSession().send(command);
    if (outcome.error != MciError::None) return {static_cast<unsigned>(outcome.error), {}};
    return {0, outcome.reply};
}

unsigned mciSendStringA(std::string_view command, char* reply, unsigned replyLength, std::int64_t) {
    const MciAnswer answer = mciSend(command);
    // A failed command's reply is empty, so the buffer then holds just the NUL and no older reply.
    copyCut(answer.reply, reply, replyLength);
    return answer.error;
}

bool mciGetErrorStringA(unsigned error, char* text, unsigned length) {
    if (!text || length == 0) return false;
    copyCut(errorText(error), text, length);
    // An unknown number is told by the opening words of errorText's fallback, so the two texts
    // must change together.
    return errorText(error).rfind("Unknown media error", 0) != 0;
}

bool mciExecute(std::string_view command) {
    const MciAnswer answer = mciSend(command);
    if (answer.error == 0) return true;
    forms::MsgBox(errorText(answer.error), forms::vbOKOnly);
    return false;
}

} // namespace media
