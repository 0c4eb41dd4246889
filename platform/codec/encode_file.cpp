#include "platform/codec/base64_codec.h"
#include "platform/codec/binhex_codec.h"
#include "platform/codec/codec.h"
#include "platform/codec/uu_codec.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace codec {

namespace {

constexpr std::size_t readBlock = std::size_t(1) << 20;

const char* transferEncodingName(Encoding kind) {
    switch (kind) {
    case Encoding::Uue: return "UUENCODED";
    case Encoding::Base64: return "Base64";
    case Encoding::BinHex: return "BinHex";
    case Encoding::Xxe: return "XXENCODED";
    case Encoding::None: break;
    }
    return nullptr;
}

// Feeds exactly `size` bytes to the encoder; a source that ends early is padded with zeros so
// the lengths announced in the output stay true.
template <typename Encoder>
void pump(ByteSource& input, std::uint64_t size, Encoder& encoder) {
    std::unique_ptr<char[]> block(new char[readBlock]);
    while (size > 0) {
        std::size_t want = std::size_t(std::min<std::uint64_t>(size, readBlock));
        std::size_t got = input.read(block.get(), want);
        if (got == 0) {
            got = want;
            std::memset(block.get(), 0, got);
        }
        encoder.write(block.get(), got);
        size -= got;
    }
}

} // namespace

std::string encodedFileHeader(Encoding kind, const std::string& name) {
    const char* encodingName = transferEncodingName(kind);
    if (!encodingName) return {};
    // Within the quotes of a parameter a quote or a backslash stands behind a backslash, or a
    // reader cuts the name there.
    std::string quoted;
    for (const char c : name) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    std::string h;
    h += "\r\n";
    h += "Encoded by Decode/Encode DLL for Licensed Application\r\n";
    h += "\r\n";
    h += "MIME-Version: 1.0\r\n";
    h += "Content-Description: \"Licensed Application\"\r\n";
    h += "Message-ID: <12379094073068_" + name + ">\r\n";
    // MIME readers need the type's "/" to take the Base64 body for binary data; the other kinds
    // keep the block as it has always been written.
    h += std::string("Content-Type: application") + (kind == Encoding::Base64 ? "/" : "\\") +
         "octet-stream; name=\"" + quoted + "\"\r\n";
    h += std::string("Content-Transfer-Encoding: ") + encodingName + "\r\n";
    h += "Content-Disposition: attachment; filename=\"" + quoted + "\"\r\n";
    h += "\r\n";
    return h;
}

bool encodeStream(ByteSource& input, std::uint64_t size, ByteSink& output, Encoding kind,
                  const std::string& name) {
    std::string header = encodedFileHeader(kind, name);
    if (header.empty()) return false;
    // BinHex gives a fork's length in 32 bits: a larger file cannot be written whole.
    if (kind == Encoding::BinHex && size > kBinHexMaxLength) return false;
    OutputBuffer out(output);
    out.append(header);
    switch (kind) {
    case Encoding::Uue:
    case Encoding::Xxe: {
        out.append("begin 644 " + name + "\r\n");
        UuEncoder encoder(kind == Encoding::Uue ? UuVariant::Uue : UuVariant::Xxe, out);
        pump(input, size, encoder);
        encoder.finish();
        break;
    }
    case Encoding::Base64: {
        Base64Encoder encoder(out);
        pump(input, size, encoder);
        encoder.finish();
        break;
    }
    case Encoding::BinHex: {
        BinHexEncoder encoder(out, name, std::uint32_t(size));
        pump(input, size, encoder);
        encoder.finish();
        break;
    }
    case Encoding::None: return false;
    }
    return out.flush();
}

bool encodeFile(const std::string& hostInput, const std::string& hostOutput, Encoding kind, bool append,
                const std::string& name) {
    if (encodedFileHeader(kind, name).empty()) return false;
    FileSource input(hostInput);
    if (!input.isOpen() || input.size() == UINT64_MAX) return false;
    if (kind == Encoding::BinHex && input.size() > kBinHexMaxLength) {
        errno = EFBIG;
        return false;
    }
    if (append) {
        AppendingFile output(hostOutput);
        if (!output.isOpen()) return false;
        bool ok = encodeStream(input, input.size(), output, kind, name);
        return output.close() && ok;
    }
    ReplacingFile output(hostOutput);
    if (!output.isOpen()) return false;
    if (!encodeStream(input, input.size(), output, kind, name)) return false;
    return output.commit();
}

} // namespace codec
