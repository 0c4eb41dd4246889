#include "platform/codec/base64_codec.h"

#include "platform/codec/group_tables.h"
#include "platform/codec/simd_groups.h"

#include <algorithm>
#include <cstring>

namespace codec {

namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr GroupDecodeTables decodeTables(alphabet);
constexpr GroupEncodeTable encodeTable(alphabet);

std::size_t trimmedSize(std::string_view line) {
    std::size_t n = line.size();
    while (n > 0 && (line[n - 1] == ' ' || line[n - 1] == '\t')) --n;
    return n;
}

// Whether the "=" run at the start of `rest` fills the last group of `carried` characters to four
// ("====" alone ends a begin-base64 body); other counts mean a character was lost or added.
bool paddingFits(std::size_t carried, std::string_view rest) {
    const std::size_t pads =
        std::size_t(std::find_if(rest.begin(), rest.end(), [](char c) { return c != '='; }) - rest.begin());
    return carried == 0 ? pads == 4 : carried >= 2 && carried + pads == 4;
}

// Whether nothing but "=" stands from the padding to the line's end: characters after it are a
// stray "=" in the middle of the data, and the rest of the line is lost.
bool onlyPaddingAfter(std::string_view rest) { return rest.find_first_not_of('=') == std::string_view::npos; }

// Bytes of a short final group of 2 or 3 characters (1 character carries no whole byte).
std::size_t decodePartial(const char* chars, std::size_t count, char* out) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < count; ++k)
        v |= std::uint32_t(decodeTables.value[static_cast<unsigned char>(chars[k])]) << (18 - 6 * k);
    if (count >= 2) out[0] = char(v >> 16);
    if (count == 3) out[1] = char(v >> 8);
    return count >= 2 ? count - 1 : 0;
}

} // namespace

Base64LineResult Base64Decoder::decodeLine(std::string_view line, char* out) {
    const Base64LineResult r = decodeStrictLine(line, out);
    if (r.kind == Base64LineKind::Invalid) return r;
    if (unevenLine_ && r.bytes + carrySize_ > 0) damaged_ = true; // data came after a broken group
    // A line that ends inside a group lost or gained a character (encoders end every line but the
    // last on a whole group, the first one too), and one shorter than the first lost whole groups
    // (only the last line is short): damage once more data follows it. A padded line ends a
    // stream of its own.
    const std::size_t taken = trimmedSize(line);
    if (firstLineSize_ == 0) firstLineSize_ = taken;
    if (taken > firstLineSize_ && taken % 4 == 0) damaged_ = true; // the first line lost groups
    unevenLine_ = r.kind == Base64LineKind::Data && (taken % 4 != 0 || taken < firstLineSize_);
    unevenByStrays_ = false;
    return r;
}

Base64LineResult Base64Decoder::decodeStrictLine(std::string_view line, char* out) {
    const std::size_t n = trimmedSize(line);
    const char* p = line.data();
    char* o = out;
    char carry[4];
    std::size_t carried = carrySize_;
    std::memcpy(carry, carry_, carried);
    std::size_t i = 0;

    auto takeOne = [&](char c) {
        carry[carried++] = c;
        if (carried == 4) {
            storeGroup(o, decodeTables.group(carry));
            o += 3;
            carried = 0;
        }
    };

    while (carried > 0 && i < n) {
        char c = p[i];
        if (c == '=') goto padding;
        if (decodeTables.value[static_cast<unsigned char>(c)] < 0) return {};
        takeOne(c);
        ++i;
    }
    if (carried == 0) {
        std::size_t blocks = decodeBase64Blocks(p + i, n - i, o);
        i += blocks;
        o += blocks / 4 * 3;
    }
    while (n - i >= 4) {
        std::uint32_t g = decodeTables.group(p + i);
        if (g & GroupDecodeTables::invalidBit) break;
        storeGroup(o, g);
        o += 3;
        i += 4;
    }
    for (; i < n; ++i) {
        char c = p[i];
        if (c == '=') goto padding;
        if (decodeTables.value[static_cast<unsigned char>(c)] < 0) return {};
        takeOne(c);
    }
    std::memcpy(carry_, carry, carried);
    carrySize_ = carried;
    return {Base64LineKind::Data, std::size_t(o - out)};

padding:
    // A last group is its characters and as many "=" as fill it to four: other counts mean a
    // character was lost or added before the padding.
    if (!paddingFits(carried, line.substr(i, n - i)) || !onlyPaddingAfter(line.substr(i, n - i)))
        damaged_ = true;
    o += decodePartial(carry, carried, o);
    carrySize_ = 0;
    return {Base64LineKind::Padded, std::size_t(o - out)};
}

