// PICS files written and read back: their bytes, both variants, refusals and failures, and the
// reader's care with names and sizes that come from a downloaded file.
#include "decoder/books/pics_format.h"
#include "decoder/books/pics_reader.h"
#include "decoder/books/pics_writer.h"
#include "tests/decoder/books/books_fixture.h"

#include <algorithm>
#include <filesystem>

using namespace decoder::books;
using books_test::bitmapFile;
using books_test::RecordingFace;

namespace {

// Takes the place of the reader's message box, so the tests can check how many messages came as
// well as their wording.
class RecordingMessages : public BookMessages {
public:
    std::vector<std::string> messages;
    void message(const std::string& text) override { messages.push_back(text); }
};

// Writes albums to C:\out and reads them back into C:\home\temp. The reader tests also build files
// by hand from a header, picture bytes and padded records, to reach cases the writer would not
// produce.
class PicsFile : public books_test::BooksTest {
protected:
    PicsJob job(std::vector<std::string> paths, PicsVariant variant, const std::string& name = "album") {
        PicsJob j;
        // The names are taken before the paths are moved into the job; afterwards `paths` would
        // have nothing dependable in it. A path without a backslash gives its whole text, as npos
        // + 1 is 0.
        for (const std::string& path : paths) j.pictureNames.push_back(path.substr(path.rfind('\\') + 1));
        j.picturePaths = std::move(paths);
        j.variant = variant;
        j.directory = "C:\\out";
        j.typedName = name;
        j.programDir = "C:\\home";
        return j;
    }
    // A PICS file read as the viewer reads one: the pictures of the one before cleared first.
    PicsReadOutcome read(const std::string& bytes, RecordingMessages& messages) {
        writeFile(outHost() + "/in.pics", bytes);
        // Pictures whose names are already in the folder are left out when reading, so leftovers
        // from an earlier read would change the result.
        std::filesystem::remove_all(tempHost());
        return readPicsFile("C:\\out\\in.pics", "C:\\home\\temp", messages);
    }
    // Builds a record through the program's own helpers. Padding brings each to the fixed 300
    // bytes that the offsets in these tests count on.
    static std::string record(const std::string& name, std::int64_t size) {
        return padPicsRecord(picsRecordText(name, size));
    }
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::vector<std::string> tempFiles() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(tempHost()))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    RecordingFace face;
};

} // namespace

