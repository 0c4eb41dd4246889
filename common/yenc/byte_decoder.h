#pragma once
// The yEnc byte rules over a stream of input chunks. Line ends (CR LF, LF or CR alone: yEnc
// escapes every CR and LF of the data) are dropped. Look-ahead (up to three bytes) and
// look-behind (one byte) see the file, not the chunk, so a pair, an escape or the trailer that a
// chunk boundary splits decodes exactly as it does inside a chunk.
#include <cstddef>
#include <cstdint>

namespace yenc {

// Two blanks right before a line end: data (as every unescaped blank is), or padding that was
// added in transit and is dropped.
enum class LineEndBlanks { Data, Padding };

class ByteDecoder {
public:
    // dotStuffed: a "." right after a line end and followed by another "." counts once.
    explicit ByteDecoder(bool dotStuffed, LineEndBlanks blanks = LineEndBlanks::Data)
        : dotStuffed_(dotStuffed), blanks_(blanks) {}

    // The byte in the file just before the first one fed (none by default).
    void setPreviousByte(std::uint8_t b) { previous_ = b; }

    // Decodes from in[0, n). Unless `last` (nothing follows in the file), the final three bytes
    // are left for the next call, which must start with them. `out` has room for n bytes; the
    // count written goes to `produced`. Returns the number of input bytes consumed.
    std::size_t decode(const std::uint8_t* in, std::size_t n, bool last, std::uint8_t* out,
                       std::size_t& produced);

    // The trailer ("=yen") has been met; nothing after it is read.
    bool trailerMet() const { return trailer_; }

    // How many times two blanks stood right before a line end.
    std::uint64_t lineEndBlankPairs() const { return blankPairs_; }

private:
    template <typename At>
    bool applyRule(const std::uint8_t* in, std::size_t& i, std::uint8_t* out, std::size_t& o, At at);

    bool dotStuffed_;
    LineEndBlanks blanks_;
    bool trailer_ = false;
    std::uint64_t blankPairs_ = 0;
    int previous_ = -1;
};

} // namespace yenc
