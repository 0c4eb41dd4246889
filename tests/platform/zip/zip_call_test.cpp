// The zip side: the records and their reset, adds and deletions over archives made in the test,
// encryption that Debian's unzip reads, one write per job, and a disk that fills while the new
// archive is written.
#include "tests/platform/zip/zip_test_support.h"

#include "platform/zip/archive_file_source.h"
#include "platform/zip/zip_library.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

using namespace zip_test;
using zipio::ZipCommandRecord;
using zipio::ZipField;
using zipio::ZipResult;
using zipio::ZipStrings;
namespace fs = std::filesystem;

namespace {

struct Stored {
    std::string data;
    bool encrypted = false;
    std::uint16_t method = 0;
};

// Every entry of an archive: its data (read with `password` when encrypted) and how it is stored.
std::map<std::string, Stored> contents(const std::string& hostArchive, const std::string& password = {}) {
    std::map<std::string, Stored> out;
    int error = 0;
    zip_t* archive = zip_open(hostArchive.c_str(), ZIP_RDONLY, &error);
    if (!archive) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st);
        Stored s;
        s.encrypted = st.encryption_method != ZIP_EM_NONE;
        s.method = st.comp_method;
        zip_file_t* f = s.encrypted ? zip_fopen_index_encrypted(archive, static_cast<zip_uint64_t>(i), 0,
                                                                password.c_str())
                                    : zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (f) {
            s.data.resize(st.size);
            if (zip_fread(f, s.data.data(), st.size) != static_cast<zip_int64_t>(st.size))
                s.data = "<damaged>";
            zip_fclose(f);
        }
        out[st.name] = s;
    }
    zip_discard(archive);
    return out;
}

bool haveUnzip() { return std::system("command -v unzip >/dev/null 2>&1") == 0; }

class ZipCall : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        fs::create_directories(driveC + "/docs/sub");
        writeFile(driveC + "/docs/a.txt", "alpha alpha alpha alpha");
        writeFile(driveC + "/docs/b.txt", "bravo");
        writeFile(driveC + "/docs/sub/c.txt", "charlie");
        archive = driveC + "/out.zip";
    }

    // One call as the programs make it: reset, the fields, the whole lists beside.
    ZipResult call(zipio::ZipFunction function, const std::vector<std::string>& items, bool noPaths = true,
                   const std::string& password = {}) {
        zipio::resetzipcmd(records.command, records.strings, records.status);
        const zipio::ZipCallLists whole{windowsPath(archive), items};
        records.strings.set(ZipField::ArchivePath, whole.archivePath);
        records.command.setFunction(function);
        records.command.setNoPaths(noPaths);
        records.command.setEncrypt(!password.empty());
        records.strings.set(ZipField::Password, password);
        return library.call(records, &whole);
    }

    std::string archive;
    zipio::ZipRecords records;
    zipio::ZipLibrary library;
};

TEST(ZipRecords, ResetWritesTheDefaultsAndBlanksTheStrings) {
    ZipCommandRecord command;
    for (std::size_t at = 0; at < ZipCommandRecord::byteSize; at += 4) command.setInt32At(at, 0x5A5A5A5A);
    ZipStrings strings;
    strings.set(ZipField::Password, "secret");
    strings.set(ZipField::ItemList, "x y z");
    zipio::ZipStatus status;
    status.setField(2, 7);
    zipio::resetzipcmd(command, strings, status);

    for (std::size_t at = 0; at < ZipCommandRecord::byteSize; at += 4) {
        const std::int32_t expected = at == 0 ? 188 : at == 4 ? 6 : at == 40 ? 5 : at == 156 ? 12 << 16 : 0;
        EXPECT_EQ(command.int32At(at), expected) << "offset " << at;
    }
    EXPECT_EQ(command.int16At(158), 12);
    EXPECT_EQ(status.field(2), 0);
    EXPECT_EQ(ZipStrings::byteSize, 13141u);
    EXPECT_EQ(ZipStrings::offsetOf(ZipField::Password), 12815u);
    EXPECT_EQ(strings.raw(ZipField::StatusTitle), "DynaZIP ZIP Status" + std::string(260 - 18, ' '));
    EXPECT_EQ(strings.raw(ZipField::Password), std::string(66, ' '));
    EXPECT_EQ(strings.raw(ZipField::ItemList), std::string(5120, ' '));
}

