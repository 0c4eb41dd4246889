// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The call over small archives made in the test: codes 1, 2, 7 and 8 and what they leave in the
// records and the destination.
#include "tests/platform/zip/zip_test_support.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zip_test;
using zipio::UnzipResult;
namespace fs = std::filesystem;

namespace {

// Gives each test a new archive of eight entries that covers stored, deflated, empty, folder,
// non-ASCII and encrypted cases, with an empty destination beside it.
class UnzipCall : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        // The base runs first because the paths below are built on its scratch folder.
        SuiteTest::SetUp();
        archive = scratch + "/Sample Archive.zip";
        destination = scratch + "/out";
        // Extraction does not make this folder itself: a missing destination gives NoDestination.
        fs::create_directories(destination);
        // The order is part of the fixture: tests address entries by zero-based position, so
        // Folder/Inner.TXT must stay at index 4 and aes.txt at 7, the last.
        writeArchive(archive, {{.name = "Stored.txt", .data = "hello", .method = Method::Store},
                               {.name = "deflated.txt", .data = std::string(1000, 'a')},
                               {.name = "empty.txt", .data = ""},
                               {.name = "Folder/"},
                               {.name = "Folder/Inner.TXT", .data = "inner"},
                               {.name = "na\xC3\xAFve \xE2\x82\xAC.txt", .data = "utf8"},
                               {.name = "locked.txt", .data = "trad", .encryption = Encryption::Traditional,
                                .password = "pw"},
                               {.name = "aes.txt", .data = "aes", .encryption = Encryption::Aes256, .password = "pw"}});
    }
    std::string archive, destination;
};

} // namespace

TEST_F(UnzipCall, OpenCountsAndNextDescribesEachEntryInOrder) {
    Caller c;
    ASSERT_EQ(c.open(archive), UnzipResult::Ok);
    EXPECT_EQ(c.records.command.entryCount(), 8);

    struct Row {
        std::string name;
        std::uint64_t size;
        std::int16_t method;
        std::int32_t attributes;
    };
    // Method 0 is stored and 8 deflated. Attribute 0x10 marks the folder and 0x8000 an encrypted
    // entry of either scheme; aes.txt reports the compression under its encryption, 8, not the 99
    // that AES entries carry in their headers. Sizes are those of the plain data.
    const std::vector<Row> rows = {{"Stored.txt", 5, 0, 0},        {"deflated.txt", 1000, 8, 0},
                                   {"empty.txt", 0, 8, 0},         {"Folder/", 0, 0, 0x10},
                                   {"Folder/Inner.TXT", 5, 8, 0},  {"na\xC3\xAFve \xE2\x82\xAC.txt", 4, 8, 0},
                                   {"locked.txt", 4, 8, 0x8000},   {"aes.txt", 3, 8, 0x8000}};
    for (const Row& row : rows) {
        ASSERT_EQ(c.next(), UnzipResult::Ok) << row.name;
        const zipio::ZipItemInfo& item = c.records.item;
        EXPECT_EQ(item.name(), row.name);
        EXPECT_EQ(item.uncompressedSize(), row.size) << row.name;
        // Sizes this small must also stand unchanged in the record's 32-bit field at offset 4,
        // beside the value the accessor returns.
        EXPECT_EQ(item.int32At(4), static_cast<std::int32_t>(row.size)) << row.name;
        EXPECT_EQ(item.method(), row.method) << row.name;
        EXPECT_EQ(item.attributes(), row.attributes) << row.name;
        // Only the form is checked, since the entries are written with no fixed time: 14
        // characters of date and time, then four blanks, 18 in all.
        EXPECT_THAT(std::string(item.dateText()), ::testing::MatchesRegex("[01][0-9]/[0-3][0-9]/[0-9][0-9] "
                                                                          "[0-2][0-9]:[0-5][0-9]    "));
    }
    EXPECT_LT(c.records.item.compressedSize(), 1000u + 100);
    EXPECT_NE(c.next(), UnzipResult::Ok); // past the last entry
    // The end holds: a further call must not wrap round to the first entry.
    EXPECT_NE(c.next(), UnzipResult::Ok);
}

