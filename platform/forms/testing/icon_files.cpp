/*
 * Makes icon test data in memory, with no file needed. Qt's ICO writer produces the icon; the
 * program file is then put together byte by byte around that icon's image, with headers first and
 * one resource section after them.
 */
#include "platform/forms/testing/icon_files.h"

#include <QBuffer>
#include <QImage>

#include <cstdint>
#include <vector>

namespace forms::testing {

std::string solidIcon(std::uint32_t colour, int size) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "ICO");
    return bytes.toStdString();
}

namespace {

// Writes the low n bytes of v, lowest first, and grows s with zeros if it is too short: 0x14C in
// two bytes becomes 4C 01.
void put(std::string& s, size_t at, std::uint32_t v, int n) {
    if (s.size() < at + size_t(n)) s.resize(at + size_t(n));
    for (int i = 0; i < n; ++i) s[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

} // namespace

std::string programWithIcon(const std::string& ico) {
    const std::uint32_t imageAt = std::uint8_t(ico[18]) | std::uint8_t(ico[19]) << 8;
    const std::string image = ico.substr(imageAt);
    std::string rsrc;
    auto dir = [&](size_t at, std::vector<std::pair<std::uint32_t, std::uint32_t>> entries) {
        put(rsrc, at + 14, std::uint32_t(entries.size()), 2);
        for (size_t i = 0; i < entries.size(); ++i) {
            put(rsrc, at + 16 + i * 8, entries[i].first, 4);
            put(rsrc, at + 20 + i * 8, entries[i].second, 4);
        }
    };
    const std::uint32_t rva = 0x1000, sub = 0x80000000u;
    // The high bit marks an offset to a further directory. Offsets follow from the sizes: 16 bytes
    // of header plus 8 for each entry puts the first directory's end at 32, the next ones' at 56,
    // 80, 104 and 128.
    dir(0, {{3, sub | 32}, {14, sub | 56}});
    dir(32, {{1, sub | 80}});
    dir(56, {{1, sub | 104}});
    dir(80, {{0x409, 128}});
    dir(104, {{0x409, 144}});
    put(rsrc, 128, rva + 160, 4);
    put(rsrc, 132, std::uint32_t(image.size()), 4);
    put(rsrc, 144, rva + 160 + std::uint32_t(image.size()), 4);
    put(rsrc, 148, 20, 4);
    rsrc.resize(160);
    rsrc += image;
    std::string group(6, '\0');
    put(group, 2, 1, 2);
    put(group, 4, 1, 2);
    // The group entry shares its first 12 bytes with the .ico entry, then holds the image's id in
    // 2 bytes: 6 + 12 + 2 gives the 20 stored above.
    group += ico.substr(6, 12);
    put(group, 18, 1, 2);
    rsrc += group;

    std::string pe(0x200, '\0');
    pe[0] = 'M';
    pe[1] = 'Z';
    put(pe, 0x3C, 0x40, 4);
    pe.replace(0x40, 4, std::string("PE\0\0", 4));
    put(pe, 0x44, 0x14C, 2); // machine
    put(pe, 0x46, 1, 2);     // one section
    put(pe, 0x54, 224, 2);   // optional header size
    put(pe, 0x58, 0x10B, 2); // PE32
    put(pe, 0x58 + 96 + 16, rva, 4);
    put(pe, 0x58 + 96 + 20, std::uint32_t(rsrc.size()), 4);
    const size_t section = 0x58 + 224;
    pe.replace(section, 5, ".rsrc");
    put(pe, section + 8, std::uint32_t(rsrc.size()), 4);
    put(pe, section + 12, rva, 4);
    put(pe, section + 16, std::uint32_t(rsrc.size()), 4);
    put(pe, section + 20, 0x200, 4);
    return pe + rsrc;
}

} // namespace forms::testing
