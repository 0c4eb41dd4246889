#include "tests/platform/zip/zip_test_support.h"

#include "common/unzip_calls.h"
#include "platform/system/drives.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

namespace fs = std::filesystem;

namespace zip_test {

void writeArchive(const std::string& hostPath, const std::vector<Entry>& entries) {
    int error = 0;
    zip_t* archive = zip_open(hostPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const Entry& e : entries) {
        zip_int64_t index;
        if (!e.name.empty() && e.name.back() == '/') {
            index = zip_dir_add(archive, e.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* source = zip_source_buffer(archive, e.data.data(), e.data.size(), 0);
            index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
            ASSERT_GE(index, 0) << e.name;
            zip_set_file_compression(archive, index,
                                     e.method == Method::Store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        }
        ASSERT_GE(index, 0) << e.name;
        if (e.encryption != Encryption::None) {
            ASSERT_EQ(zip_file_set_encryption(archive, index,
                                              e.encryption == Encryption::Aes256 ? ZIP_EM_AES_256
                                                                                 : ZIP_EM_TRAD_PKWARE,
                                              e.password.c_str()),
                      0);
        }
    }
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

namespace {

void put16(std::string& out, std::uint32_t v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// The fields local and central headers share: version needed, flags, method, a time in 1980,
// CRC, sizes, name length and an empty extra field.
void putCommonFields(std::string& out, std::uint16_t method, std::uint32_t crc, std::uint32_t compressed,
                     std::uint32_t size, std::size_t nameLength) {
    put16(out, 20);
    put16(out, 0);
    put16(out, method);
    put16(out, 0);
    put16(out, 0x21);
    put32(out, crc);
    put32(out, compressed);
    put32(out, size);
    put16(out, static_cast<std::uint32_t>(nameLength));
    put16(out, 0);
}

} // namespace

std::string rawDeflate(const std::string& data) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, data.size()) + 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string rawArchive(const std::vector<RawEntry>& entries) {
    struct Written {
        std::uint32_t offset, crc, compressed, size;
    };
    std::string out, directory;
    std::vector<Written> written;
    for (const RawEntry& e : entries) {
        const std::string body = e.body ? *e.body : e.method == Method::Deflate ? rawDeflate(e.data) : e.data;
        Written w{static_cast<std::uint32_t>(out.size()),
                  e.crc.value_or(static_cast<std::uint32_t>(crc32(
                      0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size())))),
                  static_cast<std::uint32_t>(body.size()),
                  e.declaredSize.value_or(static_cast<std::uint32_t>(e.data.size()))};
        const std::uint16_t method = e.method == Method::Deflate ? 8 : 0;
        if (e.sharesHeaderOf >= 0) {
            w = written[static_cast<std::size_t>(e.sharesHeaderOf)];
        } else {
            put32(out, 0x04034b50);
            putCommonFields(out, method, w.crc, w.compressed, w.size, e.name.size());
            out += e.name;
            out += body;
        }
        written.push_back(w);
        put32(directory, 0x02014b50);
        put16(directory, 0x0300 | 20); // made on Unix
        putCommonFields(directory, method, w.crc, w.compressed, w.size, e.name.size());
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, e.unixMode << 16);
        put32(directory, w.offset);
        directory += e.name;
    }
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put32(out, static_cast<std::uint32_t>(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

namespace {

std::uint32_t get(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return value;
}

void put(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes.at(at + static_cast<std::size_t>(i)) = static_cast<char>(value >> (8 * i));
}

// Vendor version 2 in the AES extra field among `length` bytes of extra fields at `at`.
void markAe2(std::string& bytes, std::size_t at, std::size_t length) {
    for (std::size_t p = at; p + 4 <= at + length;) {
        const std::uint32_t id = get(bytes, p, 2), size = get(bytes, p + 2, 2);
        if (id == 0x9901) put(bytes, p + 4, 2, 2);
        p += 4 + size;
    }
}

} // namespace

std::string asAe2(std::string archive) {
    const std::size_t end = archive.rfind(std::string("PK\x05\x06", 4));
    std::size_t central = get(archive, end + 16, 4);
    for (std::uint32_t n = get(archive, end + 10, 2); n > 0; --n) {
        const std::size_t nameLength = get(archive, central + 28, 2), extra = get(archive, central + 30, 2),
                          comment = get(archive, central + 32, 2), local = get(archive, central + 42, 4);
        if (get(archive, central + 10, 2) == 99) { // the AES method
            put(archive, central + 16, 0, 4);
            markAe2(archive, central + 46 + nameLength, extra);
            put(archive, local + 14, 0, 4);
            markAe2(archive, local + 30 + get(archive, local + 26, 2), get(archive, local + 28, 2));
        }
        central += 46 + nameLength + extra + comment;
    }
    return archive;
}

bool writeArchiveWithoutUtf8Flag(const std::string& hostPath,
                                 const std::vector<std::pair<std::string, std::string>>& namesAndData) {
    const std::string script = hostPath + ".py";
    std::ofstream out(script, std::ios::binary);
    out << "import sys, zipfile\n"
           "class Stored(zipfile.ZipInfo):\n"
           "    def _encodeFilenameFlags(self):\n"
           "        return self.stored, self.flag_bits & ~0x800\n"
           "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
           "    for i in range(2, len(sys.argv), 2):\n"
           "        stored = bytes.fromhex(sys.argv[i])\n"
           "        info = Stored(stored.decode('latin-1'))\n"
           "        info.stored = stored\n"
           "        z.writestr(info, bytes.fromhex(sys.argv[i + 1]))\n";
    out.close();
    auto hex = [](const std::string& bytes) {
        static const char digits[] = "0123456789abcdef";
        std::string text;
        for (const unsigned char c : bytes) {
            text += digits[c >> 4];
            text += digits[c & 15];
        }
        return text.empty() ? std::string("\"\"") : text;
    };
    // From the root: the test's current folder may be gone.
    std::string command = "cd / && python3 '" + script + "' '" + hostPath + "'";
    for (const auto& [name, data] : namesAndData) command += " " + hex(name) + " " + hex(data);
    const bool made = std::system(command.c_str()) == 0;
    fs::remove(script);
    return made;
}

const std::vector<ForeignName>& foreignNames() {
    static const std::vector<ForeignName> names = {
        {"UTF-8 without the flag", "\xE8\xA1\xA8\xE7\xA4\xBA.txt", "\xE8\xA1\xA8\xE7\xA4\xBA.txt"},
        // Shift_JIS: the second bytes of hyou (0x95 0x5C) and so (0x83 0x5C) are a backslash's.
        {"Shift_JIS", "\x95\x5C\x8E\xA6.txt", "\xE8\xA1\xA8\xE7\xA4\xBA.txt"},
        {"Shift_JIS", "\x97\x5C\x92\xE8\x95\x5C.txt", "\xE4\xBA\x88\xE5\xAE\x9A\xE8\xA1\xA8.txt"},
        {"Shift_JIS", "\x8E\x91\x97\xBF/\x83\x5C\x83\x74\x83\x67.txt",
         "\xE8\xB3\x87\xE6\x96\x99/\n\xE8\xB3\x87\xE6\x96\x99/\xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88.txt"},
        {"CP437", "M\x81ller.txt", "M\xC3\xBCller.txt"},
        {"CP437", "caf\x82/ni\xA4o.txt", "caf\xC3\xA9/\ncaf\xC3\xA9/ni\xC3\xB1o.txt"},
        // Windows-1252 is read as CP437: other letters, but the same one file in the same place.
        {"CP1252", "caf\xE9.txt", "caf\xCE\x98.txt"},
        {"CP1252", "M\xFCller.txt", "M\xE2\x81\xBFller.txt"},
    };
    return names;
}

std::vector<std::string> treeOf(const std::string& root) {
    std::vector<std::string> paths;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::string relative = it->path().lexically_relative(root).generic_string();
        if (it->is_directory() && !it->is_symlink()) relative += "/";
        paths.push_back(relative);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string windowsPath(const std::string& hostPath) { return sys::toWindowsPath(hostPath); }

void Caller::reset(const std::string& hostArchive) {
    common::resetunzipcmd(records.command, records.strings, records.status);
    records.strings.set(zipio::UnzipField::ArchivePath, windowsPath(hostArchive));
}

zipio::UnzipResult Caller::open(const std::string& hostArchive) {
    reset(hostArchive);
    records.item.preset();
    records.command.setFunction(zipio::UnzipFunction::Open);
    return library.call(records);
}

zipio::UnzipResult Caller::next() {
    records.command.setFunction(zipio::UnzipFunction::NextEntry);
    return library.call(records);
}

zipio::UnzipResult Caller::entry(const std::string& hostArchive, int index) {
    reset(hostArchive);
    records.command.setFunction(zipio::UnzipFunction::Entry);
    records.command.setEntryIndex(index);
    return library.call(records);
}

zipio::UnzipResult Caller::extract(const std::string& hostArchive, const std::vector<std::string>& names,
                                   const std::string& hostDestination, const std::string& password,
                                   bool flagPassword) {
    reset(hostArchive);
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "\"" : " \"") + name + "\"";
    records.strings.set(zipio::UnzipField::ItemList, list);
    records.strings.set(zipio::UnzipField::Destination, windowsPath(hostDestination));
    records.command.setInt32At(36, -1);
    records.command.setInt32At(48, -1);
    records.command.setInt32At(88, 0);
    records.command.setEntryIndex(-1);
    records.command.setEncrypt(flagPassword && !password.empty());
    if (!password.empty()) records.strings.set(zipio::UnzipField::Password, password);
    records.command.setFunction(zipio::UnzipFunction::Extract);
    return library.call(records);
}

std::vector<std::string> Caller::names(const std::string& hostArchive) {
    std::vector<std::string> names;
    if (open(hostArchive) != zipio::UnzipResult::Ok) return names;
    const std::int32_t count = records.command.entryCount();
    for (std::int32_t i = 0; i < count && next() == zipio::UnzipResult::Ok; ++i)
        names.push_back(records.item.name());
    return names;
}

} // namespace zip_test