TEST_F(UnzipCall, EntryByIndexAndTheFailures) {
    Caller c;
    // No open comes first: entry takes the archive's path itself, unlike next, which walks what
    // open has read.
    ASSERT_EQ(c.entry(archive, 4), UnzipResult::Ok);
    EXPECT_EQ(c.records.item.name(), "Folder/Inner.TXT");
    // The eight entries have indexes 0 to 7, so 8 is the first one past the end.
    EXPECT_EQ(c.entry(archive, 8), UnzipResult::NoSuchEntry);
    EXPECT_EQ(c.entry(archive, -1), UnzipResult::NoSuchEntry);

    // A second caller that has opened nothing, so next has no archive to walk.
    Caller fresh;
    EXPECT_EQ(fresh.next(), UnzipResult::NotOpen);
    const std::string notZip = scratch + "/not.zip";
    // The text is longer than the 22 bytes of the smallest zip archive, so it is refused for its
    // content and not for its length.
    writeFile(notZip, "this is not an archive at all, just some text that is long enough");
    EXPECT_EQ(fresh.open(notZip), UnzipResult::ArchiveUnreadable);
    EXPECT_EQ(fresh.entry(notZip, 0), UnzipResult::ArchiveUnreadable);
    EXPECT_EQ(fresh.open(scratch + "/missing.zip"), UnzipResult::ArchiveUnreadable);
    EXPECT_EQ(fresh.extract(scratch + "/missing.zip", {"a"}, destination), UnzipResult::ArchiveUnreadable);
}

TEST_F(UnzipCall, AnArchiveChangedOnDiskIsReadAgain) {
    Caller c;
    ASSERT_EQ(c.open(archive), UnzipResult::Ok);
    // The same path now holds one entry. A listing kept from the open would still give Stored.txt
    // at index 0.
    writeArchive(archive, {{.name = "other.txt", .data = "x"}});
    ASSERT_EQ(c.entry(archive, 0), UnzipResult::Ok);
    EXPECT_EQ(c.records.item.name(), "other.txt");
}

TEST_F(UnzipCall, CodePage437NamesBecomeUtf8) {
    const std::string raw = scratch + "/dos.zip";
    // Byte 0x81 is ü in CP437, which is C3 BC in UTF-8. The literal is split because b and e are
    // hex digits and would otherwise join the escape.
    writeFile(raw, rawArchive({{.name = "\x81" "ber.txt", .data = "x"}}));
    Caller c;
    EXPECT_EQ(c.names(raw), std::vector<std::string>{"\xC3\xBC" "ber.txt"});
    // Entries are asked for by their converted names, so what a listing returns can be passed
    // straight back to extract.
    ASSERT_EQ(c.extract(raw, {"\xC3\xBC" "ber.txt"}, destination), UnzipResult::Ok);
    EXPECT_EQ(readFile(destination + "/\xC3\xBC" "ber.txt"), "x");
}

TEST_F(UnzipCall, ExtractWritesTheNamedEntriesWithoutExecutableBits) {
    Caller c;
    const std::vector<std::string> plain = {"Stored.txt", "deflated.txt", "empty.txt", "Folder/", "Folder/Inner.TXT",
                                            "na\xC3\xAFve \xE2\x82\xAC.txt"};
    ASSERT_EQ(c.extract(archive, plain, destination), UnzipResult::Ok);
    // Folders are listed with a closing slash, and the names keep their case. Capitals sort before
    // small letters, as in byte order.
    EXPECT_EQ(treeOf(destination),
              (std::vector<std::string>{"Folder/", "Folder/Inner.TXT", "Stored.txt", "deflated.txt", "empty.txt",
                                        "na\xC3\xAFve \xE2\x82\xAC.txt"}));
    EXPECT_EQ(readFile(destination + "/Stored.txt"), "hello");
    EXPECT_EQ(readFile(destination + "/deflated.txt"), std::string(1000, 'a'));
    EXPECT_EQ(readFile(destination + "/Folder/Inner.TXT"), "inner");
    for (const std::string& path : treeOf(destination)) {
        struct stat st {};
        ASSERT_EQ(::lstat((destination + "/" + path).c_str(), &st), 0);
        // Folders are left out because they need their execute bits to be entered.
        if (S_ISREG(st.st_mode)) {
            EXPECT_EQ(st.st_mode & 0111, 0u) << path;
        }
    }

    // Again with the encrypted entries and without a password: they are skipped and the call
    // says so; the rest are written over the old files.
    writeFile(destination + "/Stored.txt", "old contents");
    EXPECT_EQ(c.extract(archive, {"Stored.txt", "locked.txt", "aes.txt"}, destination), UnzipResult::EntriesSkipped);
    EXPECT_EQ(readFile(destination + "/Stored.txt"), "hello");
    EXPECT_FALSE(fs::exists(destination + "/locked.txt"));
    EXPECT_FALSE(fs::exists(destination + "/aes.txt"));
    // A name that matches nothing counts as skipped here; NoSuchEntry is what entry gives for a
    // bad index.
    EXPECT_EQ(c.extract(archive, {"no such entry"}, destination), UnzipResult::EntriesSkipped);
    EXPECT_EQ(c.extract(archive, {"Stored.txt"}, scratch + "/no such folder"), UnzipResult::NoDestination);
}