TEST(ZipRecords, StoredNamesNeverKeepADriveARootOrDotDot) {
    const struct {
        const char* path;
        bool keep;
        const char* name;
    } cases[] = {
        {"C:\\docs\\a.txt", false, "a.txt"},
        {"C:\\docs\\a.txt", true, "docs/a.txt"},
        {"C:\\docs\\..\\..\\x\\a.txt", true, "x/a.txt"},
        {"C:\\a\\.\\b\\c.txt", true, "a/b/c.txt"},
        {"C:\\Annual Report.doc", false, "Annual Report.doc"},
        {"C:\\", true, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(zipio::storedName(c.path, c.keep), c.name) << c.path;
}

TEST_F(ZipCall, AddCreatesAMissingArchiveWithBareNamesOrKeptFolders) {
    ASSERT_EQ(call(zipio::ZipFunction::Add, {"C:\\docs\\a.txt", "C:\\docs\\sub\\c.txt"}), ZipResult::Ok);
    auto got = contents(archive);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got["a.txt"].data, "alpha alpha alpha alpha");
    EXPECT_EQ(got["a.txt"].method, ZIP_CM_DEFLATE);
    EXPECT_EQ(got["c.txt"].data, "charlie");

    ASSERT_EQ(call(zipio::ZipFunction::Add, {"C:\\docs\\b.txt"}, false), ZipResult::Ok);
    got = contents(archive);
    EXPECT_EQ(got.size(), 3u);
    EXPECT_EQ(got["docs/b.txt"].data, "bravo");
    if (haveUnzip()) {
        EXPECT_EQ(std::system(("unzip -tqq '" + archive + "'").c_str()), 0);
    }
}

TEST_F(ZipCall, DeletesEntriesByTheirStoredNames) {
    writeArchive(archive, {{"a.txt", "1"}, {"b.txt", "2"}, {"Keep.TXT", "3"}});
    // The field holds the names as the programs write them; the call reads them from there.
    zipio::resetzipcmd(records.command, records.strings, records.status);
    records.strings.set(ZipField::ArchivePath, windowsPath(archive));
    records.strings.set(ZipField::ItemList, "\"a.txt\" \"b.txt\" ");
    records.command.setFunction(zipio::ZipFunction::Delete);
    ASSERT_EQ(library.call(records), ZipResult::Ok);
    const auto got = contents(archive);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got.begin()->first, "Keep.TXT");

    // A name that is not there deletes nothing at all.
    EXPECT_EQ(call(zipio::ZipFunction::Delete, {"Keep.TXT", "gone.txt"}), ZipResult::NoSuchEntry);
    EXPECT_EQ(contents(archive).size(), 1u);
    // Deleting the last entry leaves an archive without entries, not no file.
    ASSERT_EQ(call(zipio::ZipFunction::Delete, {"Keep.TXT"}), ZipResult::Ok);
    ASSERT_TRUE(fs::exists(archive));
    EXPECT_EQ(fs::file_size(archive), 22u);
}

TEST_F(ZipCall, PasswordsEncryptOnlyTheAddsThatCarryOne) {
    const struct {
        zipio::ZipEncryption scheme;
        const char* label;
    } schemes[] = {{zipio::ZipEncryption::Traditional, "traditional"}, {zipio::ZipEncryption::Aes256, "AES"}};
    for (const auto& scheme : schemes) {
        fs::remove(archive);
        library.settings().encryption = scheme.scheme;
        ASSERT_EQ(call(zipio::ZipFunction::Add, {"C:\\docs\\a.txt"}, true, "s3cret pw"), ZipResult::Ok);
        // The next add without a password stores its file in the clear.
        ASSERT_EQ(call(zipio::ZipFunction::Add, {"C:\\docs\\b.txt"}), ZipResult::Ok);
        ASSERT_EQ(call(zipio::ZipFunction::Add, {"C:\\docs\\sub\\c.txt"}, true, "s3cret pw"), ZipResult::Ok);
        auto got = contents(archive, "s3cret pw");
        EXPECT_TRUE(got["a.txt"].encrypted) << scheme.label;
        EXPECT_FALSE(got["b.txt"].encrypted) << scheme.label;
        EXPECT_TRUE(got["c.txt"].encrypted) << scheme.label;
        EXPECT_EQ(got["a.txt"].data, "alpha alpha alpha alpha") << scheme.label;

        // Debian's unzip reads the traditional scheme (its build has no AES).
        if (haveUnzip() && scheme.scheme == zipio::ZipEncryption::Traditional) {
            const std::string out = scratch + "/unzipped";
            fs::create_directories(out);
            EXPECT_EQ(std::system(("unzip -qq -P 's3cret pw' '" + archive + "' -d '" + out + "'").c_str()),
                      0);
            EXPECT_EQ(readFile(out + "/a.txt"), "alpha alpha alpha alpha");
            EXPECT_EQ(readFile(out + "/c.txt"), "charlie");
        }
    }
}

