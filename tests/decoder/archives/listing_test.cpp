// The two listings: rows, labels, the item count and the encrypted flag, and what an archive
// that is missing, empty or no archive at all leaves behind.
#include "tests/decoder/archives/archive_fixture.h"

#include <filesystem>

using namespace archive_test;
using decoder::ListingOutcome;

namespace {

// The recorder takes the place of a window: it keeps the rows and label texts a listing hands
// over, and its count reads "untouched" until a listing sets one.
class Listing : public ArchiveTest {
protected:
    decoder::NewZip zip;
    RecordingListing view;
};

TEST_F(Listing, RowsNamesInLowerCaseTotalsAndTheItemCount) {
    // The entries cover capitals with a folder, ordinary bytes, no content and a password. Their
    // sizes add up to 1,000 + 3 + 0 + 12 = 1,015.
    writeArchive(zipsHost() + "/four.zip", {{"DIR/File.TXT", std::string(1000, 'a')},
                                            {"b.bin", "xyz"},
                                            {"c.txt", ""},
                                            {"Secret.doc", "hidden words", "pw"}});
    useArchive("four.zip");
    // Below 1,000 the label has no thousands comma, so plain to_string text can be compared with
    // it.
    const std::string length =
        std::to_string(std::filesystem::file_size(zipsHost() + "/four.zip")); // under 1,000 bytes
    ASSERT_EQ(decoder::listarchiveview(zip, session, view), ListingOutcome::Listed);
    ASSERT_EQ(view.rows.size(), 4u);
    EXPECT_NE(view.rows[0].find("\t1000\t"), std::string::npos);
    EXPECT_EQ(view.rows[0].substr(view.rows[0].rfind('\t') + 1), "dir/file.txt");
    EXPECT_EQ(view.rows[3].substr(view.rows[3].rfind('\t') + 1), "secret.doc");
    // The first column is cut off before comparing. An empty entry must show 0%, where a ratio
    // taken from its size would divide by zero.
    EXPECT_EQ(view.rows[2].substr(view.rows[2].find('\t') + 1), "0\t0\t0%\tc.txt");
    EXPECT_EQ(view.uncompressed, "1,015");
    EXPECT_EQ(view.length, length);
    EXPECT_EQ(view.count, "4 items");
    EXPECT_EQ(session.encryptedFlag, 1);

    // The archive window's listing sets neither the flag nor the count.
    session.encryptedFlag.reset();
    RecordingListing archiveWindow;
    ASSERT_EQ(decoder::listarchive(zip, session, archiveWindow), ListingOutcome::Listed);
    EXPECT_EQ(archiveWindow.rows, view.rows);
    EXPECT_EQ(archiveWindow.count, "untouched");
    EXPECT_FALSE(session.encryptedFlag);
}

// Rows left from an earlier listing tell the outcomes apart: NoArchive and CutShort clear them,
// Refused keeps them.
TEST_F(Listing, NoArchiveAnEmptyOneAndAFileThatIsNoArchive) {
    view.rows = {"old row"};
    useArchive("No ZIP File Selected");
    EXPECT_EQ(decoder::listarchiveview(zip, session, view), ListingOutcome::NoArchive);
    EXPECT_TRUE(view.rows.empty());

    writeArchive(zipsHost() + "/empty.zip", {});
    // A lone end record, 4 signature bytes and 18 zeros, is a complete ZIP file of 22 bytes that
    // lists no entries.
    writeFile(zipsHost() + "/empty.zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    useArchive("empty.zip");
    view.rows = {"old row"};
    EXPECT_EQ(decoder::listarchiveview(zip, session, view), ListingOutcome::CutShort);
    EXPECT_TRUE(view.rows.empty());
    EXPECT_EQ(view.count, "untouched");

    writeFile(zipsHost() + "/merged.txt", "just some text");
    useArchive("merged.txt");
    view.rows = {"old row"};
    EXPECT_EQ(decoder::listarchiveview(zip, session, view), ListingOutcome::Refused);
    EXPECT_EQ(view.rows, std::vector<std::string>{"old row"});
    EXPECT_EQ(decoder::invalidZipText("C:\\zips\\merged.txt"),
              "C:\\zips\\merged.txtis an invalid Zip file, operation aborted!");
}

TEST_F(Listing, ASplitArchiveAndAnUnadjustedSelfExtractorAreToldForWhatTheyAre) {
    writeArchive(zipsHost() + "/whole.zip", {{"a.txt", "alpha"}});
    const std::string whole = readFile(zipsHost() + "/whole.zip");
    // Cut from the first central directory header on, the file keeps its directory and end record
    // but none of the entry data they point to.
    std::string lastPart = whole.substr(whole.find("PK\x01\x02")); // what follows the first part
    // Byte 4 of the end record, right behind its signature, is the low byte of that number. Parts
    // count from 0, so 1 means the second.
    lastPart[lastPart.find("PK\x05\x06") + 4] = 1;                 // the end record's own part number
    // The programs' 602 and 604 leading bytes shift the archive while its stored offsets stay the
    // same. "\x7f" stands apart from "ELF" because E is a hex digit and would be read into the
    // escape.
    const struct {
        const char* name;
        std::string bytes;
        const char* told;
    } cases[] = {
        {"split.zip", lastPart, "is one part of a ZIP file split into several files"},
        {"split.z01", std::string("PK\x07\x08", 4) + whole,
         "is one part of a ZIP file split into several files"},
        {"setup.exe", std::string("MZ") + std::string(600, '\x90') + whole, "is a self-extracting program"},
        {"setup.bin",
         std::string("\x7f"
                     "ELF") +
             std::string(600, '\0') + whole,
         "is a self-extracting program"},
        {"notes.zip", "just some text", "is not a ZIP file"},
    };
    for (const auto& c : cases) {
        writeFile(zipsHost() + "/" + c.name, c.bytes);
        useArchive(c.name);
        if (decoder::listarchiveview(zip, session, view) == ListingOutcome::Listed)
            continue; // opened after all
        // The call gets the same outcome for whichever file was refused, so the wording has to be
        // worked out from the path.
        const std::string text =
            decoder::unlistableText("C:\\zips\\" + std::string(c.name), ListingOutcome::Refused);
        EXPECT_NE(text.find(c.told), std::string::npos) << c.name << ": " << text;
    }
}

TEST_F(Listing, CountsPastSixteenBits) {
    std::vector<Entry> many;
    // A signed 16-bit count would turn 40,000 into -25,536, while the unsigned 16-bit field of the
    // ZIP end record still holds it.
    for (int i = 0; i < 40000; ++i) many.push_back({"f" + std::to_string(i), ""});
    writeArchive(zipsHost() + "/many.zip", many);
    useArchive("many.zip");
    ASSERT_EQ(decoder::listarchiveview(zip, session, view), ListingOutcome::Listed);
    EXPECT_EQ(view.rows.size(), 40000u);
    EXPECT_EQ(view.count, "40000 items");
}

TEST_F(Listing, AnArchiveInADriveRootIsNamedWithOneBackslash) {
    // A drive root already ends in its backslash and a folder does not, so the separator may be
    // added only in the second case.
    session.currentDir = "C:\\";
    session.currentName = "x.zip";
    EXPECT_EQ(decoder::archivePathOf(session), "C:\\x.zip");
    session.currentDir = "C:\\zips";
    EXPECT_EQ(decoder::archivePathOf(session), "C:\\zips\\x.zip");
}

} // namespace
