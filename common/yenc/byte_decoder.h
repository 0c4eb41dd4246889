#pragma once
// The yEnc byte rules over a stream of input chunks. Look-ahead (up to three bytes) and
// look-behind (one byte) see the file, not the chunk, so a pair, an escape or the trailer that a
// chunk boundary splits decodes exactly as it does inside a chunk.
#include <cstddef>
#include <cstdint>

namespace yenc {

class ByteDecoder {
public:
    // dotStuffed: a "." right after LF and followed by another "." counts once.
    explicit ByteDecoder(bool dotStuffed) : dotStuffed_(dotStuffed) {}

    // The byte in the file just before the first one fed (none by default).
    void setPreviousByte(std::uint8_t b) { previous_ = b; }

    // Decodes from in[0, n). Unless `last` (nothing follows in the file), the final three bytes
    // are left for the next call, which must start with them. `out` has room for n bytes; the
    // count written goes to `produced`. Returns the number of input bytes consumed.
    std::size_t decode(const std::uint8_t* in, std::size_t n, bool last, std::uint8_t* out, std::size_t& produced);

    // The trailer ("=yen") has been met; nothing after it is read.
    bool trailerMet() const { return trailer_; }

private:
    template <typename At>
    bool applyRule(const std::uint8_t* in, std::size_t& i, std::uint8_t* out, std::size_t& o, At at);

    bool dotStuffed_;
    bool trailer_ = false;
    int previous_ = -1;
};

} // namespace yenc
