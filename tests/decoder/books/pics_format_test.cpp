// The PICS file's pieces: header, records as readers parse them, the name rules.
#include "decoder/books/pics_format.h"

#include <gtest/gtest.h>

using namespace decoder::books;

// Checks the PICS format's pieces on strings alone: headers are built and classified again, record
// texts are padded and parsed back, and names are turned into file or thumbnail names and back.
// The tests share no state and can run in any order. The record table is the delicate part, since
// a record is parsed from a prefix shorter than the one that is written, and long names show where
// that cut falls.
TEST(PicsFormat, HeaderHoldsVariantAtThirteenAndIsThirtyThreeCharacters) {
    const std::string xyz = picsHeader(PicsVariant::Xyz);
    const std::string abc = picsHeader(PicsVariant::Abc);
    EXPECT_EQ(xyz.size(), kPicsHeaderSize);
    EXPECT_EQ(xyz.substr(0, 15), "PICS_1.1.03.xyz");
    // Offset 12 is the thirteenth character; the variant's three letters are followed at once by a
    // colon.
    EXPECT_EQ(abc.substr(12, 4), "abc:");
    EXPECT_EQ(abc[32], ':');
    EXPECT_EQ(classifyPicsHeader(xyz), PicsHeaderKind::Xyz);
    EXPECT_EQ(classifyPicsHeader(abc), PicsHeaderKind::Abc);
    EXPECT_EQ(classifyPicsHeader("PICS_9.9.99.qrs:whatever"), PicsHeaderKind::UnknownVariant);
    // The prefix alone already counts as PICS, so a header cut off right after it is an unknown
    // variant and not a foreign file.
    EXPECT_EQ(classifyPicsHeader("PICS_"), PicsHeaderKind::UnknownVariant);
    EXPECT_EQ(classifyPicsHeader(""), PicsHeaderKind::NotPics);
    EXPECT_EQ(classifyPicsHeader("GIF89a"), PicsHeaderKind::NotPics);
}

TEST(PicsFormat, RecordsAsReadersParseThem) {
    struct Case {
        std::string text; // the record's text before padding
        std::optional<std::string> name;
        std::int64_t size;
    };
    const std::string name292(292, 'n'); // "Happy" + 292 + "^" = 298 before the size
    const std::vector<Case> cases = {
        {"Happybeach.jpg^1000", "beach.jpg", 1000},
        {"Happya^b.jpg^77", "a^b.jpg", 77}, // split at the last caret
        {"Happyx.jpg^", std::nullopt, 0},   // a caret as the last character is not looked at
        {"Happyx.jpg^abc", "x.jpg", 0},     // no digits give 0
        {"Happyx.jpg^-5", "x.jpg", -5},     // signs are read (the reader calls it damage)
        {"Happy", std::nullopt, 0},         // all padding
        {"Happy" + std::string(3, '@'), std::nullopt, 0},
        {"Happy" + name292.substr(0, 291) + "^12", name292.substr(0, 291),
         1}, // 299 characters: the 2 is lost
        {"Happy" + name292.substr(0, 290) + "^12", name292.substr(0, 290), 12}, // 298 characters: whole
        {"Nappyx.jpg^1", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const std::string record = padPicsRecord(c.text);
        ASSERT_EQ(record.size(), kPicsRecordSize);
        // The parser gets only the first kPicsRecordRead characters, as a reader would. That cut
        // makes the long case lose a digit: 5 + 291 + 1 + 2 = 299 characters, one more than the
        // 298 that survive, so "12" is read as 1.
        const std::optional<PicsRecord> parsed = parsePicsRecord(record.substr(0, kPicsRecordRead));
        ASSERT_EQ(parsed.has_value(), c.name.has_value()) << c.text;
        if (!parsed) continue;
        EXPECT_EQ(parsed->name, *c.name) << c.text;
        EXPECT_EQ(parsed->size, c.size) << c.text;
    }
    // The writer's check has to agree with the table above: 5 + 290 + 1 + 2 = 298 fits, and one
    // more letter in the name does not.
    EXPECT_TRUE(picsRecordFits(name292.substr(0, 290), 12));
    EXPECT_FALSE(picsRecordFits(name292.substr(0, 291), 12));
}

TEST(PicsFormat, NamesOfFilesAndThumbnails) {
    EXPECT_EQ(picsFileName("album"), "album.pics");
    // An extension already there is recognised whatever its case and kept as typed, so it is not
    // added twice.
    EXPECT_EQ(picsFileName("album.PICS"), "album.PICS");
    EXPECT_EQ(picsFileName("ab"), "ab.pics");
    EXPECT_EQ(picsFileName(".pics"), ".pics");
    EXPECT_EQ(thumbnailEntryName("beach.jpg"), "!R29!beach.jpg.bmp");
    EXPECT_EQ(pictureNameOfThumbnail("!R29!beach.jpg.bmp"), "beach.jpg");
    // Prefix and suffix are both present but nothing lies between them, and an empty picture name
    // is no name.
    EXPECT_EQ(pictureNameOfThumbnail("!R29!.bmp"), std::nullopt);
    EXPECT_EQ(pictureNameOfThumbnail("!R29!"), std::nullopt);
    EXPECT_EQ(pictureNameOfThumbnail("beach.jpg.bmp"), std::nullopt);
    EXPECT_EQ(pictureNameOfThumbnail("!R29!beach.jpg"), std::nullopt);
    EXPECT_EQ(abcRecordOffset(1), 15271);
}
