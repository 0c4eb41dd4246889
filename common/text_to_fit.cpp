#include "common/text_to_fit.h"

namespace common {
namespace {

// Whether a byte continues a character of several bytes: a cut never falls before one.
bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

std::string cutInMiddleToFit(const std::string& text, double room,
                             const std::function<double(const std::string&)>& widthOf) {
    if (widthOf(text) <= room) return text;
    // The end keeps up to a third of the text; the start gives way first, then the end.
    std::size_t head = text.size() - text.size() / 3, tail = head;
    while (head > 0 && continues(text[head])) --head;
    while (tail < text.size() && continues(text[tail])) ++tail;
    for (;;) {
        const std::string shown = text.substr(0, head) + "..." + text.substr(tail);
        if (widthOf(shown) <= room || (head == 0 && tail == text.size())) return shown;
        if (head > 1) {
            do --head;
            while (head > 0 && continues(text[head]));
        } else {
            do ++tail;
            while (tail < text.size() && continues(text[tail]));
        }
    }
}

} // namespace common
