// What a change or an extraction keeps: a changed entry its archive's encryption, a password
// every character as typed (and the code page another tool stored it in), each of several
// entries that share a name, and the true reason an entry is left out.
#include "platform/zip/open_archive.h"
#include "tests/platform/zip/zip_test_support.h"

#include "common/unzip_calls.h"
#include "platform/zip/password_forms.h"
#include "platform/zip/zip_library.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <zip.h>

using namespace zip_test;
using zipio::EntryFailure;
using zipio::UnzipResult;
using zipio::ZipResult;
namespace fs = std::filesystem;

namespace {

// Both helpers work on the one archive on the C: drive. The library is a member so that a test can
// read lastExtraction after extract returns.
class KeptPromises : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        destination = scratch + "/out";
        fs::create_directories(destination);
        archive = driveC + "/box.zip";
    }

    // An extraction as the programs make it, with the whole password beside the records.
    UnzipResult extract(const std::vector<std::string>& names, const std::string& password) {
        // Fresh records for each call, so no setting of an earlier extraction carries over.
        zipio::UnzipRecords r;
        common::resetunzipcmd(r.command, r.strings, r.status);
        zipio::UnzipCallLists whole{windowsPath(archive), names, windowsPath(destination)};
        r.strings.set(zipio::UnzipField::ArchivePath, whole.archivePath);
        r.strings.set(zipio::UnzipField::Destination, whole.destination);
        // The password travels only in the whole lists; the records merely get the flag that there
        // is one.
        whole.password = password;
        r.command.setEncrypt(!password.empty());
        r.command.setEntryIndex(-1);
        r.command.setFunction(zipio::UnzipFunction::Extract);
        return library.call(r, &whole);
    }

    // An add or a delete as the programs make it: whole lists, the records' fields beside.
    ZipResult change(zipio::ZipFunction function, zipio::ZipCallLists whole,
                     const std::string& password = {}) {
        zipio::ZipRecords records;
        zipio::resetzipcmd(records.command, records.strings, records.status);
        // The lists are taken by value, so filling in the archive path leaves the caller's copy
        // alone.
        whole.archivePath = windowsPath(archive);
        records.strings.set(zipio::ZipField::ArchivePath, whole.archivePath);
        records.command.setFunction(function);
        // Without paths C:\a.txt is stored as plain a.txt, the name the tests extract by.
        records.command.setNoPaths(true);
        records.command.setEncrypt(!password.empty());
        records.strings.set(zipio::ZipField::Password, password);
        if (!password.empty()) whole.password = password;
        return zipio::ZipLibrary().call(records, &whole);
    }

    std::string archive, destination;
    zipio::UnzipLibrary library;
};

// How each entry of the archive is encrypted, by name.
std::map<std::string, std::uint16_t> encryptionOf(const std::string& hostArchive) {
    std::map<std::string, std::uint16_t> out;
    int error = 0;
    zip_t* z = zip_open(hostArchive.c_str(), ZIP_RDONLY, &error);
    // An archive that can't be opened gives an empty map, which fails the comparison in the test.
    if (!z) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        out[st.name] = st.encryption_method;
    }
    // Closes the archive without writing anything back.
    zip_discard(z);
    return out;
}

} // namespace

