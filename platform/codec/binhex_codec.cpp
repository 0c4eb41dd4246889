/*
 * Turns a data fork into a BinHex 4.0 body and reads such a body back. When encoding, bytes pass
 * through the checksum and the run-length coder into staged_, and encodeStaged makes four
 * characters of every three staged bytes. The encoder's constructor already writes the banner and
 * header, so write and finish only continue that body. When decoding, feed gathers six bits per
 * character, undoes the run-length coding and hands single bytes to a state machine for header,
 * data and checksum. It pauses after the header so that the caller can set an output before any
 * data byte is delivered.
 */
#include "platform/codec/binhex_codec.h"

#include <algorithm>

#include "platform/codec/group_tables.h"

#include <array>
#include <memory>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace codec {

namespace {

// A character's position is its six-bit value: '!' is 0 and 'r' is 63. Both tables depend on this
// order.
constexpr std::string_view alphabet = "!\"#$%&'()*+,-012345689@ABCDEFGHIJKLMNPQRSTUVXYZ[`abcdefhijklmpqr";
constexpr GroupDecodeTables decodeTables(alphabet);
constexpr GroupEncodeTable encodeTable(alphabet);

constexpr unsigned char runMarker = 0x90;
constexpr std::size_t lineCharacters = 64;
constexpr std::string_view banner = "(This file must be converted with BinHex 4.0)\r\n";
constexpr std::string_view unknownCode = "????"; // type and creator of a file that has none

// Entry i is the checksum of the single byte i started from zero, so entry 1 is 0x1021.
constexpr std::array<std::uint16_t, 256> makeCrcTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t crc = std::uint16_t(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = std::uint16_t((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        table[i] = crc;
    }
    return table;
}
constexpr std::array<std::uint16_t, 256> crcTable = makeCrcTable();

// crcSlices[k][x]: the checksum of byte x followed by k zero bytes, for eight bytes a step.
constexpr std::array<std::array<std::uint16_t, 256>, 8> makeCrcSlices() {
    std::array<std::array<std::uint16_t, 256>, 8> slices{};
    slices[0] = crcTable;
    for (int k = 1; k < 8; ++k)
        for (int x = 0; x < 256; ++x) {
            std::uint16_t prev = slices[k - 1][x];
            // Adding a zero byte is crcStep with b equal to 0, so each row follows from the row
            // before it.
            slices[k][x] = std::uint16_t((prev << 8) ^ crcTable[prev >> 8]);
        }
    return slices;
}
constexpr auto crcSlices = makeCrcSlices();

inline std::uint16_t crcStep(std::uint16_t crc, unsigned char b) {
    return std::uint16_t((crc << 8) ^ crcTable[((crc >> 8) ^ b) & 0xFF]);
}

void putBigEndian32(std::string& s, std::uint32_t v) {
    s += char(v >> 24);
    s += char(v >> 16);
    s += char(v >> 8);
    s += char(v);
}

// First position from `i` on (before `last`) whose byte repeats in the next one or is the marker.
std::size_t nextRunOrMarker(const unsigned char* data, std::size_t i, std::size_t last) {
#ifdef __SSE2__
    const __m128i marker = _mm_set1_epi8(char(runMarker));
    // The second load reaches data[i + 16], and the strict bound keeps that byte inside the block.
    while (i + 16 < last) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 1));
        // Bit k is set when data[i + k] equals the byte after it or is the marker, so the lowest
        // set bit gives the first position to stop at.
        int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, next), _mm_cmpeq_epi8(v, marker)));
        if (mask != 0) return i + std::size_t(__builtin_ctz(unsigned(mask)));
        i += 16;
    }
#endif
    while (i < last && data[i] != data[i + 1] && data[i] != runMarker) ++i;
    return i;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

std::uint16_t binHexCrc(std::uint16_t crc, const unsigned char* data, std::size_t size) {
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        const unsigned char* d = data + i;
        // The old checksum mixes only with the first two bytes, its high half with d[0] and its
        // low half with d[1]. A byte followed by k others in the group uses row k, and combining
        // the eight entries equals eight calls of crcStep.
        crc = std::uint16_t(crcSlices[7][d[0] ^ (crc >> 8)] ^ crcSlices[6][d[1] ^ (crc & 0xFF)] ^
                            crcSlices[5][d[2]] ^ crcSlices[4][d[3]] ^ crcSlices[3][d[4]] ^
                            crcSlices[2][d[5]] ^ crcSlices[1][d[6]] ^ crcSlices[0][d[7]]);
    }
    for (; i < size; ++i) crc = crcStep(crc, data[i]);
    return crc;
}

BinHexEncoder::BinHexEncoder(OutputBuffer& out, std::string_view name, std::uint32_t dataLength) : out_(out) {
    out_.append(banner);
    out_.append(":", 1);
    column_ = 1;
    if (name.size() > 63) name = name.substr(0, 63);
    std::string header;
    header += char(name.size());
    header += name;
    header += '\0'; // version
    header += unknownCode;
    header += unknownCode;
    // A plain literal of two zero bytes would be taken as an empty C string and add nothing, hence
    // the explicit count.
    header += std::string(2, '\0'); // Finder flags
    putBigEndian32(header, dataLength);
    putBigEndian32(header, 0); // resource fork length
    forkBytes(reinterpret_cast<const unsigned char*>(header.data()), header.size());
    const unsigned char crc[2] = {static_cast<unsigned char>(crc_ >> 8), static_cast<unsigned char>(crc_)};
    // Goes around forkBytes, because a stored checksum must not enter the sum. The data fork then
    // starts again from zero.
    runLengthBytes(crc, 2);
    crc_ = 0;
}

