/*
 * Builds the contents of an icon file from the icon resources inside a Windows program. Resources
 * checks the headers and notes the sections and the resource root; iconFileFromProgram then picks
 * a group, looks up the images it names and writes a new directory followed by the image data.
 * Reads go through Bytes, which checks ranges, so damaged input ends in an empty string or in
 * fewer images.
 */
#include "platform/forms/icon_resources.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace forms {

namespace {

constexpr std::uint32_t kIcon = 3, kGroupIcon = 14;
// No icon image or group is larger than this; a larger entry is taken as damage, not read.
constexpr std::uint64_t kMaxIconPart = 4u << 20;

// Little-endian reads that fail instead of reading past the end, over the bytes of a file
// as the reader gives them: a program is looked at where its headers point, never read whole.
class Bytes {
public:
    explicit Bytes(const ProgramReader& read) : read_(read) {}
    // Subtracting instead of adding at and n avoids overflow with huge values. With a size of 100,
    // at 90 admits 10 bytes but not 11.
    bool has(std::uint64_t at, std::uint64_t n) const { return at <= read_.size && n <= read_.size - at; }
    // n may be at most 4, since the result has 32 bits. The loop starts from the last byte, so the
    // bytes 4D 5A give 0x5A4D.
    std::optional<std::uint32_t> u(std::uint64_t at, int n) const {
        if (!has(at, std::uint64_t(n))) return std::nullopt;
        const std::string b = read_.read(at, std::size_t(n));
        if (b.size() != std::size_t(n)) return std::nullopt;
        std::uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | std::uint8_t(b[size_t(i)]);
        return v;
    }
    // An empty result stands for a bad range, an oversized part and a short read alike.
    std::string slice(std::uint64_t at, std::uint64_t n) const {
        if (!has(at, n) || n > kMaxIconPart) return {};
        std::string b = read_.read(at, std::size_t(n));
        return b.size() == n ? b : std::string();
    }

private:
    const ProgramReader& read_;
};

struct Section {
    std::uint32_t virtualAddress, virtualSize, rawOffset, rawSize;
};

// Check ok() before using items(): until readHeaders succeeds there is no valid resource root to
// count offsets from.
class Resources {
public:
    explicit Resources(const ProgramReader& read) : in_(read) { ok_ = readHeaders(); }
    bool ok() const { return ok_; }

    // Data entries under a resource type, in directory order: (id, file offset, size).
    struct Item {
        std::uint32_t id, offset, size;
    };
    // Walks three directory levels: type, name, language. Directory and data entry offsets count
    // from the resource root, but the address inside a data entry is relative to the loaded image
    // and has to go through fileOffset. Entries that cannot be resolved are skipped, the rest
    // kept.
    std::vector<Item> items(std::uint32_t type) const {
        std::vector<Item> out;
        const auto typeDir = child(0, type);
        if (!typeDir) return out;
        for (const auto& [id, nameDir] : entries(*typeDir)) {
            // The first language of each name.
            const auto langs = entries(nameDir);
            // The high bit marks a further subdirectory where a data entry is needed.
            if (langs.empty() || (langs.front().second & 0x80000000u)) continue;
            const std::uint64_t dataEntry = rootOffset_ + langs.front().second;
            const auto rva = in_.u(dataEntry, 4), size = in_.u(dataEntry + 4, 4);
            if (!rva || !size) continue;
            if (auto off = fileOffset(*rva)) out.push_back({id, *off, *size});
        }
        return out;
    }
    std::string data(const Item& i) const { return in_.slice(i.offset, i.size); }

private:
    bool readHeaders() {
        const auto peAt = in_.u(0x3C, 4);
        if (!in_.u(0, 2) || *in_.u(0, 2) != 0x5A4D || !peAt ||
            in_.u(*peAt, 4) != std::optional<std::uint32_t>(0x4550))
            return false;
        const std::uint64_t coff = std::uint64_t(*peAt) + 4;
        const auto sections = in_.u(coff + 2, 2), optSize = in_.u(coff + 16, 2);
        const std::uint64_t opt = coff + 20;
        const auto magic = in_.u(opt, 2);
        if (!sections || !optSize || !magic) return false;
        // The data directories start 112 bytes into a 64-bit optional header (magic 0x20b) and 96
        // bytes into a 32-bit one. Each takes 8 bytes and the resource directory has index 2, so
        // its address is read at 128 or 112.
        const std::uint64_t dirs = opt + (*magic == 0x20b ? 112 : 96);
        const auto resourceRva = in_.u(dirs + 2 * 8, 4);
        if (!resourceRva || *resourceRva == 0) return false;
        // The section table begins where the optional header ends by its stated size, not at a
        // fixed distance.
        const std::uint64_t table = opt + *optSize;
        for (std::uint32_t i = 0; i < *sections && i < 96; ++i) {
            const std::uint64_t s = table + i * 40ull;
            const auto va = in_.u(s + 12, 4), vs = in_.u(s + 8, 4), rs = in_.u(s + 16, 4),
                       ro = in_.u(s + 20, 4);
            if (!va || !vs || !rs || !ro) return false;
            sections_.push_back({*va, *vs, *ro, *rs});
        }
        const auto root = fileOffset(*resourceRva);
        if (!root) return false;
        rootOffset_ = *root;
        return true;
    }

