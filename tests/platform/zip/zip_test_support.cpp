/*
 * Builds ZIP archives for the unzip tests by three routes: through libzip, byte by byte into a
 * string, and through a Python script that stores names in old code pages. The tree helpers reduce
 * a table cell's names and a folder on disk to sorted lists in one notation, so that the two can
 * be compared directly. Caller keeps a single set of records across its requests: open() fills
 * them and next() goes on from what it left there, while entry() and extract() set up their own
 * request.
 */
#include "tests/platform/zip/zip_test_support.h"

#include "common/unzip_calls.h"
#include "platform/system/drives.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

namespace fs = std::filesystem;

namespace zip_test {

// The gtest ASSERT macros return from this function only, so a caller goes on after a failure here
// unless it checks for one itself.
void writeArchive(const std::string& hostPath, const std::vector<Entry>& entries) {
    int error = 0;
    zip_t* archive = zip_open(hostPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const Entry& e : entries) {
        zip_int64_t index;
        // A name ending in "/" becomes a folder entry, for which data and method are ignored;
        // encryption is still applied if set.
        if (!e.name.empty() && e.name.back() == '/') {
            index = zip_dir_add(archive, e.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // libzip reads this buffer only when the archive is closed, and the last argument 0
            // leaves its ownership with the entry, so `entries` must stay alive and unchanged
            // until zip_close.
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
    // This is where libzip compresses, encrypts and writes the file; before it nothing of the
    // archive is on disk. A failed close leaves the handle valid, which lets the message be read
    // from it.
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

namespace {

// Low byte first, as ZIP stores its numbers; bits above the 16th are dropped.
void put16(std::string& out, std::uint32_t v) {
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}
// The low half goes first, so 0x04034b50 comes out as the bytes 50 4B 03 04, which read "PK" and
// then 3 and 4.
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
    // A DOS date packs the years since 1980, the month and the day as year << 9 | month << 5 |
    // day, so 0x21 is 1 January 1980.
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
    // The negative window size asks zlib for a bare deflate stream, without its header and
    // checksum, which is the form a ZIP entry holds.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // With at least deflateBound bytes of room, the single Z_FINISH call below can complete the
    // stream, so no loop is needed.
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
        // A given body is stored untouched; the CRC and size below still come from `data`, so the
        // two can be made to disagree.
        const std::string body = e.body ? *e.body : e.method == Method::Deflate ? rawDeflate(e.data) : e.data;
        // The offset is taken before anything is appended for this entry, which makes it the
        // position of the entry's local header.
        Written w{static_cast<std::uint32_t>(out.size()),
                  e.crc.value_or(static_cast<std::uint32_t>(crc32(
                      0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size())))),
                  static_cast<std::uint32_t>(body.size()),
                  e.declaredSize.value_or(static_cast<std::uint32_t>(e.data.size()))};
        const std::uint16_t method = e.method == Method::Deflate ? 8 : 0;
        if (e.sharesHeaderOf >= 0) {
            // Takes over the earlier entry's offset, CRC and sizes, so this entry's own crc and
            // declaredSize have no effect. Its name and method still go into the directory. The
            // index must be lower than the current entry's, as only those are in `written`.
            w = written[static_cast<std::size_t>(e.sharesHeaderOf)];
        } else {
            put32(out, 0x04034b50);
            putCommonFields(out, method, w.crc, w.compressed, w.size, e.name.size());
            out += e.name;
            out += body;
        }
        // Shared entries are recorded too, which keeps the indexes of `written` equal to those of
        // `entries` and lets an entry share with one that itself shares.
        written.push_back(w);
        put32(directory, 0x02014b50);
        put16(directory, 0x0300 | 20); // made on Unix
        putCommonFields(directory, method, w.crc, w.compressed, w.size, e.name.size());
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        // With Unix as the maker, the upper 16 bits of the external attributes hold the file mode:
        // 0100644 is 0x81A4, stored as 0x81A40000.
        put32(directory, e.unixMode << 16);
        put32(directory, w.offset);
        directory += e.name;
    }
    // Taken before the directory is appended, because the end record must say where the directory
    // starts.
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    // The count is written twice: the entries on this disk and the entries in all, equal in an
    // archive of one part.
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put32(out, static_cast<std::uint32_t>(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

namespace {

// Starts at the highest byte and shifts down to the lowest, so the bytes 34 12 read as 0x1234.
// at() throws when the field reaches past the end.
std::uint32_t get(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return value;
}

// The counterpart of get(): overwrites `width` bytes and never changes the length, so offsets held
// elsewhere in the archive stay right.
void put(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes.at(at + static_cast<std::size_t>(i)) = static_cast<char>(value >> (8 * i));
}

// Vendor version 2 in the AES extra field among `length` bytes of extra fields at `at`.
void markAe2(std::string& bytes, std::size_t at, std::size_t length) {
    // Each extra field is a 2-byte id, a 2-byte size and that many bytes of content; the AES
    // field's content begins with the vendor version, hence p + 4.
    for (std::size_t p = at; p + 4 <= at + length;) {
        const std::uint32_t id = get(bytes, p, 2), size = get(bytes, p + 2, 2);
        if (id == 0x9901) put(bytes, p + 4, 2, 2);
        p += 4 + size;
    }
}

} // namespace

std::string asAe2(std::string archive) {
    // Searched from the back, since the end record is the last structure. It holds the entry count
    // at 10 and the directory's offset at 16.
    const std::size_t end = archive.rfind(std::string("PK\x05\x06", 4));
    std::size_t central = get(archive, end + 16, 4);
    for (std::uint32_t n = get(archive, end + 10, 2); n > 0; --n) {
        const std::size_t nameLength = get(archive, central + 28, 2), extra = get(archive, central + 30, 2),
                          comment = get(archive, central + 32, 2), local = get(archive, central + 42, 4);
        if (get(archive, central + 10, 2) == 99) { // the AES method
            put(archive, central + 16, 0, 4);
            markAe2(archive, central + 46 + nameLength, extra);
            put(archive, local + 14, 0, 4);
            // The local header has its own name and extra lengths at 26 and 28, which need not
            // equal the directory's, so they are read afresh.
            markAe2(archive, local + 30 + get(archive, local + 26, 2), get(archive, local + 28, 2));
        }
        // A directory record is 46 fixed bytes followed by the name, the extra fields and the
        // comment.
        central += 46 + nameLength + extra + comment;
    }
    return archive;
}

// Built on the first call and the same object ever after; writeNameArchives compares addresses of
// its elements between calls.
const std::vector<NameArchive>& nameArchives() {
    static const std::vector<NameArchive> cells = {
        {"CP437 German", "cp437", {"Grüße.txt", "Größe.txt", "Übersicht/", "Übersicht/Müller.txt"}},
        {"CP437 French", "cp437", {"réécrire.doc", "café/", "café/été.txt", "Noël à la plage.txt"}},
        {"CP437 Nordic", "cp437", {"Ångström.txt", "Malmö/Åre.txt", "Jäätelö.txt"}},
        {"CP437 one name", "cp437", {"Grüße.txt"}},
        {"CP850", "cp850", {"Smørrebrød.txt", "São Paulo/", "São Paulo/Ação.txt"}},
        {"CP1252", "cp1252", {"Café Größe.txt", "naïve/Résumé.txt", "Tom’s notes.txt"}},
        {"CP866", "cp866", {"Отчёт.txt", "Документы/", "Документы/Письмо.txt"}},
        // 0x5C second bytes: hyou (0x95 0x5C) and so (0x83 0x5C).
        {"Shift_JIS kanji", "cp932", {"表示.txt", "予定表.txt", "資料/ソフト.txt"}},
        {"Shift_JIS katakana", "cp932", {"テスト.txt"}},
        {"Shift_JIS folder of katakana", "cp932", {"テスト/", "テスト/表示.txt"}},
        {"Shift_JIS half-width katakana", "cp932", {"ﾃｽﾄ.txt", "ﾃﾞｰﾀ/ｶﾀｶﾅ.txt", "資料.txt"}},
        // Half-width katakana alone, every name of an even count of bytes, so that the Chinese
        // pages read each pair as a common character: the marks in their places tell them apart.
        {"Shift_JIS half-width katakana alone", "cp932", {"ﾃﾞｰﾀ.txt", "ﾌｧｲﾙ/", "ﾌｧｲﾙ/ﾒﾓ.txt"}},
        {"Shift_JIS half-width katakana one name", "cp932", {"ｹﾞｰﾑ.txt"}},
        {"Shift_JIS half-width katakana without marks", "cp932", {"ｶﾀｶﾅ.txt"}, false},
        // 0x5C second bytes: fan (0xB5 0x5C in GBK), xu, gong, gai (0xB3 0x5C, 0xA5 0x5C, 0xBB 0x5C in Big5).
        {"GBK", "gbk", {"礬石.txt", "中文/", "中文/说明.txt", "人民.txt"}},
        {"GBK one name", "gbk", {"礬石.txt"}, false},
        {"Big5", "cp950", {"許功蓋.txt", "中文/", "中文/說明.txt"}},
        {"UTF-8 without the flag", "utf-8", {"表示.txt", "Grüße/", "Grüße/Größe.txt"}},
    };
    return cells;
}

// "CP437 German" becomes "CP437_German.zip". Labels must still differ once their other characters
// are underscores, or two cells would share one file.
std::string NameArchive::file() const {
    std::string name;
    for (const char c : label) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name + ".zip";
}

bool writeNameArchives(const std::string& folder) {
    // The folder and names go into the JSON unescaped, so neither may hold a double quote or a
    // backslash; the folder also stands between single quotes in the shell command, and must be
    // absolute because that command changes to the root.
    const std::string spec = folder + "/names.json", script = folder + "/names.py";
    {
        // The inner block closes the stream, so the whole JSON is on disk before Python reads it.
        std::ofstream out(spec, std::ios::binary);
        out << "[";
        for (const NameArchive& cell : nameArchives()) {
            out << (&cell == &nameArchives().front() ? "" : ",") << "{\"path\":\"" << folder << "/"
                << cell.file() << "\",\"codec\":\"" << cell.codec << "\",\"names\":[";
            for (const std::string& name : cell.names)
                out << (&name == &cell.names.front() ? "" : ",") << '"' << name << '"';
            out << "]}";
        }
        out << "]";
    }
    // The override hands zipfile the encoded bytes and clears flag 0x800, which it would otherwise
    // set for names outside ASCII. The temporary stream closes at the end of this statement,
    // before the script runs.
    std::ofstream(script, std::ios::binary)
        << "import json, sys, zipfile\n"
           "class Stored(zipfile.ZipInfo):\n"
           "    def _encodeFilenameFlags(self):\n"
           "        return self.stored, self.flag_bits & ~0x800\n"
           "for cell in json.load(open(sys.argv[1], encoding='utf-8')):\n"
           "    with zipfile.ZipFile(cell['path'], 'w', zipfile.ZIP_DEFLATED) as z:\n"
           "        for name in cell['names'] + ['../up.txt']:\n"
           "            stored = name.encode(cell['codec'])\n"
           "            info = Stored(stored.decode('latin-1'))\n"
           "            info.stored = stored\n"
           "            info.compress_type = zipfile.ZIP_DEFLATED\n"
           "            folder = name.endswith('/')\n"
           "            info.external_attr = (0o40755 << 16 | 0x10) if folder else 0o100644 << 16\n"
           "            z.writestr(info, b'' if folder else ('words of ' + name).encode('utf-8'))\n";
    // From the root: the test's current folder may be gone.
    const bool made = std::system(("cd / && python3 '" + script + "' '" + spec + "'").c_str()) == 0;
    fs::remove(script);
    fs::remove(spec);
    return made;
}

// "../up.txt" is missing here on purpose: the script adds it to each archive, and an extraction
// that lets it land inside the tree fails the comparison.
std::vector<std::string> expectedTree(const NameArchive& cell) {
    std::vector<std::string> tree;
    // Adds each folder on the way to a name, even one without an entry of its own: "Malmö/Åre.txt"
    // yields "Malmö/".
    for (const std::string& name : cell.names)
        for (std::size_t slash = name.find('/'); slash != std::string::npos;
             slash = name.find('/', slash + 1))
            tree.push_back(name.substr(0, slash + 1));
    for (const std::string& name : cell.names)
        if (name.back() != '/') tree.push_back(name);
    std::sort(tree.begin(), tree.end());
    // A folder with its own entry and files below it is added several times; unique() drops only
    // neighbours, so the sort must come first.
    tree.erase(std::unique(tree.begin(), tree.end()), tree.end());
    return tree;
}

std::vector<std::string> shapeOf(const std::vector<std::string>& tree) {
    std::vector<std::string> shape;
    for (const std::string& path : tree) {
        // A folder's closing slash is not a level: "a/b/" and "a/b.txt" both have depth 1.
        const auto depth = std::count(path.begin(), path.end(), '/') - (path.back() == '/');
        shape.push_back(std::to_string(depth) + (path.back() == '/' ? " folder" : " file"));
    }
    // Sorted again, because the order of the paths came from the names, which may have been read
    // in another code page.
    std::sort(shape.begin(), shape.end());
    return shape;
}

void expectTreeOf(const NameArchive& cell, const std::vector<std::string>& tree) {
    if (cell.toldApart) {
        EXPECT_EQ(tree, expectedTree(cell));
    } else {
        EXPECT_EQ(shapeOf(tree), shapeOf(expectedTree(cell)));
    }
}

std::vector<std::string> treeOf(const std::string& root) {
    std::vector<std::string> paths;
    std::error_code ec;
    // A root that can't be opened gives an empty list, and an error on the way ends the walk with
    // the paths found so far.
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::string relative = it->path().lexically_relative(root).generic_string();
        // is_directory() looks through links, so the second test is what keeps a link to a folder
        // listed without a slash.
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
    // reset() does not touch the item record, so it is preset here.
    records.item.preset();
    records.command.setFunction(zipio::UnzipFunction::Open);
    return library.call(records);
}

// There is no reset here: the request continues from the records as open() or the previous next()
// left them.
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
    // The names a and b c become "a" "b c", with one space between; no names give an empty list.
    for (const std::string& name : names) list += (list.empty() ? "\"" : " \"") + name + "\"";
    records.strings.set(zipio::UnzipField::ItemList, list);
    records.strings.set(zipio::UnzipField::Destination, windowsPath(hostDestination));
    records.command.setInt32At(36, -1);
    records.command.setInt32At(48, -1);
    records.command.setInt32At(88, 0);
    records.command.setEntryIndex(-1);
    // With flagPassword false the password is still put into its field below, but the flag stays
    // off.
    records.command.setEncrypt(flagPassword && !password.empty());
    if (!password.empty()) records.strings.set(zipio::UnzipField::Password, password);
    records.command.setFunction(zipio::UnzipFunction::Extract);
    return library.call(records);
}

std::vector<std::string> Caller::names(const std::string& hostArchive) {
    std::vector<std::string> names;
    if (open(hostArchive) != zipio::UnzipResult::Ok) return names;
    // Read once before the loop, since next() works on the same records.
    const std::int32_t count = records.command.entryCount();
    // A next() that fails ends the listing early, so a short result can mean a failure as well as
    // a small archive.
    for (std::int32_t i = 0; i < count && next() == zipio::UnzipResult::Ok; ++i)
        names.push_back(records.item.name());
    return names;
}

} // namespace zip_test
