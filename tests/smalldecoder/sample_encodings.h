#pragma once
// Encoders written the plain way for test inputs: Base64, yEnc and UUE bodies with CR LF line ends.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace sample {

// 76 characters a line, "=" padded.
inline std::string base64Lines(const std::string& data) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out, line;
    for (std::size_t i = 0; i < data.size(); i += 3) {
        unsigned v = static_cast<unsigned char>(data[i]) << 16;
        if (i + 1 < data.size()) v |= static_cast<unsigned char>(data[i + 1]) << 8;
        if (i + 2 < data.size()) v |= static_cast<unsigned char>(data[i + 2]);
        line += digits[(v >> 18) & 63];
        line += digits[(v >> 12) & 63];
        line += i + 1 < data.size() ? digits[(v >> 6) & 63] : '=';
        line += i + 2 < data.size() ? digits[v & 63] : '=';
        if (line.size() == 76) {
            out += line + "\r\n";
            line.clear();
        }
    }
    return out + (line.empty() ? "" : line + "\r\n");
}

// yEnc data lines of about `width` characters: critical bytes and blanks escaped; a line that
// begins with "." gets it doubled in dot-stuffed text.
inline std::string yencLines(const std::string& data, bool dotStuffed, std::size_t width = 128) {
    std::string out, line;
    for (char raw : data) {
        unsigned char c = static_cast<unsigned char>(static_cast<unsigned char>(raw) + 42);
        if (c == 0 || c == '\n' || c == '\r' || c == '=' || c == ' ') {
            line += '=';
            c = static_cast<unsigned char>(c + 64);
        }
        line += static_cast<char>(c);
        if (line.size() >= width) {
            if (dotStuffed && line[0] == '.') line.insert(0, ".");
            out += line + "\r\n";
            line.clear();
        }
    }
    if (!line.empty()) out += line + "\r\n";
    return out;
}

// The CRC-32 yEnc trailers carry, bit by bit.
inline std::uint32_t crc32Of(const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : data) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::string hex8(std::uint32_t v) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", v);
    return text;
}

// The articles of a multi-part yEnc posting of `data` in `count` parts: each with news headers,
// its "=ybegin part= total=" and "=ypart" lines, its data, a trailer with the part's pcrc32= and
// the whole file's crc32=, and a signature.
inline std::vector<std::string> yencPartArticles(const std::string& data, const std::string& name,
                                                 std::size_t count) {
    std::vector<std::string> articles;
    const std::size_t each = (data.size() + count - 1) / count;
    const std::string whole = hex8(crc32Of(data)), size = std::to_string(data.size());
    for (std::size_t p = 1; p <= count; ++p) {
        const std::size_t begin = (p - 1) * each, end = std::min(data.size(), p * each);
        const std::string chunk = data.substr(begin, end - begin), n = std::to_string(p);
        articles.push_back("From: poster\r\nSubject: " + name + " (" + n + "/" + std::to_string(count) +
                           ")\r\n\r\n=ybegin part=" + n + " total=" + std::to_string(count) +
                           " line=128 size=" + size + " name=" + name +
                           "\r\n=ypart begin=" + std::to_string(begin + 1) + " end=" + std::to_string(end) +
                           "\r\n" + yencLines(chunk, false) + "=yend size=" + std::to_string(chunk.size()) +
                           " part=" + n + " pcrc32=" + hex8(crc32Of(chunk)) + " crc32=" + whole +
                           "\r\n-- \r\nposted with care\r\n\r\n");
    }
    return articles;
}

// Bytes that yEnc writes as blanks (0xF6), tabs (0xDF) and dots (0x04), among others and "=",
// so that lines would start and end with such characters were they not escaped; the second and
// fourth thousand bytes of every four thousand are all blanks or all tabs, whole lines of them.
inline std::string lineEdgeBytes(std::size_t n = 20000) {
    static const unsigned char kinds[] = {0xF6, 0xDF, 0x04, 0x37, 0x13, 0xF6, 0xDF};
    std::string data;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t run = i / 1000 % 4;
        const unsigned char mixed = kinds[(static_cast<std::uint32_t>(i) * 2654435761u >> 13) % 7];
        data.push_back(static_cast<char>(run == 1 ? 0xF6 : run == 3 ? 0xDF : mixed));
    }
    return data;
}

// UUE body lines of 45 bytes with their length characters, then the zero-length line.
inline std::string uuLines(const std::string& data) {
    auto character = [](unsigned v) { return static_cast<char>(v == 0 ? '`' : 32 + v); };
    std::string out;
    for (std::size_t at = 0; at < data.size(); at += 45) {
        const std::string chunk = data.substr(at, 45);
        out += character(static_cast<unsigned>(chunk.size()));
        for (std::size_t k = 0; k < chunk.size(); k += 3) {
            unsigned v = 0;
            for (std::size_t j = 0; j < 3; ++j)
                v = v << 8 | (k + j < chunk.size() ? static_cast<unsigned char>(chunk[k + j]) : 0u);
            for (int shift = 18; shift >= 0; shift -= 6) out += character((v >> shift) & 63);
        }
        out += "\r\n";
    }
    return out + "`\r\n";
}

} // namespace sample