TEST_F(ZipCall, AJobWritesTheArchiveOnceWhenItEnds) {
    library.beginJob();
    for (const char* path : {"C:\\docs\\a.txt", "C:\\docs\\b.txt", "C:\\docs\\sub\\c.txt"})
        ASSERT_EQ(call(zipio::ZipFunction::Add, {path}), ZipResult::Ok);
    EXPECT_FALSE(fs::exists(archive));
    ASSERT_EQ(library.endJob(), ZipResult::Ok);
    EXPECT_EQ(contents(archive).size(), 3u);

    // Inside a job a deletion and an add change the same open archive.
    struct stat before {};
    ::stat(archive.c_str(), &before);
    library.beginJob();
    ASSERT_EQ(call(zipio::ZipFunction::Delete, {"a.txt"}), ZipResult::Ok);
    ASSERT_EQ(call(zipio::ZipFunction::Add, {"C:\\docs\\a.txt"}, false), ZipResult::Ok);
    struct stat during {};
    ::stat(archive.c_str(), &during);
    EXPECT_EQ(during.st_ino, before.st_ino);
    ASSERT_EQ(library.endJob(), ZipResult::Ok);
    const auto got = contents(archive);
    EXPECT_EQ(got.size(), 3u);
    EXPECT_EQ(got.count("docs/a.txt"), 1u);
}

TEST_F(ZipCall, ANewArchiveNeverTakesTheNameOfAFileThatIsThere) {
    // Taken before the job's first add: refused at once.
    writeFile(archive, "someone's file");
    library.beginNewArchiveJob();
    EXPECT_EQ(call(zipio::ZipFunction::Add, {"C:\\docs\\a.txt"}), ZipResult::ArchiveExists);
    EXPECT_EQ(library.endJob(), ZipResult::Ok);
    EXPECT_EQ(readFile(archive), "someone's file");

    // Taken while the job runs: the write leaves the file and nothing beside it.
    fs::remove(archive);
    library.beginNewArchiveJob();
    ASSERT_EQ(call(zipio::ZipFunction::Add, {"C:\\docs\\a.txt"}), ZipResult::Ok);
    writeFile(archive, "appeared meanwhile");
    EXPECT_EQ(library.endJob(), ZipResult::ArchiveExists);
    EXPECT_EQ(readFile(archive), "appeared meanwhile");
    for (const auto& entry : fs::directory_iterator(driveC))
        EXPECT_NE(entry.path().filename().string().rfind(".zip-", 0), 0u) << entry.path();

    // A discarded job writes nothing; the next ordinary job replaces as before.
    fs::remove(archive);
    library.beginNewArchiveJob();
    ASSERT_EQ(call(zipio::ZipFunction::Add, {"C:\\docs\\a.txt"}), ZipResult::Ok);
    library.discardJob();
    EXPECT_FALSE(fs::exists(archive));
    ASSERT_EQ(call(zipio::ZipFunction::Add, {"C:\\docs\\b.txt"}), ZipResult::Ok);
    EXPECT_EQ(contents(archive).size(), 1u);
}