Base64LineResult Base64Decoder::decodeLineSkippingStrays(std::string_view line, char* out) {
    if (unevenLine_) damaged_ = true;
    unevenLine_ = false;
    const std::size_t n = trimmedSize(line);
    char* o = out;
    std::size_t strays = 0, taken = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = line[i];
        if (c == '=') {
            if (!paddingFits(carrySize_, line.substr(i, n - i)) || !onlyPaddingAfter(line.substr(i, n - i)))
                damaged_ = true;
            o += decodePartial(carry_, carrySize_, o);
            carrySize_ = 0;
            return {Base64LineKind::Padded, std::size_t(o - out), strays};
        }
        if (decodeTables.value[static_cast<unsigned char>(c)] < 0) {
            if (c != ' ' && c != '\t') ++strays;
            continue;
        }
        ++taken;
        carry_[carrySize_++] = c;
        if (carrySize_ == 4) {
            storeGroup(o, decodeTables.group(carry_));
            o += 3;
            carrySize_ = 0;
        }
    }
    // A line that lost a character, or had one replaced, leaves its groups uneven.
    if (firstLineSize_ == 0) firstLineSize_ = taken;
    unevenLine_ = strays > 0 && taken % 4 != 0;
    unevenByStrays_ = unevenLine_;
    return {Base64LineKind::Data, std::size_t(o - out), strays};
}

std::size_t base64Strays(std::string_view line) {
    std::size_t strays = 0;
    for (const char c : line.substr(0, trimmedSize(line)))
        if (c != ' ' && c != '\t' && c != '=' && decodeTables.value[static_cast<unsigned char>(c)] < 0)
            ++strays;
    return strays;
}

std::size_t Base64Decoder::decodeWholeLines(std::string_view text, char* out, std::size_t& written) {
    const char* p = text.data();
    const char* const end = p + text.size();
    char* o = out;
    // After a line that broke a group the next line goes the slow way, which notes the damage.
    while (carrySize_ == 0 && !unevenLine_) {
        // Most bodies hold lines of 76 characters: look there before searching.
        const char* lineEnd = end - p > 77 && p[76] == '\r' && p[77] == '\n'
                                  ? p + 77
                                  : static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
        if (!lineEnd) break;
        std::size_t size = std::size_t(lineEnd - p);
        if (size > 0 && p[size - 1] == '\r') --size;
        if (size == 0 || size % 4 != 0 || size < firstLineSize_) break;
        std::size_t i = decodeBase64Line(p, size, o);
        std::uint32_t seen = 0;
        for (; i < size; i += 4) {
            std::uint32_t g = decodeTables.group(p + i);
            seen |= g;
            storeGroup(o + i / 4 * 3, g);
        }
        if (seen & GroupDecodeTables::invalidBit) break;
        if (firstLineSize_ == 0) firstLineSize_ = size;
        if (size > firstLineSize_) damaged_ = true; // the first line lost groups
        o += size / 4 * 3;
        p = lineEnd + 1;
    }
    written = std::size_t(o - out);
    return std::size_t(p - text.data());
}

std::size_t Base64Decoder::finish(char* out) {
    // The last line had a character replaced by a stray: the bytes of its uneven group are wrong.
    if (carrySize_ == 1 || (unevenLine_ && unevenByStrays_)) damaged_ = true;
    // An unpadded last group whose bits past its last byte are not zero, as no encoder writes
    // them: its line lost characters.
    if (carrySize_ >= 2) {
        const int last = decodeTables.value[static_cast<unsigned char>(carry_[carrySize_ - 1])];
        if (last >= 0 && (last & (carrySize_ == 2 ? 0x0F : 0x03)) != 0) damaged_ = true;
    }
    std::size_t n = decodePartial(carry_, carrySize_, out);
    carrySize_ = 0;
    return n;
}

bool looksLikeBase64Line(std::string_view line) {
    const std::size_t n = trimmedSize(line);
    if (n == 0) return false;
    std::size_t blanks = 0;
    for (std::size_t i = 0; i < n; ++i) {
        char c = line[i];
        if (c == ' ' || c == '\t') {
            ++blanks;
            continue;
        }
        if (c != '=' && decodeTables.value[static_cast<unsigned char>(c)] < 0) return false;
    }
    // A few blanks inside a long line are damage in transit; words with blanks between are prose.
    return blanks == 0 || (n >= 16 && blanks * 16 <= n && line[0] != ' ' && line[0] != '\t');
}

void Base64Encoder::emitLine(const unsigned char* data, std::size_t size) {
    char* o = out_.reserve(76 + 2);
    char* start = o;
    o += encodeGroups(encodeTable, data, size, o);
    if (size % 3 != 0) {
        o[-1] = '=';
        if (size % 3 == 1) o[-2] = '=';
    }
    *o++ = '\r';
    *o++ = '\n';
    out_.commit(std::size_t(o - start));
}

void Base64Encoder::write(const char* data, std::size_t size) {
    blocker_.write(reinterpret_cast<const unsigned char*>(data), size,
                   [this](const unsigned char* line, std::size_t n) { emitLine(line, n); });
}

void Base64Encoder::finish() {
    blocker_.finish([this](const unsigned char* line, std::size_t n) { emitLine(line, n); });
}

} // namespace codec
