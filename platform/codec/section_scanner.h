#pragma once
// Finds the encoded files a text holds: UUE and XXE "begin" sections, POSIX "begin-base64"
// sections, MIME parts whose transfer encoding is base64 (a mail split into message/partial
// pieces joined again), and BinHex 4.0 bodies, in the order they stand.
#include "platform/codec/byte_stream.h"
#include "platform/codec/encoding.h"

#include <string>

namespace codec {

struct SectionStart {
    Encoding encoding = Encoding::None;
    std::string name; // a plain name, safe to join to a folder
};

// How a section ended.
enum class SectionEnd {
    Complete, // its end mark was met (UUE/XXE "end" or zero-length line, a checked BinHex body),
    // or the kind carries none (Base64)
    CutShort, // a UUE or XXE body that the input, or the next section, broke off before its end
    Broken,   // a BinHex body that broke off or whose checksum did not match
    // A UUE or XXE body that came to its end, but a line of it held fewer characters than its
    // length character says, and no stripped blanks can explain it: written, with wrong bytes there
    ShortLines,
    // Written whole, but the data held characters outside its alphabet (a UUE or XXE line decoded
    // with them as zero) or its groups did not add up (Base64): wrong bytes there
    BadData,
    // Parts of a posting in several (a split mail, UUE parts with numbered subjects) are missing,
    // doubled or out of order: written as far as the parts in order went
    PartsMissing,
    // A BinHex file whose data fork was written whole, but which also holds a resource fork: that
    // one has no place in a file here and was not written
    ResourceNotWritten,
    // A BinHex file whose data fork passed its checksum but whose header (its name, type and
    // lengths) failed its own: written under the name as it reads, which may be wrong
    HeaderDamaged,
};

class SectionHandler {
public:
    virtual ~SectionHandler() = default;
    // A section was found; its bytes go to the buffer returned (none: they are dropped).
    virtual OutputBuffer* begin(const SectionStart& section) = 0;
    // The section is over.
    virtual void end(SectionEnd how) = 0;
    // The section that ended last went on after its end (a line taken for its boundary stood
    // inside its body): it is told as broken off.
    virtual void wentOnAfterItsEnd() {}
    // A named part that is not decoded here: quoted-printable, or an attachment that is not
    // encoded at all (7bit, 8bit, binary).
    virtual void notDecoded(const SectionStart& /*section*/, bool /*quotedPrintable*/) {}
};

void scanSections(LineReader& reader, SectionHandler& handler);

} // namespace codec
