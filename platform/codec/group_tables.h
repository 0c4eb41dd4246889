#pragma once
// Lookup tables shared by the 6-bit text encodings: four characters carry three bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace codec {

// Decoding: one table per position in a group of four, each value already shifted into place,
// so a group is the OR of four lookups. A character outside the alphabet sets `invalidBit`.
struct GroupDecodeTables {
    static constexpr std::uint32_t invalidBit = 0x80000000u;
    std::array<std::uint32_t, 256> t0{}, t1{}, t2{}, t3{};
    std::array<std::int8_t, 256> value{}; // -1 outside the alphabet

    constexpr explicit GroupDecodeTables(std::string_view alphabet) {
        for (int c = 0; c < 256; ++c) {
            value[c] = -1;
            t0[c] = t1[c] = t2[c] = t3[c] = invalidBit;
        }
        for (int v = 0; v < 64; ++v) add(static_cast<unsigned char>(alphabet[v]), v);
    }
    constexpr void add(unsigned char c, int v) {
        value[c] = static_cast<std::int8_t>(v);
        t0[c] = std::uint32_t(v) << 18;
        t1[c] = std::uint32_t(v) << 12;
        t2[c] = std::uint32_t(v) << 6;
        t3[c] = std::uint32_t(v);
    }
    std::uint32_t group(const char* p) const {
        return t0[static_cast<unsigned char>(p[0])] | t1[static_cast<unsigned char>(p[1])] |
               t2[static_cast<unsigned char>(p[2])] | t3[static_cast<unsigned char>(p[3])];
    }
};

// Stores the three bytes of a decoded group; needs one byte of slack after them.
inline void storeGroup(char* out, std::uint32_t group) {
    std::uint32_t be = __builtin_bswap32(group << 8);
    std::memcpy(out, &be, 4);
}

// Encoding: a 12-bit value gives two characters at once.
struct GroupEncodeTable {
    char pair[4096][2]{};
    char single[64]{};

    constexpr explicit GroupEncodeTable(std::string_view alphabet) {
        for (int v = 0; v < 64; ++v) single[v] = alphabet[v];
        for (int v = 0; v < 4096; ++v) {
            pair[v][0] = alphabet[v >> 6];
            pair[v][1] = alphabet[v & 63];
        }
    }
    // Four characters for three bytes.
    void encode3(const unsigned char* in, char* out) const {
        std::uint32_t v = (std::uint32_t(in[0]) << 16) | (std::uint32_t(in[1]) << 8) | in[2];
        std::memcpy(out, pair[v >> 12], 2);
        std::memcpy(out + 2, pair[v & 4095], 2);
    }
};

// Encodes bytes as groups of four characters, the last group from zero-filled bytes; returns
// the number of characters written.
inline std::size_t encodeGroups(const GroupEncodeTable& table, const unsigned char* data, std::size_t size,
                                char* out) {
    char* o = out;
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3, o += 4) table.encode3(data + i, o);
    if (i < size) {
        unsigned char last[3] = {0, 0, 0};
        std::memcpy(last, data + i, size - i);
        table.encode3(last, o);
        o += 4;
    }
    return std::size_t(o - out);
}

} // namespace codec
