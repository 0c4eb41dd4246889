#include "platform/codec/uu_codec.h"

#include "platform/codec/group_tables.h"
#include "platform/codec/simd_groups.h"

#include <cstring>

namespace codec {

namespace {

constexpr std::string_view uueAlphabet = "`!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_";
constexpr std::string_view xxeAlphabet = "+-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

constexpr GroupDecodeTables makeUueDecode() {
    GroupDecodeTables t(uueAlphabet);
    t.add(' ', 0); // older encoders wrote a blank for zero
    return t;
}

constexpr GroupDecodeTables uueDecode = makeUueDecode();
constexpr GroupDecodeTables xxeDecode(xxeAlphabet);
constexpr GroupEncodeTable uueEncode(uueAlphabet);
constexpr GroupEncodeTable xxeEncode(xxeAlphabet);

// Longest line taken as a body line; real ones hold 61 or 62 characters.
constexpr std::size_t maxLineCharacters = 256;

const GroupDecodeTables& decodeTables(UuVariant v) { return v == UuVariant::Uue ? uueDecode : xxeDecode; }
const GroupEncodeTable& encodeTable(UuVariant v) { return v == UuVariant::Uue ? uueEncode : xxeEncode; }

} // namespace

char uuZeroCharacter(UuVariant variant) { return encodeTable(variant).single[0]; }

UuLineResult decodeUuLine(UuVariant variant, std::string_view line, char* out, bool bodyHasLengths) {
    const GroupDecodeTables& dec = decodeTables(variant);
    std::size_t size = line.size();
    while (size > 0 && (line[size - 1] == ' ' || line[size - 1] == '\t')) --size;
    // A blank stands for zero in UUE, so trailing blanks may be data rather than padding.
    const std::size_t untrimmedAvailable = line.size() > 0 ? line.size() - 1 : 0;
    if (size == 0) return {UuLineKind::Empty, 0, false};
    if (size > maxLineCharacters) return {};
    int count = dec.value[static_cast<unsigned char>(line[0])];
    if (count < 0) return {};

    const std::size_t need = std::size_t(count + 2) / 3 * 4;
    const std::size_t available = size - 1;
    const bool blanksCoverData = variant == UuVariant::Uue && size < line.size() &&
                                 untrimmedAvailable >= need && untrimmedAvailable <= need + 1;
    // A line short of only the padding of its last group still holds every character its count's
    // bytes need: it is read by its length character, as lengthless data would rarely start with
    // a count that fits it so.
    const bool holdsItsBytes = count > 0 && available < need && available >= (std::size_t(count) * 4 + 2) / 3;
    // Among lines with length characters a short line lost blanks (zeros) at its end, whatever
    // its size.
    const bool withLength = blanksCoverData || holdsItsBytes || (bodyHasLengths && available <= need + 1) ||
                            (available >= need ? (available <= need + 1 || size % 4 != 0) : size % 4 != 0);

    if (!withLength) {
        std::uint32_t seen = 0;
        for (std::size_t i = 0; i < size; i += 4) {
            std::uint32_t g = dec.group(line.data() + i);
            seen |= g;
            storeGroup(out + i / 4 * 3, g);
        }
        if (seen & GroupDecodeTables::invalidBit) return {};
        return {UuLineKind::Data, size / 4 * 3, false, count > 0 && available < need, true};
    }

    const bool exact = available == need || available == need + 1 || blanksCoverData;
    if (count == 0) return {UuLineKind::ZeroLength, 0, exact};

    const char* p = line.data() + 1;
    char padded[maxLineCharacters];
    if (available < need) {
        std::memcpy(padded, p, available);
        std::memset(padded + available, encodeTable(variant).single[0], need - available);
        p = padded;
    }
    std::size_t i = variant == UuVariant::Uue ? decodeUueBlocks(p, need, out) : decodeXxeBlocks(p, need, out);
    std::uint32_t seen = 0;
    for (; i < need; i += 4) {
        std::uint32_t g = dec.group(p + i);
        seen |= g;
        storeGroup(out + i / 4 * 3, g);
    }
    if (seen & GroupDecodeTables::invalidBit) return {};
    UuLineResult r{UuLineKind::Data, std::size_t(count), exact, available < need && !blanksCoverData, false};
    // One character more than the count needs is the line's checksum (the sum of its bytes) as
    // old encoders wrote it, or a filler against stripping; any other character there was
    // inserted into the line and moved its data.
    if (available == need + 1 && !blanksCoverData) {
        const char extra = line[need + 1];
        unsigned sum = 0;
        for (int k = 0; k < count; ++k) sum += static_cast<unsigned char>(out[k]);
        const bool filler = extra == encodeTable(variant).single[0] || extra == ' ';
        if (!filler && dec.value[static_cast<unsigned char>(extra)] != int(sum % 64)) r.badCharacters = true;
        // The bits past the last byte of a short last group are zero as encoders write them: a
        // character inserted before them moves data there.
        for (std::size_t k = std::size_t(count); k < need / 4 * 3; ++k)
            if (out[k] != 0) r.badCharacters = true;
    }
    // More characters than the count needs (and the one extra): the count was changed.
    if (available > need + 1 && !blanksCoverData && size % 4 != 0) r.badCharacters = true;
    return r;
}

UuLineResult decodeUuLineKeepingLength(UuVariant variant, std::string_view line, char* out) {
    const GroupDecodeTables& dec = decodeTables(variant);
    std::size_t size = line.size();
    while (size > 0 && (line[size - 1] == ' ' || line[size - 1] == '\t')) --size;
    if (size == 0 || size > maxLineCharacters) return {};
    const int count = dec.value[static_cast<unsigned char>(line[0])];
    if (count <= 0) return {};
    const std::size_t need = std::size_t(count + 2) / 3 * 4;
    if (size - 1 != need && size - 1 != need + 1) return {};
    // A line of text (a header or a sentence of that length) holds many such characters; a body
    // line hit by noise, a few.
    std::size_t foreign = 0;
    for (std::size_t i = 1; i <= need; ++i) foreign += dec.value[static_cast<unsigned char>(line[i])] < 0;
    if (foreign * 4 > need) return {};
    for (std::size_t i = 0; i < need; i += 4) {
        std::uint32_t g = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            // A UUE character outside the alphabet counts by its low six bits after the blank, as
            // UUE has always been read (a small letter for its capital's neighbour); XXE as zero.
            const unsigned char c = static_cast<unsigned char>(line[1 + i + k]);
            const int v = dec.value[c];
            const int taken = v >= 0 ? v : variant == UuVariant::Uue ? (c - 32) & 63 : 0;
            g |= std::uint32_t(taken) << (18 - 6 * k);
        }
        storeGroup(out + i / 4 * 3, g);
    }
    UuLineResult r{UuLineKind::Data, std::size_t(count), true};
    r.badCharacters = true;
    return r;
}

