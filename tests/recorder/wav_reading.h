#pragma once
// Reading back what the recorder wrote: the header fields and the samples.
#include <cstdint>
#include <string>

namespace recorder_test {

inline std::uint32_t u32At(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b.at(at + i));
    return v;
}
inline std::uint16_t u16At(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b.at(at)) |
                                      static_cast<unsigned char>(b.at(at + 1)) << 8);
}

// Whether the data (from byte 46) is the counting ramp 0, 1, 2, ... the fake device records:
// no buffer lost, doubled or out of order. Gives the first sample that breaks it, or -1.
inline long rampBreak(const std::string& file) {
    std::uint16_t expect = 0;
    for (std::size_t at = 46; at + 1 < file.size(); at += 2, ++expect)
        if (u16At(file, at) != expect) return static_cast<long>((at - 46) / 2);
    return -1;
}

} // namespace recorder_test