    // Maps an address in the loaded image to a place in the file. With a section at 0x5000 whose
    // raw data starts at 0x400, address 0x5010 gives 0x410.
    std::optional<std::uint32_t> fileOffset(std::uint32_t rva) const {
        for (const Section& s : sections_) {
            const std::uint32_t size = std::max(s.virtualSize, s.rawSize);
            // The first test keeps the unsigned subtraction from wrapping round.
            if (rva >= s.virtualAddress && rva - s.virtualAddress < size) {
                const std::uint64_t off = std::uint64_t(s.rawOffset) + (rva - s.virtualAddress);
                if (off <= 0xFFFFFFFFu) return std::uint32_t(off);
            }
        }
        return std::nullopt;
    }

    // Entries of the directory at `dir` (relative to the resource root): (id, offset field).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries(std::uint32_t dir) const {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
        const std::uint64_t at = rootOffset_ + (dir & 0x7FFFFFFFu);
        const auto named = in_.u(at + 12, 2), ids = in_.u(at + 14, 2);
        if (!named || !ids) return out;
        // The cap bounds the work when a damaged directory claims a huge number of entries.
        const std::uint32_t n = std::min<std::uint32_t>(*named + *ids, 4096);
        for (std::uint32_t i = 0; i < n; ++i) {
            // Entries of 8 bytes follow a 16-byte header, so entry 2 has its id at 32 and its
            // offset field at 36.
            const auto name = in_.u(at + 16 + i * 8ull, 4), offset = in_.u(at + 20 + i * 8ull, 4);
            if (!name || !offset) break;
            out.emplace_back(*name, *offset);
        }
        return out;
    }

    // The subdirectory of `dir` with the given id.
    std::optional<std::uint32_t> child(std::uint32_t dir, std::uint32_t id) const {
        for (const auto& [name, offset] : entries(dir))
            if (name == id && (offset & 0x80000000u)) return offset & 0x7FFFFFFFu;
        return std::nullopt;
    }

    Bytes in_;
    std::vector<Section> sections_;
    std::uint64_t rootOffset_ = 0;
    bool ok_ = false;
};

ProgramReader readerOf(const std::string& bytes) {
    // The reader refers to the string, which must therefore outlive it. The test on at is needed
    // because substr throws when the start lies past the end.
    return {bytes.size(), [&bytes](std::uint64_t at, std::size_t n) {
                return at < bytes.size() ? bytes.substr(std::size_t(at), n) : std::string();
            }};
}

// Appends the low n bytes of v, lowest first: 0x1234 with n = 2 becomes 34 12.
void put(std::string& out, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

} // namespace

std::string iconFileFromProgram(const std::string& programBytes, int index) {
    return iconFileFromProgram(readerOf(programBytes), index);
}

// index counts the icon groups from zero in directory order; a negative or too large one gives an
// empty string.
std::string iconFileFromProgram(const ProgramReader& read, int index) {
    Resources res(read);
    if (!res.ok() || index < 0) return {};
    const auto groups = res.items(kGroupIcon);
    if (size_t(index) >= groups.size()) return {};
    const std::string group = res.data(groups[size_t(index)]);
    const ProgramReader groupRead = readerOf(group);
    const Bytes g(groupRead);
    const auto count = g.u(4, 2);
    if (!count || *count == 0) return {};
    const auto icons = res.items(kIcon);
    std::vector<std::pair<std::string, std::string>> images; // directory entry (12 bytes), image data
    for (std::uint32_t i = 0; i < *count; ++i) {
        // A 6-byte header precedes entries of 14 bytes, so entry 1 starts at 20 and its image id
        // is at 32.
        const std::uint64_t e = 6 + i * 14ull;
        const auto id = g.u(e + 12, 2);
        if (!id || !g.has(e, 12)) break;
        for (const auto& icon : icons)
            if (icon.id == *id) {
                std::string image = res.data(icon);
                // Only the first 8 bytes of the entry are kept; the size is written afresh from
                // the data really read. An image that is missing or unreadable is left out, which
                // is why the new count comes from images.size().
                if (!image.empty()) images.emplace_back(group.substr(size_t(e), 8), std::move(image));
                break;
            }
    }
    if (images.empty()) return {};
    std::string ico;
    put(ico, 0, 2);
    put(ico, 1, 2);
    put(ico, std::uint32_t(images.size()), 2);
    // Image data begins after the 6-byte header and one 16-byte entry per image. With two images
    // the first lies at 38, and if it has 1000 bytes the second lies at 1038.
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (const auto& [entry, image] : images) {
        ico += entry; // width, height, colours, reserved, planes, bit count
        put(ico, std::uint32_t(image.size()), 4);
        put(ico, offset, 4);
        offset += std::uint32_t(image.size());
    }
    // Must follow the same order as the entries, or the offsets just written would point at the
    // wrong images.
    for (const auto& [entry, image] : images) ico += image;
    return ico;
}

} // namespace forms