TEST_F(ZipCall, FailuresLeaveTheOldArchiveAsItWasAndNothingBesideIt) {
    writeArchive(archive, {{"old.txt", std::string(5000, 'o')}});
    const std::string old = readFile(archive);
    const auto besideArchive = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(driveC)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto filesBefore = besideArchive();

    // The disk fills part of the way through the new archive.
    library.settings().writeFault = [](std::uint64_t written, std::size_t size) {
        return written + size > 100 ? ENOSPC : 0;
    };
    EXPECT_EQ(call(zipio::ZipFunction::Add, {"C:\\docs\\a.txt"}), ZipResult::DiskFull);
    EXPECT_EQ(readFile(archive), old);
    EXPECT_EQ(besideArchive(), filesBefore);
    // A folder that may not be written is told apart from a full disk.
    library.settings().writeFault = [](std::uint64_t, std::size_t) { return EROFS; };
    EXPECT_EQ(call(zipio::ZipFunction::Add, {"C:\\docs\\a.txt"}), ZipResult::ReadOnly);
    EXPECT_EQ(readFile(archive), old);
    library.settings().writeFault = {};

    // A file that cannot be read, a name missing from the archive, a file that is no archive.
    EXPECT_EQ(call(zipio::ZipFunction::Add, {"C:\\docs\\a.txt", "C:\\docs\\missing.txt"}),
              ZipResult::FileUnreadable);
    EXPECT_EQ(call(zipio::ZipFunction::Add, {"C:\\docs\\sub"}), ZipResult::FileUnreadable);
    EXPECT_EQ(call(zipio::ZipFunction::Delete, {"nothere.txt"}), ZipResult::NoSuchEntry);
    EXPECT_EQ(readFile(archive), old);
    writeFile(driveC + "/out.zip", "this is no archive");
    EXPECT_EQ(call(zipio::ZipFunction::Add, {"C:\\docs\\a.txt"}), ZipResult::ArchiveUnreadable);
    EXPECT_EQ(readFile(archive), "this is no archive");
    for (const ZipResult r : {ZipResult::WriteFailed, ZipResult::DiskFull, ZipResult::ReadOnly})
        EXPECT_FALSE(zipio::zipErrorTexts()[static_cast<int>(r)].empty());
    EXPECT_EQ(zipio::zipErrorTexts()[static_cast<int>(ZipResult::ReadOnly)].find("full"),
              std::string_view::npos);
}

TEST_F(ZipCall, EntriesLeftAsTheyWereComeThroughARewriteByteForByte) {
    // Sizes around the reads of the old archive: none, a little, past 64 KB, past 1 MB.
    std::vector<Entry> entries;
    std::uint32_t seed = 12345;
    for (const std::size_t size : {std::size_t(0), std::size_t(100), std::size_t(70000), std::size_t(1500000),
                                   std::size_t(3 << 20) + 1}) {
        std::string data(size, '\0');
        for (char& c : data) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
        entries.push_back({"e" + std::to_string(size), data, size % 2 ? Method::Store : Method::Deflate});
    }
    writeArchive(archive, entries);
    ASSERT_EQ(call(zipio::ZipFunction::Add, {"C:\\docs\\b.txt"}), ZipResult::Ok);
    auto got = contents(archive);
    EXPECT_EQ(got["b.txt"].data, "bravo");
    for (const Entry& e : entries) EXPECT_TRUE(got[e.name].data == e.data) << e.name;
    if (haveUnzip()) {
        EXPECT_EQ(std::system(("unzip -tqq '" + archive + "'").c_str()), 0);
    }
}

// The deflate speed bits (1 and 2 of the general purpose flags) of each entry's central record:
// 0 normal (levels 3 to 8), 2 maximum (9), 4 fast, 6 super fast.
std::map<std::string, int> deflateSpeedBits(const std::string& bytes) {
    std::map<std::string, int> out;
    const auto u16 = [&](std::size_t at) {
        return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
    };
    for (std::size_t at = bytes.find("PK\1\2"); at != std::string::npos && at + 46 <= bytes.size();
         at = bytes.find("PK\1\2", at + 4))
        out[bytes.substr(at + 46, static_cast<std::size_t>(u16(at + 28)))] = u16(at + 8) & 6;
    return out;
}

TEST_F(ZipCall, NewAndReplacedFilesAreDeflatedAtTheNormalLevel) {
    std::string text;
    for (int i = 0; text.size() < 200000; ++i)
        text += "line " + std::to_string(i * 7919 % 1000) + " of the file\n";
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) writeFile(driveC + "/docs/" + name, text);
    // An entry deflated at the maximum level before, one stored before, one new.
    writeArchive(archive, {{"a.txt", "old a"}, {"b.txt", "old b", Method::Store}});
    ASSERT_EQ(deflateSpeedBits(readFile(archive))["a.txt"], 2);

    ASSERT_EQ(call(zipio::ZipFunction::Add, {"C:\\docs\\a.txt", "C:\\docs\\b.txt", "C:\\docs\\c.txt"}),
              ZipResult::Ok);
    const auto bits = deflateSpeedBits(readFile(archive));
    auto got = contents(archive);
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        EXPECT_EQ(got[name].method, ZIP_CM_DEFLATE) << name;
        EXPECT_EQ(got[name].data, text) << name;
        EXPECT_EQ(bits.at(name), 0) << name;
    }
}

