/*
 * Feeds arbitrary bytes to the decoders and reports whether their promises held. Each entry puts a
 * fixed opening before the input, so that the bytes land inside data of its format instead of
 * being passed over as plain text. The line-based formats first run line by line into exactly
 * sized buffers, then the same text goes through the scanner, where counting and decoding are
 * compared. A false result stands for a broken promise, not for malformed input.
 */
#include "platform/codec/fuzz/fuzz_entries.h"

#include "platform/codec/base64_codec.h"
#include "platform/codec/codec.h"
#include "platform/codec/uu_codec.h"

#include <memory>
#include <string>

namespace codec_fuzz {

namespace {

constexpr std::size_t outputLimit = 1 << 20;

// The whole text through the scanner: counting and decoding must agree, and names stay plain.
bool scanAndDecode(const std::string& text) {
    auto found = codec::findEncodedFilesInText(text);
    auto decoded = codec::decodeTextToMemory(text, outputLimit);
    // Tested before the loop, which uses one index for both lists.
    if (found.size() != decoded.size()) return false;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::string& name = found[i].name;
        if (name != decoded[i].file.name || found[i].encoding != decoded[i].file.encoding) return false;
        if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
            return false;
    }
    return true;
}

std::string text(const char* prefix, const std::uint8_t* data, std::size_t size) {
    return prefix + std::string(reinterpret_cast<const char*>(data), size);
}

// Every line through the line decoder, each into a heap block of exactly the room it promises,
// so that a write past it is caught by the address sanitizer.
template <typename DecodeLine>
void eachLine(const std::string& t, DecodeLine decode) {
    std::size_t start = 0;
    // With "<=" the text after a last newline is decoded as well, as an empty line, and an empty
    // text still gives one call.
    while (start <= t.size()) {
        std::size_t end = t.find('\n', start);
        if (end == std::string::npos) end = t.size();
        decode(std::string_view(t).substr(start, end - start));
        start = end + 1;
    }
}

bool uuLines(codec::UuVariant variant, const std::string& t) {
    bool ok = true;
    eachLine(t, [&](std::string_view line) {
        std::unique_ptr<char[]> out(new char[codec::maxUuLineBytes]);
        auto r = codec::decodeUuLine(variant, line, out.get());
        // The last byte of the buffer is slack for decoders that store four bytes per three-byte
        // group, so a line must report at least one byte less than the room.
        if (r.bytes > codec::maxUuLineBytes - 1) ok = false;
    });
    return ok;
}

} // namespace

bool uue(const std::uint8_t* data, std::size_t size) {
    std::string t = text("begin 644 f.bin\n", data, size);
    return uuLines(codec::UuVariant::Uue, t) && scanAndDecode(t);
}

bool xxe(const std::uint8_t* data, std::size_t size) {
    // The "h" opens the first data line as its length character: in the XXE alphabet it is 45, a
    // full line.
    std::string t = text("begin 644 f.bin\nh", data, size);
    return uuLines(codec::UuVariant::Xxe, t) && scanAndDecode(t);
}

bool base64(const std::uint8_t* data, std::size_t size) {
    std::string t = text("Content-Transfer-Encoding: base64\n\n", data, size);
    bool ok = true;
    // One decoder serves the whole text, so whatever it carries from line to line is exercised
    // too, while the buffer is new for each line.
    codec::Base64Decoder decoder;
    eachLine(t, [&](std::string_view line) {
        const std::size_t room = codec::Base64Decoder::maxOutput(line.size());
        std::unique_ptr<char[]> out(new char[room]);
        auto r = decoder.decodeLine(line, out.get());
        // Written as an addition because room - 1 would wrap round if room were 0.
        if (r.bytes + 1 > room) ok = false;
    });
    return ok && scanAndDecode(t);
}

bool binhex(const std::uint8_t* data, std::size_t size) {
    // The colon that opens BinHex data is already in place, so the input starts as its first
    // encoded characters.
    return scanAndDecode(text("(This file must be converted with BinHex 4.0)\n:", data, size));
}

bool scanner(const std::uint8_t* data, std::size_t size) { return scanAndDecode(text("", data, size)); }

Entry entryNamed(std::string_view name) {
    if (name == "uue") return uue;
    if (name == "xxe") return xxe;
    if (name == "base64") return base64;
    if (name == "binhex") return binhex;
    if (name == "scanner") return scanner;
    return nullptr;
}

} // namespace codec_fuzz