TEST_F(UnzipCall, AFolderInTheWayIsLeftAndReported) {
    // The folder has something in it, so replacing it with the file would lose contents.
    fs::create_directories(destination + "/Stored.txt/keep");
    Caller c;
    // One failed entry does not stop the others: empty.txt comes after it and is still written,
    // while the result reports the failure.
    EXPECT_EQ(c.extract(archive, {"Stored.txt", "empty.txt"}, destination), UnzipResult::WriteFailed);
    EXPECT_TRUE(fs::is_directory(destination + "/Stored.txt/keep"));
    EXPECT_EQ(treeOf(destination), (std::vector<std::string>{"Stored.txt/", "Stored.txt/keep/", "empty.txt"}));
}

TEST_F(UnzipCall, AnItemListCutAtItsWidthExtractsOnlyTheWholeNames) {
    std::vector<Entry> entries;
    std::vector<std::string> names;
    for (int i = 0; i < 100; ++i) {
        // Counting from 100 to 199 keeps three digits in each name, so all are equally long and
        // the place of the cut can be computed.
        names.push_back(std::string(60, 'n') + std::to_string(100 + i) + ".txt"); // 67 characters, 70 quoted with a blank
        entries.push_back({.name = names.back(), .data = "x"});
    }
    writeArchive(archive, entries);
    Caller c;
    // 73 names take 73 × 70 = 5,110 characters, which leaves 10 for the 74th: its opening quote
    // and nine letters. That remnant is dropped without being counted as skipped, so the result is
    // still Ok.
    ASSERT_EQ(c.extract(archive, names, destination), UnzipResult::Ok);
    // 5,120 characters hold 73 whole quoted names; the 74th is cut inside its quotes.
    EXPECT_EQ(treeOf(destination).size(), 73u);
    // Indexes start at 0: names[72] is the 73rd name, the last whole one.
    EXPECT_TRUE(fs::exists(destination + "/" + names[72]));
    EXPECT_FALSE(fs::exists(destination + "/" + names[73]));
}

TEST_F(UnzipCall, CountsAndIndexesPastSixteenBits) {
    std::vector<Entry> entries;
    // 40,000 is above 32,767, the most a signed 16-bit field can hold; cut to 16 bits it would
    // read as -25,536.
    for (int i = 0; i < 40000; ++i) entries.push_back({.name = "f" + std::to_string(i), .data = "", .method = Method::Store});
    writeArchive(archive, entries);
    Caller c;
    ASSERT_EQ(c.open(archive), UnzipResult::Ok);
    EXPECT_EQ(c.records.command.entryCount(), 40000);
    int listed = 0;
    while (c.next() == UnzipResult::Ok) ++listed;
    // The loop stops at the first result other than Ok, so a position that overflowed on the way
    // would show as a wrong count.
    EXPECT_EQ(listed, 40000);
    ASSERT_EQ(c.entry(archive, 39999), UnzipResult::Ok);
    EXPECT_EQ(c.records.item.name(), "f39999");
}