TEST_F(ZipCall, AnEmptyItemListChangesNothing) {
    EXPECT_EQ(call(zipio::ZipFunction::Add, {""}), ZipResult::Ok);
    EXPECT_FALSE(fs::exists(archive));
    EXPECT_EQ(call(zipio::ZipFunction::Add, {}), ZipResult::Ok);
    EXPECT_FALSE(fs::exists(archive));
}

} // namespace

namespace {

// The archive with `stub` put in front and its offsets adjusted to it, as a self-extractor is made.
std::string withProgramInFront(std::string zip, const std::string& stub) {
    const auto add = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(zip[at + std::size_t(i)]);
        v += static_cast<std::uint32_t>(stub.size());
        for (int i = 0; i < 4; ++i) zip[at + std::size_t(i)] = char(v >> (8 * i) & 0xFF);
    };
    for (std::size_t at = zip.find("PK\x01\x02"); at != std::string::npos;
         at = zip.find("PK\x01\x02", at + 4))
        add(at + 42);
    add(zip.rfind("PK\x05\x06") + 16);
    return stub + zip;
}

} // namespace

// A self-extracting archive keeps the program in front of it through every change: an add, a
// deletion, and the deletion of its last entry.
TEST_F(ZipCall, ASelfExtractorKeepsItsProgramThroughEveryChange) {
    writeArchive(archive, {{"a.txt", "1"}, {"b.txt", "two"}});
    std::string stub = "MZ";
    for (int i = 0; stub.size() < 4000; ++i) stub += char('A' + i % 26);
    writeFile(archive, withProgramInFront(readFile(archive), stub));
    ASSERT_EQ(contents(archive).size(), 2u) << "it opens as it is";

    ASSERT_EQ(call(zipio::ZipFunction::Add, {"C:\\docs\\sub\\c.txt"}), ZipResult::Ok);
    EXPECT_EQ(readFile(archive).substr(0, stub.size()), stub);
    EXPECT_EQ(contents(archive)["c.txt"].data, "charlie");
    EXPECT_EQ(contents(archive)["b.txt"].data, "two");

    ASSERT_EQ(call(zipio::ZipFunction::Delete, {"a.txt"}), ZipResult::Ok);
    EXPECT_EQ(readFile(archive).substr(0, stub.size()), stub);
    EXPECT_EQ(contents(archive).size(), 2u);
    EXPECT_EQ(contents(archive)["b.txt"].data, "two");
    if (haveUnzip()) {
        EXPECT_EQ(std::system(("unzip -tqq '" + archive + "' >/dev/null 2>&1").c_str()), 0)
            << "another tool reads it too";
    }

    ASSERT_EQ(call(zipio::ZipFunction::Delete, {"b.txt", "c.txt"}), ZipResult::Ok);
    EXPECT_EQ(readFile(archive).substr(0, stub.size()), stub);
    EXPECT_EQ(fs::file_size(archive), stub.size() + 22);
    int error = 0;
    zip_t* empty = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(zip_get_num_entries(empty, 0), 0);
    zip_discard(empty);
}

// What a write killed midway left beside an archive goes at the next open, when its run is gone;
// another run's that is alive, this run's own, and other files stay.
TEST_F(ZipCall, LeftoversOfAKilledWriteGoWhenTheirRunIsGone) {
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    int status = 0;
    waitpid(gone, &status, 0);
    const std::string folder = driveC + "/docs";
    const auto leftover = [&](pid_t pid) {
        return folder + "/.zip-" + std::to_string(pid) + "-0123456789abcdef:new";
    };
    writeFile(leftover(gone), std::string(1000, 'x'));
    writeFile(leftover(getpid()), "mine, being written");
    writeFile(leftover(getppid()), "a live run's");
    writeFile(folder + "/.zip-" + std::to_string(gone) + "-notours:new", "not of this program's form");
    EXPECT_EQ(zipio::removeStaleNewArchives(folder), 1);
    EXPECT_FALSE(fs::exists(leftover(gone)));
    EXPECT_TRUE(fs::exists(leftover(getpid())));
    EXPECT_TRUE(fs::exists(leftover(getppid())));
    EXPECT_TRUE(fs::exists(folder + "/.zip-" + std::to_string(gone) + "-notours:new"));
    EXPECT_EQ(readFile(folder + "/a.txt"), "alpha alpha alpha alpha");
}