TEST_F(KeptPromises, PasswordsAreUsedWholeAsTypedInTheEncodingTheArchiveHolds) {
    const std::string hundred(100, 'k');
    // Each case encrypts with the stored bytes and extracts with the typed text. They may differ
    // in bytes and still match: ä is E4 in Windows-1252, 84 in code page 437 and C3 A4 in UTF-8.
    // Cut or trimmed passwords must fail, which shows that neither length nor trailing blanks are
    // dropped on the way.
    const struct {
        const char* what;
        std::string stored; // the bytes the archive's maker encrypted with
        std::string typed;  // UTF-8, as the user typed it
        bool opens;
    } cases[] = {
        {"100 characters", hundred, hundred, true},
        {"66 of them", hundred, hundred.substr(0, 66), false},
        {"blanks at the end", "secret  ", "secret  ", true},
        {"blanks dropped", "secret  ", "secret", false},
        {"one blank", " ", " ", true},
        {"UTF-8", "p\xc3\xa4ssw\xc3\xb6rd\xe2\x82\xac", "p\xc3\xa4ssw\xc3\xb6rd\xe2\x82\xac", true},
        {"Windows-1252", "p\xe4ssw\xf6rd\x80", "p\xc3\xa4ssw\xc3\xb6rd\xe2\x82\xac", true},
        {"code page 437", "p\x84ssw\x94rd", "p\xc3\xa4ssw\xc3\xb6rd", true},
        {"another word", "p\xe4ssw\xf6rd\x80", "passwort", false},
    };
    for (const Encryption kind : {Encryption::Traditional, Encryption::Aes256})
        for (const auto& c : cases) {
            // Emptied for each case, or a file left by an earlier one would hide a failed
            // extraction.
            fs::remove_all(destination);
            fs::create_directories(destination);
            writeArchive(archive,
                         {{.name = "a.txt", .data = "the secret", .encryption = kind, .password = c.stored}});
            EXPECT_EQ(extract({"a.txt"}, c.typed) == UnzipResult::Ok, c.opens) << c.what;
            EXPECT_EQ(fs::exists(destination + "/a.txt"), c.opens) << c.what;
            if (c.opens) {
                EXPECT_EQ(readFile(destination + "/a.txt"), "the secret") << c.what;
            }
        }
    // Plain ASCII has the same bytes in all these encodings, so only one form is to be tried.
    EXPECT_EQ(zipio::passwordForms("plain"), std::vector<std::string>{"plain"});
}

TEST_F(KeptPromises, ANewArchiveTakesTheWholePassword) {
    // Letters only, so the password can stand unquoted in the shell command below.
    const std::string password(100, 'q');
    writeFile(driveC + "/a.txt", "alpha");
    ASSERT_EQ(change(zipio::ZipFunction::Add, {{}, {"C:\\a.txt"}}, password), ZipResult::Ok);
    EXPECT_EQ(extract({"a.txt"}, password), UnzipResult::Ok);
    EXPECT_EQ(readFile(destination + "/a.txt"), "alpha");
    // Where unzip is installed it confirms that another program opens the archive with all 100
    // characters; extracting with our own code alone would not show a cut made alike on both
    // sides.
    if (std::system("command -v unzip >/dev/null 2>&1") == 0) {
        EXPECT_EQ(std::system(("unzip -qq -t -P " + password + " " + archive + " >/dev/null 2>&1").c_str()),
                  0);
    }
}

TEST_F(KeptPromises, AChangedEntryKeepsItsArchivesEncryption) {
    writeFile(driveC + "/a.txt", "alpha changed");
    writeFile(driveC + "/n.txt", "new");
    const struct {
        Encryption kind;
        std::uint16_t method;
    } cases[] = {{Encryption::Aes256, ZIP_EM_AES_256}, {Encryption::Traditional, ZIP_EM_TRAD_PKWARE}};
    for (const auto& c : cases) {
        // One call covers three situations: a.txt is replaced, b.txt is left untouched and n.txt
        // is new. All three must end with the archive's own scheme, so in the AES case the new
        // entry is AES too.
        writeArchive(archive, {{.name = "a.txt", .data = "alpha", .encryption = c.kind, .password = "pw"},
                               {.name = "b.txt", .data = "bravo", .encryption = c.kind, .password = "pw"}});
        // The call's own setting is the traditional scheme, as the programs' is.
        ASSERT_EQ(change(zipio::ZipFunction::Add, {{}, {"C:\\a.txt", "C:\\n.txt"}}, "pw"), ZipResult::Ok);
        EXPECT_EQ(encryptionOf(archive), (std::map<std::string, std::uint16_t>{
                                             {"a.txt", c.method}, {"b.txt", c.method}, {"n.txt", c.method}}));
        EXPECT_EQ(extract({"a.txt"}, "pw"), UnzipResult::Ok);
        EXPECT_EQ(readFile(destination + "/a.txt"), "alpha changed");
    }
}