void BinHexEncoder::forkBytes(const unsigned char* data, std::size_t size) {
    crc_ = binHexCrc(crc_, data, size);
    runLengthBytes(data, size);
}

void BinHexEncoder::write(const char* data, std::size_t size) {
    // Pieces small enough that checksum, run-length coding and characters work in the cache.
    constexpr std::size_t piece = 32 * 1024;
    auto p = reinterpret_cast<const unsigned char*>(data);
    for (std::size_t done = 0; done < size; done += piece) {
        forkBytes(p + done, std::min(piece, size - done));
        // Long runs can shrink a piece to a few bytes, so coded bytes collect over several pieces
        // or calls until converting them is worthwhile.
        if (staged_.size() >= piece) encodeStaged(false);
    }
}

void BinHexEncoder::runLengthBytes(const unsigned char* data, std::size_t size) {
    std::size_t i = 0;
    // A run left open by the previous block may go on.
    while (i < size && runByte_ >= 0 && data[i] == runByte_ && runLength_ < 255) {
        ++runLength_;
        ++i;
    }
    // Bytes left over mean that the open run has ended, through a different byte or at length 255,
    // so it must go out before what follows it.
    if (i < size) flushRun();
    while (i < size) {
        // Bytes that neither start a run nor are the marker go out as they are.
        std::size_t j = nextRunOrMarker(data, i, size - 1);
        // The search stops at size - 1 at the latest, so at least one byte remains to open a run.
        // Even a single last byte may continue in the next block.
        staged_.append(reinterpret_cast<const char*>(data + i), j - i);
        unsigned run = 1;
        while (j + run < size && data[j + run] == data[j] && run < 255) ++run;
        runByte_ = data[j];
        runLength_ = run;
        i = j + run;
        if (i < size) flushRun(); // the last run of the block stays open for the next one
    }
}

// Writes the open run and closes it. Five 'A' become 41 90 05 in hex, the count including the
// literal in front, while two 'A' are shorter written twice. The marker as data is 90 00, so three
// of them become 90 00 90 03.
void BinHexEncoder::flushRun() {
    if (runByte_ < 0) return;
    const char b = char(runByte_);
    auto literal = [&] {
        staged_ += b;
        if (runByte_ == runMarker) staged_ += '\0';
    };
    literal();
    if (runLength_ == 2) {
        literal();
    } else if (runLength_ > 2) {
        staged_ += char(runMarker);
        staged_ += char(runLength_);
    }
    runByte_ = -1;
    runLength_ = 0;
}

void BinHexEncoder::encodeStaged(bool last) {
    // One or two bytes short of a group wait in staged_ for the next call, since a partial group
    // may stand only at the end of the body.
    std::size_t whole = staged_.size() / 3 * 3;
    // Rounded up to whole groups, because the padded tail is encoded as a full one: 4 staged bytes
    // reserve 8 characters although 6 are sent.
    const std::size_t need = (staged_.size() + 2) / 3 * 4;
    if (charsCapacity_ < need) {
        chars_.reset(new char[need]);
        charsCapacity_ = need;
    }
    char* chars = chars_.get();
    auto in = reinterpret_cast<const unsigned char*>(staged_.data());
    std::size_t o = 0;
    for (std::size_t i = 0; i < whole; i += 3, o += 4) encodeTable.encode3(in + i, chars + o);
    std::size_t rest = staged_.size() - whole;
    if (last && rest > 0) {
        unsigned char tail[3] = {0, 0, 0};
        for (std::size_t k = 0; k < rest; ++k) tail[k] = in[whole + k];
        encodeTable.encode3(tail, chars + o);
        o += rest + 1; // one byte needs two characters, two bytes three
        staged_.clear();
    } else {
        staged_.erase(0, whole);
    }
    emitCharacters(chars, o);
}

void BinHexEncoder::emitCharacters(const char* chars, std::size_t size) {
    while (size > 0) {
        // A full line is ended at once, so column_ is below 64 between calls. The closing colon in
        // finish therefore fits on the current line.
        std::size_t take = std::min(size, lineCharacters - column_);
        out_.append(chars, take);
        chars += take;
        size -= take;
        column_ += take;
        if (column_ == lineCharacters) {
            out_.append("\r\n", 2);
            column_ = 0;
        }
    }
}

void BinHexEncoder::finish() {
    const unsigned char dataCrc[2] = {static_cast<unsigned char>(crc_ >> 8),
                                      static_cast<unsigned char>(crc_)};
    runLengthBytes(dataCrc, 2);
    const unsigned char resourceCrc[2] = {0, 0}; // of the empty resource fork
    runLengthBytes(resourceCrc, 2);
    // The coder leaves its last run open, so this must follow both checksums and come before the
    // final conversion.
    flushRun();
    encodeStaged(true);
    out_.append(":\r\n", 3);
}