TEST_F(PicsFile, XyzFileKeepsPicturesThenRecordsLastFirst) {
    // Two different letters and lengths, so that a swapped picture or a wrong offset cannot go
    // unnoticed.
    const std::string a(1000, 'a'), b(2000, 'b');
    const PicsWriteOutcome out =
        writePicsFile(job({picture("a.jpg", a), picture("b.jpg", b)}, PicsVariant::Xyz), face);
    ASSERT_EQ(out.result, PicsWriteResult::Written);
    EXPECT_EQ(out.fileName, "album.pics");
    const std::string bytes = readFile(outHost() + "/album.pics");
    // 33 bytes of header, 1000 + 2000 of pictures and two records of 300 make 3633.
    ASSERT_EQ(bytes.size(), 3633u);
    EXPECT_EQ(bytes.substr(0, 33), picsHeader(PicsVariant::Xyz));
    EXPECT_EQ(bytes.substr(33, 3000), a + b);
    // The records follow the pictures, starting at 33 + 3000 = 3033, with the last picture's
    // record first.
    EXPECT_EQ(bytes.substr(3033, 300), record("b.jpg", 2000));
    EXPECT_EQ(bytes.substr(3333), record("a.jpg", 1000));
    EXPECT_EQ(face.messages, std::vector<std::string>{"Done."});
    EXPECT_EQ(face.events, (std::vector<std::string>{"show", "close"}));
    // With two pictures the job's progress is reported as 0 and then 1. A single picture gives
    // only the 1, as a later test checks.
    EXPECT_EQ(face.wholeJob_, (std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(face.parts.back(), 1.0);
    EXPECT_EQ(std::filesystem::directory_iterator(outHost())->path().filename(),
              "album.pics"); // nothing beside

    RecordingMessages messages;
    const PicsReadOutcome back = readPicsFile("C:\\out\\album.pics", "C:\\home\\temp", messages);
    EXPECT_EQ(back.result, PicsReadResult::Read);
    EXPECT_EQ(back.thumbMode, 1);
    // The reader turns the backward records round again, so the names come in the order of the
    // job.
    EXPECT_EQ(back.names, (std::vector<std::string>{"a.jpg", "b.jpg"}));
    EXPECT_EQ(readFile(tempHost() + "/a.jpg"), a);
    EXPECT_EQ(readFile(tempHost() + "/b.jpg"), b);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(PicsFile, AbcFileKeepsRecordsWithThumbnailsAheadOfThePictures) {
    // One bitmap is larger than the other in both directions, yet both thumbnails take the same
    // 14938 bytes.
    const std::string a = bitmapFile(400, 300), b = bitmapFile(30, 40, 0xFF0000);
    const PicsWriteOutcome out =
        writePicsFile(job({picture("a.bmp", a), picture("b.bmp", b)}, PicsVariant::Abc, "album.PICS"), face);
    ASSERT_EQ(out.result, PicsWriteResult::Written);
    EXPECT_EQ(out.fileName, "album.PICS");
    const std::string bytes = readFile(outHost() + "/album.PICS");
    // Each picture has a record of 300 bytes and a thumbnail of 14938, together 15238. Two of them
    // after the 33 byte header end at 30509, where the pictures begin.
    ASSERT_EQ(bytes.size(), 30509 + a.size() + b.size());
    // The record carries the thumbnail's name but the size of the full picture. The thumbnail's
    // own size is fixed and need not be stored.
    EXPECT_EQ(bytes.substr(33, 300), record("!R29!a.bmp.bmp", std::int64_t(a.size())));
    // The second record starts at 33 + 15238 = 15271, and its thumbnail 300 bytes later at 15571.
    // Here the records run in job order, unlike in the Xyz variant.
    EXPECT_EQ(bytes.substr(15271, 300), record("!R29!b.bmp.bmp", std::int64_t(b.size())));
    EXPECT_EQ(bytes.substr(333, 2), "BM");
    EXPECT_EQ(bytes.substr(333, 14938), readFile(tempHost() + "/!R29!a.bmp.bmp"));
    EXPECT_EQ(bytes.substr(30509), a + b);
    ASSERT_FALSE(face.messages.empty());
    EXPECT_EQ(face.messages.front().rfind("   This program is now going to load all the pictures", 0), 0u);
    EXPECT_EQ(face.messages.back(), "Done.");
    // The last caption is empty: the waiting text is taken away once the thumbnails are made.
    EXPECT_EQ(face.captions, (std::vector<std::string>{"Please wait - Creating Thumbview 1 of 2",
                                                       "Please wait - Creating Thumbview 2 of 2", ""}));

    // The writer left its thumbnails in this folder. They would be taken for files that stay, and
    // the reader would leave out those names.
    std::filesystem::remove_all(tempHost());
    RecordingMessages messages;
    const PicsReadOutcome back = readPicsFile("C:\\out\\album.PICS", "C:\\home\\temp", messages);
    EXPECT_EQ(back.thumbMode, 2);
    // All the thumbnails come first and then the pictures, whose names are the thumbnails' without
    // the prefix and the added ".bmp".
    EXPECT_EQ(back.names, (std::vector<std::string>{"!R29!a.bmp.bmp", "!R29!b.bmp.bmp", "a.bmp", "b.bmp"}));
    EXPECT_EQ(readFile(tempHost() + "/b.bmp"), b);
    EXPECT_EQ(readFile(tempHost() + "/!R29!b.bmp.bmp"), bytes.substr(15571, 14938));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(PicsFile, EmptyAndTinyPicturesAndOnePictureJobs) {
    // An empty picture comes first, so its zero length must neither stop the job nor shift the one
    // after it. The Xyz variant makes no thumbnails, so contents that are not pictures are
    // accepted.
    const PicsWriteOutcome out =
        writePicsFile(job({picture("zero.jpg", ""), picture("tiny.jpg", "xyz")}, PicsVariant::Xyz), face);
    ASSERT_EQ(out.result, PicsWriteResult::Written);
    RecordingMessages messages;
    EXPECT_EQ(readPicsFile(out.path, "C:\\home\\temp", messages).names,
              (std::vector<std::string>{"zero.jpg", "tiny.jpg"}));
    EXPECT_EQ(readFile(tempHost() + "/zero.jpg"), "");
    EXPECT_EQ(readFile(tempHost() + "/tiny.jpg"), "xyz");

    RecordingFace one;
    ASSERT_EQ(writePicsFile(job({picture("one.jpg", "1")}, PicsVariant::Xyz, "one"), one).result,
              PicsWriteResult::Written);
    // With one picture there is no first step at 0; the job goes straight to 1.
    EXPECT_EQ(one.wholeJob_, std::vector<double>{1.0});
    EXPECT_EQ(one.parts, std::vector<double>{1.0});
}

TEST_F(PicsFile, RepeatedNamesFromTwoFoldersAreBothKept) {
    writeFile(driveC + "/other/a.jpg", "second");
    // Both pictures have the name a.jpg. Without a new name for the second, only one could be
    // unpacked into the folder.
    PicsJob j = job({picture("a.jpg", "first"), "C:\\other\\a.jpg"}, PicsVariant::Xyz);
    ASSERT_EQ(writePicsFile(j, face).result, PicsWriteResult::Written);
    RecordingMessages messages;
    EXPECT_EQ(readPicsFile("C:\\out\\album.pics", "C:\\home\\temp", messages).names,
              (std::vector<std::string>{"a.jpg", "a~2.jpg"}));
    EXPECT_EQ(readFile(tempHost() + "/a~2.jpg"), "second");
}

TEST_F(PicsFile, RefusalsWriteNothing) {
    // Two bytes are enough for a file to count as taken, while the single byte in the next one is
    // not.
    writeFile(outHost() + "/taken.pics", "PI");
    writeFile(outHost() + "/empty.pics", "P"); // 1 byte counts as new
    const std::string p = picture("p.jpg", "data");
    {
        RecordingFace f;
        const PicsWriteOutcome out = writePicsFile(job({p}, PicsVariant::Xyz, "taken"), f);
        EXPECT_EQ(out.result, PicsWriteResult::NameTaken);
        EXPECT_EQ(f.messages,
                  std::vector<std::string>{"A file named taken.pics already exists in this directory. "
                                           "Select a different name or change to a different "
                                           "directory."});
        EXPECT_EQ(readFile(outHost() + "/taken.pics"), "PI");
    }
    {
        RecordingFace f;
        EXPECT_EQ(writePicsFile(job({p}, PicsVariant::Xyz, "empty"), f).result, PicsWriteResult::Written);
    }
    {
        RecordingFace f;
        const std::string longName = std::string(289, 'n') + ".jpg"; // with "Happy", "^" and "4": 299
        // A record has a fixed length, so a name that leaves no room in it is refused before an
        // album file is made.
        PicsJob j = job({p}, PicsVariant::Xyz, "long");
        j.pictureNames = {longName};
        EXPECT_EQ(writePicsFile(j, f).result, PicsWriteResult::Refused);
        EXPECT_FALSE(std::filesystem::exists(outHost() + "/long.pics"));
        j.variant = PicsVariant::Abc; // the thumbnail's name is 9 characters longer
        // 284 characters here plus the 9 of the thumbnail's name make 293, the same length as the
        // name refused above.
        j.pictureNames = {std::string(280, 'n') + ".jpg"};
        EXPECT_EQ(writePicsFile(j, f).result, PicsWriteResult::Refused);
        // The recorder is shared by both attempts, so this is one message for each refusal.
        EXPECT_EQ(f.messages.size(), 2u);
    }
}

// The two cases stop at different points: a picture that is not there refuses the job, while one
// that cannot be loaded makes it fail.
TEST_F(PicsFile, AFailingPictureStopsTheJobAndLeavesNoFile) {
    RecordingFace f;
    const PicsWriteOutcome missing =
        writePicsFile(job({picture("a.jpg", "a"), "C:\\pics\\gone.jpg"}, PicsVariant::Xyz), f);
    EXPECT_EQ(missing.result, PicsWriteResult::Refused);
    // The missing file is the only message, although the picture before it was in order.
    EXPECT_EQ(f.messages, std::vector<std::string>{"File not found: C:\\pics\\gone.jpg"});

    RecordingFace g;
    // The Abc variant is needed here because it has to load each picture to make a thumbnail. The
    // good bitmap comes first, so the job fails after work has begun.
    const PicsWriteOutcome broken = writePicsFile(
        job({picture("a.bmp", bitmapFile(8, 8)), picture("b.bmp", "not a picture")}, PicsVariant::Abc), g);
    EXPECT_EQ(broken.result, PicsWriteResult::Failed);
    EXPECT_EQ(g.messages.back(), "Invalid picture: C:\\pics\\b.bmp");
    EXPECT_TRUE(std::filesystem::is_empty(outHost()));
    EXPECT_EQ(std::count(g.messages.begin(), g.messages.end(), "Done."), 0);
}

TEST_F(PicsFile, ReaderWritesOnlyPlainNamesInsideItsFolder) {
    // None of these is a plain file name: they hold a path, a drive, nothing at all, the parent
    // folder or a zero character. The last is given its length, as the text would otherwise end at
    // the zero.
    const std::vector<std::string> hostile = {
        "..\\x", "/etc/x", "a\\b", "C:x", "", "..", std::string("n\0l", 3)};
    for (const std::string& name : hostile) {
        std::filesystem::remove_all(tempHost());
        RecordingMessages messages;
        // The skipped picture's 4 bytes still have to be stepped over. If they were not, good.jpg
        // would begin at "AB" and not at "ok".
        const PicsReadOutcome xyz = read(
            picsHeader(PicsVariant::Xyz) + "ABCD" + "ok" + record("good.jpg", 2) + record(name, 4), messages);
        // The last record names the first picture ("ABCD"), which is skipped.
        EXPECT_EQ(xyz.names, std::vector<std::string>{"good.jpg"}) << name;
        EXPECT_EQ(tempFiles(), std::vector<std::string>{"good.jpg"}) << name;
        EXPECT_EQ(readFile(tempHost() + "/good.jpg"), "ok");
        EXPECT_EQ(messages.messages, std::vector<std::string>{unsafeNamesMessage("C:\\out\\in.pics", 1)})
            << name;

        std::filesystem::remove_all(tempHost());
        const std::string thumb(kPicsThumbnailSize, 't');
        // Three ways for a thumbnail's name to be unusable: a bad name inside the right wrapping,
        // a prefix with nothing after it, and a name without the added ".bmp".
        for (const std::string& entry :
             {"!R29!" + name + ".bmp", std::string("!R29!"), std::string("!R29!x.jpg")}) {
            RecordingMessages told;
            // The good entry sits between two bad ones. Its picture starts after the first 3
            // skipped bytes, so "g" is found only if sizes of skipped entries still count.
            const PicsReadOutcome abc =
                read(picsHeader(PicsVariant::Abc) + record(entry, 3) + thumb + record("!R29!g.jpg.bmp", 1) +
                         thumb + record(entry, 3) + thumb + "bad" + "g" + "bad",
                     told);
            EXPECT_EQ(abc.names, (std::vector<std::string>{"!R29!g.jpg.bmp", "g.jpg"})) << entry;
            EXPECT_EQ(readFile(tempHost() + "/g.jpg"), "g");
            // Two entries were left out, and one message reports both.
            EXPECT_EQ(told.messages, std::vector<std::string>{unsafeNamesMessage("C:\\out\\in.pics", 2)})
                << entry;
        }
    }
    // "..\x" taken from C:\home\temp would land in C:\home, so the place above the folder is
    // checked as well as the folder itself.
    EXPECT_FALSE(std::filesystem::exists(driveC + "/x"));
    EXPECT_FALSE(std::filesystem::exists(driveC + "/home/x"));
}

TEST_F(PicsFile, ReaderCutsSizesToTheBytesPresentAndSaysSoOnce) {
    RecordingMessages messages;
    // Records run last first, so a.jpg takes the first 2 of the 6 bytes. b.jpg claims 500, but
    // only 4 are left and it gets "cdef".
    const PicsReadOutcome past =
        read(picsHeader(PicsVariant::Xyz) + "abcdef" + record("b.jpg", 500) + record("a.jpg", 2), messages);
    EXPECT_EQ(past.result, PicsReadResult::Read);
    EXPECT_TRUE(past.damaged);
    EXPECT_EQ(readFile(tempHost() + "/a.jpg"), "ab");
    EXPECT_EQ(readFile(tempHost() + "/b.jpg"), "cdef");
    EXPECT_EQ(messages.messages, std::vector<std::string>{damagedPicsMessage("C:\\out\\in.pics")});

    RecordingMessages negative;
    // A size of -7 is taken as 0: a.jpg comes out empty and b.jpg still starts at the first byte,
    // as the position never moves backwards.
    const PicsReadOutcome neg =
        read(picsHeader(PicsVariant::Xyz) + "xy" + record("b.jpg", 2) + record("a.jpg", -7), negative);
    EXPECT_EQ(readFile(tempHost() + "/a.jpg"), "");
    EXPECT_EQ(readFile(tempHost() + "/b.jpg"), "xy");
    EXPECT_EQ(negative.messages.size(), 1u);

    RecordingMessages allPadding;
    const PicsReadOutcome padded =
        read(picsHeader(PicsVariant::Xyz) + "q" + record("q.jpg", 1) + padPicsRecord("Happy"), allPadding);
    EXPECT_EQ(padded.names, std::vector<std::string>{"q.jpg"});
    EXPECT_TRUE(allPadding.messages.empty());
}

// The files the temporary folder keeps (the box before the read says they stay) are never
// overwritten: a picture of such a name is left out and named.
TEST_F(PicsFile, AFileThatStaysInTheFolderIsNeverOverwritten) {
    writeFile(outHost() + "/in.pics",
              picsHeader(PicsVariant::Xyz) + "ab" + record("b.jpg", 1) + record("a.jpg", 1));
    // beach.jpg has no picture of its name in the album, while a.jpg has one. Both must survive,
    // but only a.jpg is worth a message.
    writeFile(tempHost() + "/beach.jpg", "edited by the user");
    writeFile(tempHost() + "/a.jpg", "the user's own a");
    RecordingMessages messages;
    // Called directly, because the fixture's read() empties the folder first and would remove the
    // files this test is about.
    const PicsReadOutcome outcome = readPicsFile("C:\\out\\in.pics", "C:\\home\\temp", messages);
    EXPECT_EQ(outcome.names, std::vector<std::string>{"b.jpg"});
    EXPECT_EQ(readFile(tempHost() + "/a.jpg"), "the user's own a");
    // a.jpg's one byte is stepped over although it is not written, so b.jpg gets "b" and not "a".
    EXPECT_EQ(readFile(tempHost() + "/b.jpg"), "b");
    EXPECT_EQ(readFile(tempHost() + "/beach.jpg"), "edited by the user");
    EXPECT_EQ(messages.messages, std::vector<std::string>{stayedMessage("C:\\home\\temp", {"a.jpg"})});
    EXPECT_NE(messages.messages[0].find("a file of its name stays in C:\\home\\temp and was not overwritten"),
              std::string::npos);
}

TEST_F(PicsFile, ReaderHeaderChecks) {
    RecordingMessages messages;
    // A file too short to hold a header is answered in the same way as one with the wrong header.
    EXPECT_EQ(read("", messages).result, PicsReadResult::NotPics);
    EXPECT_EQ(read("GIF89a not pics", messages).result, PicsReadResult::NotPics);
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0], notPicsMessage());
    EXPECT_EQ(messages.messages[0].rfind("This is not a valid PICS file as defined by the specifications", 0),
              0u);
    // 16 characters and 17 blanks fill the 33 bytes of a header, so only the unknown variant is
    // wrong with it.
    const PicsReadOutcome unknown = read("PICS_1.1.03.qqq:" + std::string(17, ' '), messages);
    EXPECT_EQ(unknown.result, PicsReadResult::UnknownVariant);
    EXPECT_EQ(unknown.thumbMode, 0);
    // A valid header with no record behind it is still a PICS file: the read succeeds, the variant
    // is reported and the list of names is empty.
    const PicsReadOutcome noRecords = read(picsHeader(PicsVariant::Xyz) + std::string(400, 'z'), messages);
    EXPECT_EQ(noRecords.result, PicsReadResult::Read);
    EXPECT_EQ(noRecords.thumbMode, 1);
    EXPECT_TRUE(noRecords.names.empty());
    // Still the two messages from the first two files. The unknown variant is reported through the
    // result alone.
    EXPECT_EQ(messages.messages.size(), 2u);
}