TEST_F(KeptPromises, OfEntriesSharingANameOnlyTheChosenOneGoesAndExtractionKeepsTheFirst) {
    const std::vector<RawEntry> entries = {{.name = "same.txt", .data = "first"},
                                           {.name = "other.txt", .data = "other"},
                                           {.name = "same.txt", .data = "second"}};
    for (const int chosen : {0, 1}) {
        writeFile(archive, rawArchive(entries));
        zipio::ZipCallLists whole{{}, {"same.txt"}};
        // Occurrences run beside the names and count from 0 among entries of that name only: 1
        // means the second same.txt, though it is the third entry of the archive.
        whole.occurrences = {chosen};
        ASSERT_EQ(change(zipio::ZipFunction::Delete, whole), ZipResult::Ok) << chosen;
        Caller c;
        // The order of what remains tells which one went: without the first, other.txt leads;
        // without the second, same.txt does.
        EXPECT_EQ(c.names(archive), (std::vector<std::string>{chosen == 0 ? "other.txt" : "same.txt",
                                                              chosen == 0 ? "same.txt" : "other.txt"}));
        fs::remove_all(destination);
        fs::create_directories(destination);
        ASSERT_EQ(extract({"same.txt"}, ""), UnzipResult::Ok);
        EXPECT_EQ(readFile(destination + "/same.txt"), chosen == 0 ? "second" : "first");
    }
    // Both left: the first is extracted, the second is left out and said to share its name.
    writeFile(archive, rawArchive(entries));
    fs::remove_all(destination);
    fs::create_directories(destination);
    EXPECT_EQ(extract({"same.txt", "other.txt"}, ""), UnzipResult::EntriesSkipped);
    EXPECT_EQ(readFile(destination + "/same.txt"), "first");
    std::vector<EntryFailure> failures;
    // Two names were asked for but three entries are reported, since both entries called same.txt
    // match.
    for (const zipio::ExtractedEntry& e : library.lastExtraction()) failures.push_back(e.failure);
    EXPECT_EQ(failures,
              (std::vector<EntryFailure>{EntryFailure::None, EntryFailure::None, EntryFailure::SharedName}));
    // An occurrence the archive does not hold changes nothing.
    zipio::ZipCallLists whole{{}, {"same.txt"}};
    // The two entries are occurrences 0 and 1, so 2 is the first number past the end.
    whole.occurrences = {2};
    EXPECT_EQ(change(zipio::ZipFunction::Delete, whole), ZipResult::NoSuchEntry);
    EXPECT_EQ(Caller().names(archive).size(), 3u);
}

