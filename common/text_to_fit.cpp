#include "common/text_to_fit.h"

#include <algorithm>

namespace common {
namespace {

// Whether a byte continues a character of several bytes: a cut never falls before one.
bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The last place where a character starts at or before `at`, and the first at or after it.
std::size_t startAtOrBefore(const std::string& text, std::size_t at) {
    while (at > 0 && at < text.size() && continues(text[at])) --at;
    return at;
}
std::size_t startAtOrAfter(const std::string& text, std::size_t at) {
    while (at < text.size() && continues(text[at])) ++at;
    return at;
}

// Of the character starts from `fits` (which passes) towards `fails` (which does not), the last
// that passes, the test changing once on the way (a text grows wider with each character kept).
// Halving the way each time, a text of any length takes as many measures as its length has
// binary digits, never one for each character.
template <typename Test>
std::size_t lastPassing(const std::string& text, std::size_t fits, std::size_t fails, const Test& passes) {
    for (;;) {
        const std::size_t low = std::min(fits, fails), high = std::max(fits, fails);
        const std::size_t middle = low + (high - low) / 2;
        std::size_t at = startAtOrBefore(text, middle);
        if (at <= low) at = startAtOrAfter(text, middle + 1);
        if (at >= high) return fits; // no character starts between them
        (passes(at) ? fits : fails) = at;
    }
}

} // namespace

std::string cutInMiddleToFit(const std::string& text, double room,
                             const std::function<double(const std::string&)>& widthOf) {
    if (widthOf(text) <= room) return text;
    const auto shown = [&](std::size_t head, std::size_t tail) {
        return text.substr(0, head) + "..." + text.substr(tail);
    };
    const auto fitsWith = [&](std::size_t head, std::size_t tail) {
        return widthOf(shown(head, tail)) <= room;
    };
    // The end keeps up to a third of the text; the start gives way first, down to its first
    // character, then the end, down to nothing.
    const std::size_t firstHead = startAtOrBefore(text, text.size() - text.size() / 3);
    const std::size_t firstTail = startAtOrAfter(text, text.size() - text.size() / 3);
    if (fitsWith(firstHead, firstTail)) return shown(firstHead, firstTail);
    const std::size_t shortestHead = firstHead <= 1 ? firstHead : startAtOrBefore(text, 1);
    if (fitsWith(shortestHead, firstTail))
        return shown(
            lastPassing(text, shortestHead, firstHead, [&](std::size_t h) { return fitsWith(h, firstTail); }),
            firstTail);
    if (!fitsWith(shortestHead, text.size())) return shown(shortestHead, text.size());
    return shown(shortestHead, lastPassing(text, text.size(), firstTail,
                                           [&](std::size_t t) { return fitsWith(shortestHead, t); }));
}

} // namespace common