BinHexDecoder::Step BinHexDecoder::feed(std::string_view chars) {
    std::size_t i = 0;
    // Repeats left from a run that crossed the end of the header belong to what follows it. They
    // are delivered only now, after the caller could call setOutput.
    while (repeatsPending_ > 0 && !headerJustDone_) {
        --repeatsPending_;
        takeByte(static_cast<unsigned char>(previous_));
    }
    if (headerJustDone_) {
        headerJustDone_ = false;
        return {Status::HeaderDone, 0};
    }
    for (; i < chars.size(); ++i) {
        char c = chars[i];
        if (c == ':') return {Status::Finished, i + 1};
        if (isBlank(c)) continue;
        int v = decodeTables.value[static_cast<unsigned char>(c)];
        if (v < 0) return {Status::Invalid, i};
        // After the data checksum, characters are still checked and the closing colon is still
        // looked for, but nothing is decoded.
        if (stage_ == Stage::Skip) continue;
        bits_ = (bits_ << 6) | unsigned(v);
        bitCount_ += 6;
        if (bitCount_ >= 8) {
            // Four characters give three bytes: the waiting bits reach 6, 12, 10 and 8, with 4, 2
            // and 0 left after the bytes.
            bitCount_ -= 8;
            takeRunLengthByte(static_cast<unsigned char>(bits_ >> bitCount_));
            bits_ &= (1u << bitCount_) - 1;
            if (headerJustDone_) {
                headerJustDone_ = false;
                return {Status::HeaderDone, i + 1};
            }
        }
    }
    return {Status::NeedMore, i};
}

void BinHexDecoder::takeRunLengthByte(unsigned char b) {
    // After a marker, zero means a literal 0x90 and another value is a run count, which is ignored
    // when no byte came before it.
    if (markerPending_) {
        markerPending_ = false;
        if (b == 0) {
            takeByte(runMarker);
            previous_ = runMarker;
        } else if (previous_ >= 0) {
            // The byte itself was delivered before the marker, so a count of 5 adds four more.
            repeatsPending_ = b - 1u;
            while (repeatsPending_ > 0 && !headerJustDone_) {
                --repeatsPending_;
                takeByte(static_cast<unsigned char>(previous_));
            }
        }
        return;
    }
    if (b == runMarker) {
        markerPending_ = true;
        return;
    }
    takeByte(b);
    previous_ = b;
}

void BinHexDecoder::takeByte(unsigned char b) {
    switch (stage_) {
    case Stage::Header:
        header_ += char(b);
        // The fixed fields and the checksum take 22 bytes beside the name, so a 5-byte name
        // completes the header at 27 bytes.
        if (header_.size() == std::size_t(static_cast<unsigned char>(header_[0])) + 22) completeHeader();
        break;
    case Stage::Data:
        crc_ = crcStep(crc_, b);
        if (out_) {
            *out_->reserve(1) = char(b);
            out_->commit(1);
        }
        // Here dataLeft_ is at least 1, because completeHeader goes straight to DataCrc for an
        // empty fork. Otherwise the decrement would wrap.
        if (--dataLeft_ == 0) stage_ = Stage::DataCrc;
        break;
    case Stage::DataCrc:
        storedCrc_[crcBytes_++] = b;
        if (crcBytes_ == 2) {
            dataValid_ = crc_ == std::uint16_t((storedCrc_[0] << 8) | storedCrc_[1]);
            stage_ = Stage::Skip;
        }
        break;
    case Stage::Skip: break;
    }
}

void BinHexDecoder::completeHeader() {
    auto h = reinterpret_cast<const unsigned char*>(header_.data());
    const std::size_t nameSize = h[0];
    const std::size_t crcAt = header_.size() - 2;
    const std::uint16_t stored = std::uint16_t((h[crcAt] << 8) | h[crcAt + 1]);
    headerValid_ = binHexCrc(0, h, crcAt) == stored;
    headerJustDone_ = true;
    // Kept for the message that names the damaged file, even when the checksum fails. The data
    // is read on by the lengths the header gives either way: the data fork's own checksum judges
    // it (a header hit in its name or type leaves the data whole).
    name_.assign(header_, 1, std::min(nameSize, header_.size() - 1));
    // With a 5-byte name the two lengths fill bytes 17 to 24 and the checksum bytes 25 and 26.
    const unsigned char* lengths = h + 1 + nameSize + 1 + 4 + 4 + 2;
    dataLeft_ = (std::uint32_t(lengths[0]) << 24) | (std::uint32_t(lengths[1]) << 16) |
                (std::uint32_t(lengths[2]) << 8) | lengths[3];
    resourceLength_ = (std::uint32_t(lengths[4]) << 24) | (std::uint32_t(lengths[5]) << 16) |
                      (std::uint32_t(lengths[6]) << 8) | lengths[7];
    stage_ = dataLeft_ > 0 ? Stage::Data : Stage::DataCrc;
}

} // namespace codec