std::size_t decodeFullUuLines(UuVariant variant, std::string_view text, char* out, std::size_t& written) {
    const GroupDecodeTables& dec = decodeTables(variant);
    const char fullLength = encodeTable(variant).single[45];
    const char* p = text.data();
    const char* const end = p + text.size();
    char* o = out;
    while (end - p >= 62 && p[0] == fullLength) {
        const char* next;
        if (p[61] == '\n')
            next = p + 62;
        else if (p[61] == '\r' && end - p >= 63 && p[62] == '\n')
            next = p + 63;
        else
            break;
        const char* chars = p + 1;
        std::size_t i = variant == UuVariant::Uue ? decodeUueLine(chars, 60, o) : decodeXxeLine(chars, 60, o);
        std::uint32_t seen = 0;
        for (; i < 60; i += 4) {
            std::uint32_t g = dec.group(chars + i);
            seen |= g;
            storeGroup(o + i / 4 * 3, g);
        }
        if (seen & GroupDecodeTables::invalidBit) break;
        o += 45;
        p = next;
    }
    written = std::size_t(o - out);
    return std::size_t(p - text.data());
}

UuEncoder::UuEncoder(UuVariant variant, OutputBuffer& out) : variant_(variant), out_(out) {}

void UuEncoder::emitLine(const unsigned char* data, std::size_t size) {
    const GroupEncodeTable& enc = encodeTable(variant_);
    char* o = out_.reserve(1 + 60 + 2);
    char* start = o;
    *o++ = enc.single[size];
    o += encodeGroups(enc, data, size, o);
    *o++ = '\r';
    *o++ = '\n';
    out_.commit(std::size_t(o - start));
}

void UuEncoder::write(const char* data, std::size_t size) {
    blocker_.write(reinterpret_cast<const unsigned char*>(data), size,
                   [this](const unsigned char* line, std::size_t n) { emitLine(line, n); });
}

void UuEncoder::finish() {
    blocker_.finish([this](const unsigned char* line, std::size_t n) { emitLine(line, n); });
    const char zero[3] = {uuZeroCharacter(variant_), '\r', '\n'};
    out_.append(zero, 3);
    out_.append("end\r\n");
}

} // namespace codec
