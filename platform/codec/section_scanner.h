#pragma once
// Finds the encoded files a text holds: UUE and XXE "begin" sections, MIME parts whose
// transfer encoding is base64, and BinHex 4.0 bodies, in the order they stand.
#include "platform/codec/byte_stream.h"
#include "platform/codec/encoding.h"

#include <string>

namespace codec {

struct SectionStart {
    Encoding encoding = Encoding::None;
    std::string name;   // a plain name, safe to join to a folder
};

class SectionHandler {
public:
    virtual ~SectionHandler() = default;
    // A section was found; its bytes go to the buffer returned (none: they are dropped).
    virtual OutputBuffer* begin(const SectionStart& section) = 0;
    // The section is over. `complete` is false when a BinHex body broke off or its checksum
    // did not match; UUE, XXE and Base64 carry no checksum and count whatever they gave.
    virtual void end(bool complete) = 0;
};

void scanSections(LineReader& reader, SectionHandler& handler);

} // namespace codec