// A file put back goes in place of the entry at its place, whatever other entry shares its name
// and whatever page the name is stored in (its bytes kept); a place that no longer holds the name
// changes nothing.
TEST_F(KeptPromises, AFilePutBackReplacesTheEntryAtItsPlaceOnly) {
    const std::vector<RawEntry> entries = {{.name = "same.txt", .data = "first"},
                                           {.name = "M\x81ller.txt", .data = "cp437"},
                                           {.name = "same.txt", .data = "second"}};
    writeFile(driveC + "/edited.txt", "edited");
    // Here a place counts from 0 over all entries of the archive, unlike an occurrence, and the
    // name must agree with the entry found there. The third list gives the name inside the
    // archive, which differs from that of the file on disk.
    const auto putBack = [&](std::int64_t place, const std::string& name) {
        zipio::ZipCallLists whole{{}, {"C:\\edited.txt"}, {name}};
        whole.replacing = {place};
        return change(zipio::ZipFunction::Add, whole);
    };
    // Lists every entry in archive order as name=data. The small buffer is enough for the short
    // texts used here, and a failed read counts as no data.
    const auto contents = [&] {
        std::vector<std::string> out;
        const auto opened = zipio::OpenArchive::open(archive);
        for (std::uint64_t i = 0; opened && i < opened->entryCount(); ++i) {
            const auto reader = opened->openEntry(i, nullptr);
            char data[32];
            const std::int64_t n = reader ? zipio::OpenArchive::read(*reader, data, sizeof data) : 0;
            out.push_back(opened->facts(i)->name + "=" + std::string(data, std::size_t(std::max<std::int64_t>(n, 0))));
        }
        return out;
    };
    writeFile(archive, rawArchive(entries));
    // Replacing in place shifts nothing, so place 1 still means the same entry in the next call.
    ASSERT_EQ(putBack(2, "same.txt"), ZipResult::Ok);
    ASSERT_EQ(putBack(1, "M\xC3\xBCller.txt"), ZipResult::Ok);
    EXPECT_EQ(contents(), (std::vector<std::string>{"same.txt=first", "M\xC3\xBCller.txt=edited", "same.txt=edited"}));
    // The name is given in UTF-8 but stored with byte 81, which is ü in code page 437. Finding
    // that byte shows the name was not rewritten.
    EXPECT_NE(readFile(archive).find("M\x81ller.txt"), std::string::npos) << "the stored bytes kept";

    writeFile(archive, rawArchive(entries));
    const std::string before = readFile(archive);
    // Place 0 holds same.txt, so the name does not agree; place 7 lies beyond the three entries.
    // Both are refused, and the archive must stay the same byte for byte.
    EXPECT_EQ(putBack(0, "M\xC3\xBCller.txt"), ZipResult::NoSuchEntry);
    EXPECT_EQ(putBack(7, "same.txt"), ZipResult::NoSuchEntry);
    EXPECT_EQ(readFile(archive), before);
}

TEST_F(KeptPromises, AMethodThisProgramCannotReadIsNamedNotCalledDamage) {
    // Which of these methods can be read depends on how libzip was built, so the expected failure
    // is asked of the library at run time instead of being fixed in the table.
    const struct {
        std::uint16_t method;
        const char* name;
    } cases[] = {{9, "Deflate64"}, {14, "LZMA"}, {95, "XZ"}, {98, "PPMd"}, {12, "BZip2"}, {93, "Zstandard"}};
    for (const auto& c : cases) {
        EXPECT_EQ(zipio::compressionMethodName(c.method), c.name);
        // Stored bytes relabelled with the method, in the local and the central header.
        std::string bytes = rawArchive({{.name = "packed.bin", .data = "not really packed"}});
        for (const char* header : {"PK\x03\x04", "PK\x01\x02"}) {
            const std::size_t at = bytes.find(header);
            ASSERT_NE(at, std::string::npos);
            // The method lies 8 bytes into a local header and 10 into a central one, which has one
            // more two-byte version field before it. The third signature byte tells them apart.
            const std::size_t field = at + (header[2] == '\x03' ? 8 : 10);
            // Low byte first, as zip stores its numbers: 95 becomes 5F 00.
            bytes[field] = char(c.method & 0xFF);
            bytes[field + 1] = char(c.method >> 8);
        }
        writeFile(archive, bytes);
        (void)extract({"packed.bin"}, "");
        // Must hold before front() is called, which is undefined on an empty list.
        ASSERT_EQ(library.lastExtraction().size(), 1u);
        const zipio::ExtractedEntry& e = library.lastExtraction().front();
        EXPECT_EQ(e.method, c.method) << c.name;
        // A method the library reads finds the bytes damaged; one it cannot read is named.
        const bool readable = zip_compression_method_supported(zip_int32_t(c.method), 0) != 0;
        EXPECT_EQ(e.failure, readable ? EntryFailure::Damaged : EntryFailure::UnknownMethod) << c.name;
        // Whichever reason is given, no file may remain.
        EXPECT_FALSE(fs::exists(destination + "/packed.bin")) << c.name;
    }
    // A number without a known name is shown as the number itself.
    EXPECT_EQ(zipio::compressionMethodName(77), "method 77");
}
