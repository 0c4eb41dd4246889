// The adds and the deletion as the windows call them: whole lists past the record's width,
// passwords from one add to the next, the chooser's add with its copies, and failures told.
#include "tests/decoder/archives/archive_fixture.h"
#include "tests/platform/zip/zip_test_support.h"

#include "platform/system/ascii_case.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"

#include <filesystem>
#include <zip.h>

using namespace archive_test;
namespace fs = std::filesystem;

namespace {

// The names an archive holds, and which are encrypted.
std::map<std::string, bool> entries(const std::string& hostArchive) {
    // An archive that cannot be opened gives an empty map, the same as one with no entries. The
    // map is keyed by exact name, so names that differ in case stay apart, while two entries of
    // one name count once.
    std::map<std::string, bool> out;
    int error = 0;
    zip_t* archive = zip_open(hostArchive.c_str(), ZIP_RDONLY, &error);
    if (!archive) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st);
        out[st.name] = st.encryption_method != ZIP_EM_NONE;
    }
    // Nothing was changed, so the handle is dropped without writing. The names were copied into
    // the map's keys before this, because st.name points into memory the archive owns.
    zip_discard(archive);
    return out;
}

// Plays the chooser window: a test sets the label that names the archive, then reads back the
// listed rows and how often the window was told to unload.
class Chooser : public decoder::ChooserAddSteps {
public:
    RecordingListing list;
    std::string label;
    int unloads = 0;
    decoder::ListingView& archiveList() override { return list; }
    std::string archiveLabel() override { return label; }
    void unloadChooser() override { ++unloads; }
};

class Changes : public ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        fs::create_directories(driveC + "/docs");
        writeFile(driveC + "/docs/a.txt", "alpha");
        writeFile(driveC + "/docs/b.txt", "bravo");
        writeFile(driveC + "/docs/Annual Report.doc", "report");
        useArchive("new.zip");
    }
    // The host's path of the archive the program knows as C:\zips\new.zip. SetUp does not create
    // it, so a test either writes it first or lets an add make it.
    std::string archive() const { return zipsHost() + "/new.zip"; }

    // One record serves all the adds of a test, so whatever an add leaves in it is there when the
    // next one starts.
    decoder::NewZip zip;
};

TEST_F(Changes, EightyLongPathsAreCutInTheFieldButAllAdded) {
    // C:\docs\ and a name of 56 characters: 64 characters a path.
    std::vector<std::string> paths;
    std::string joined;
    for (int i = 0; i < 80; ++i) {
        // Counting from 100 keeps the number at three digits, so each name gets the same padding:
        // 7 characters, 45 of x and 4 of extension make 56.
        std::string name = "file" + std::to_string(100 + i);
        name += std::string(56 - name.size() - 4, 'x') + ".txt";
        writeFile(driveC + "/docs/" + name, "data " + std::to_string(i));
        paths.push_back("C:\\docs\\" + name);
        ASSERT_EQ(paths.back().size(), 64u);
        joined += (joined.empty() ? "" : " ") + paths.back();
    }
    // 80 paths of 64 characters make 5120, and the 79 spaces between them bring it to 5199.
    ASSERT_EQ(joined.size(), 5199u);
    ASSERT_EQ(decoder::zipfromwizard(zip, session, paths, false, dialogs), zipio::ZipResult::Ok);
    // The field holds 5120 characters: 78 whole paths with their spaces take 5070, the 79th is cut
    // after 50 and the 80th is missing. All 80 files can only reach the archive if the add works
    // from the vector and not from this field.
    EXPECT_EQ(zip.zip.strings.raw(zipio::ZipField::ItemList), joined.substr(0, 5120));
    EXPECT_EQ(entries(archive()).size(), 80u);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Changes, APasswordGoesWithItsOwnAddOnly) {
    session.zipPassword = "pw";
    ASSERT_EQ(decoder::zipfromwizard(zip, session, {"C:\\docs\\a.txt"}, false, dialogs),
              zipio::ZipResult::Ok);
    // The flag is -1 after an add with a password and 0 after one without, so it has to be set
    // again on each add.
    EXPECT_EQ(zip.zipEncrypt, -1);
    // The raw field is blank over its full width of 66, so the password does not wait in the
    // record for the next add.
    EXPECT_EQ(zip.zip.strings.raw(zipio::ZipField::Password), std::string(66, ' '));
    session.zipPassword.clear();
    // The fourth argument is true here, and the entry is stored with its folder as docs/b.txt;
    // with false above, a.txt went in under its bare name.
    ASSERT_EQ(decoder::zipfromwizard(zip, session, {"C:\\docs\\b.txt"}, true, dialogs), zipio::ZipResult::Ok);
    EXPECT_EQ(zip.zipEncrypt, 0);
    const auto got = entries(archive());
    EXPECT_TRUE(got.at("a.txt"));
    EXPECT_FALSE(got.at("docs/b.txt"));
}

TEST_F(Changes, TheWizardsPerFileAddsInOneJobWriteOnce) {
    decoder::beginZipJob(zip);
    for (const char* path : {"C:\\docs\\a.txt", "C:\\docs\\b.txt"})
        ASSERT_EQ(decoder::zipfromwizard(zip, session, {path}, false, dialogs), zipio::ZipResult::Ok);
    // Inside a job the adds report Ok but are only gathered; the archive appears on disk when
    // endZipJob writes them together.
    EXPECT_FALSE(fs::exists(archive()));
    ASSERT_EQ(decoder::endZipJob(zip, dialogs), zipio::ZipResult::Ok);
    EXPECT_EQ(entries(archive()).size(), 2u);
}

TEST_F(Changes, ThePictureBookWizardAddsOnlyWithNames) {
    // With a path but an empty list of names the call still returns Ok, yet no archive is made.
    ASSERT_EQ(decoder::zipfromhtxwizard(zip, session, {"C:\\docs\\a.txt"}, {}, false, dialogs),
              zipio::ZipResult::Ok);
    EXPECT_FALSE(fs::exists(archive()));
    ASSERT_EQ(decoder::zipfromhtxwizard(zip, session, {"C:\\docs\\a.txt"}, {"a.txt"}, false, dialogs),
              zipio::ZipResult::Ok);
    EXPECT_EQ(entries(archive()).size(), 1u);
}

TEST_F(Changes, TheChoosersAddCopiesListsChangesFolderAndUnloads) {
    writeArchive(archive(), {{"old.txt", "old"}});
    session.workDir = "C:\\home\\temp";
    Chooser chooser;
    chooser.label = "c:\\zips\\new.zip";
    ASSERT_EQ(
        decoder::zipfromchooser(zip, session, "C:\\docs", {"a.txt", "Annual Report.doc"}, chooser, dialogs),
        zipio::ZipResult::Ok);
    EXPECT_EQ(entries(archive()).size(), 3u);
    EXPECT_EQ(readFile(driveC + "/home/temp/Annual Report.doc"), "report");
    EXPECT_EQ(readFile(driveC + "/home/temp/a.txt"), "alpha");
    EXPECT_EQ(chooser.list.rows.size(), 3u);
    EXPECT_EQ(chooser.unloads, 1);
    // Folded to lower case so that the check does not hang on how the folder's case is reported.
    // The current folder is now the archive's, not the one the files were chosen from.
    EXPECT_EQ(sys::lowerAscii(sys::CurDir()), "c:\\zips");

    // Nothing selected: the same steps with nothing added.
    Chooser empty;
    empty.label = "c:\\zips\\new.zip";
    ASSERT_EQ(decoder::zipfromchooser(zip, session, "C:\\docs", {}, empty, dialogs), zipio::ZipResult::Ok);
    EXPECT_EQ(empty.list.rows.size(), 3u);
    EXPECT_EQ(empty.unloads, 1);
}

TEST_F(Changes, TheChoosersCopiesAskBeforeReplacingAUsersFile) {
    writeArchive(archive(), {{"old.txt", "old"}});
    // The work folder, where the chooser's copies land, is here the archive's own folder and
    // already holds a different a.txt.
    session.workDir = "C:\\zips";
    writeFile(zipsHost() + "/a.txt", "the user's a");
    Chooser chooser;
    chooser.label = "c:\\zips\\new.zip";
    dialogs.answer = false;
    ASSERT_EQ(decoder::zipfromchooser(zip, session, "C:\\docs", {"a.txt"}, chooser, dialogs),
              zipio::ZipResult::Ok);
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(readFile(zipsHost() + "/a.txt"), "the user's a");
    // The No holds back only the copy in the work folder; the file itself still goes into the
    // archive.
    EXPECT_EQ(entries(archive()).count("a.txt"), 1u);
}

TEST_F(Changes, DeletingTheSelectedEntries) {
    writeArchive(archive(), {{"a.txt", "1"}, {"B.TXT", "2"}, {"b.txt", "3"}, {"keep.txt", "4"}});
    RecordingListing list;
    ASSERT_EQ(decoder::listarchive(zip, session, list), decoder::ListingOutcome::Listed);
    // The second row is B.TXT in the archive but is passed in lower case, so rows 1 and 2 look
    // alike by name and only their positions tell them apart.
    const std::vector<std::string> names{"a.txt", "b.txt", "b.txt", "keep.txt"};
    // Set back to zero after the listing, so that the count covers the deletion alone. With no row
    // selected the list is not even cleared.
    list.clears = 0;
    Rows none(4, false);
    decoder::deleteentries(zip, session, none, names, list, dialogs);
    EXPECT_EQ(list.clears, 0);
    EXPECT_EQ(entries(archive()).size(), 4u);

    Rows rows(4, false);
    // Rows 0 and 2 are a.txt and the real b.txt; B.TXT in row 1 must survive, which a match that
    // ignores case would not ensure.
    rows.selected[0] = rows.selected[2] = true;
    decoder::deleteentries(zip, session, rows, names, list, dialogs);
    EXPECT_EQ(zip.zip.strings.text(zipio::ZipField::ItemList), "\"a.txt\" \"b.txt\"");
    EXPECT_EQ(zip.zip.strings.raw(zipio::ZipField::ItemList).substr(0, 16), "\"a.txt\" \"b.txt\" ");
    const auto got = entries(archive());
    EXPECT_EQ(got.size(), 2u);
    EXPECT_EQ(got.count("B.TXT"), 1u);
    EXPECT_EQ(list.rows.size(), 2u);
}

// Of two entries that share a name the removal takes only the chosen one.
TEST_F(Changes, RemovingOneOfTwoEntriesOfTheSameNameKeepsTheOther) {
    // Both positions are tried, since code that took simply the first or the last entry of a name
    // would pass one round and fail the other.
    for (const int chosen : {0, 2}) {
        writeFile(archive(), zip_test::rawArchive({{.name = "same.txt", .data = "first"},
                                                   {.name = "keep.txt", .data = "k"},
                                                   {.name = "same.txt", .data = "second"}}));
        RecordingListing list;
        ASSERT_EQ(decoder::listarchive(zip, session, list), decoder::ListingOutcome::Listed);
        Rows rows(3, false);
        rows.selected[std::size_t(chosen)] = true;
        decoder::deleteentries(zip, session, rows, {"same.txt", "keep.txt", "same.txt"}, list, dialogs);
        EXPECT_EQ(list.rows.size(), 2u) << chosen;
        zip_test::Caller c;
        fs::create_directories(scratch + "/out" + std::to_string(chosen));
        ASSERT_EQ(c.extract(archive(), {"same.txt"}, scratch + "/out" + std::to_string(chosen)),
                  zipio::UnzipResult::Ok);
        // The names are equal, so the bytes show which entry is left: choosing row 0 leaves
        // "second", choosing row 2 leaves "first".
        EXPECT_EQ(readFile(scratch + "/out" + std::to_string(chosen) + "/same.txt"),
                  chosen == 0 ? "second" : "first");
    }
}

// Another program rewrites the archive in another order between the listing and the removal:
// nothing is removed, the list is read again and the user told; the removal then goes by name.
TEST_F(Changes, ARemovalAfterTheArchiveChangedListsAgainFirst) {
    writeArchive(archive(), {{"a.txt", "1"}, {"b.txt", "2"}});
    RecordingListing list;
    ASSERT_EQ(decoder::listarchive(zip, session, list), decoder::ListingOutcome::Listed);
    // Names, contents and count stay the same and only the order differs, so row 0 is now b.txt
    // and a removal by the old position would take the wrong file.
    writeArchive(archive(), {{"b.txt", "2"}, {"a.txt", "1"}});
    Rows rows(2, false);
    rows.selected[0] = true; // a.txt as listed
    decoder::deleteentries(zip, session, rows, {"a.txt", "b.txt"}, list, dialogs);
    EXPECT_EQ(entries(archive()).size(), 2u);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], decoder::archiveChangedText("C:\\zips\\new.zip"));
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_TRUE(list.rows[0].ends_with("\tb.txt"));

    // Chosen again from the new list: a.txt is the second row now.
    rows.selected = {false, true};
    decoder::deleteentries(zip, session, rows, {"b.txt", "a.txt"}, list, dialogs);
    const auto left = entries(archive());
    EXPECT_EQ(left.size(), 1u);
    EXPECT_EQ(left.count("b.txt"), 1u);
    // Still the one message from before: the second removal matches the fresh listing and goes
    // through without another notice.
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// The archive itself is never added to itself through the chooser.
TEST_F(Changes, TheArchiveIsNeverAddedToItself) {
    writeArchive(archive(), {{"a.txt", "1"}});
    const std::string before = readFile(archive());
    struct Steps : decoder::ChooserAddSteps {
        RecordingListing list;
        decoder::ListingView& archiveList() override { return list; }
        std::string archiveLabel() override { return "c:\\zips\\new.zip"; }
        void unloadChooser() override {}
    } steps;
    // The chosen name is in upper case and the label in lower case, so the two must be compared
    // without regard to case. The refusal is told in a message, while the result stays Ok.
    EXPECT_EQ(decoder::zipfromchooser(zip, session, "C:\\zips", {"NEW.ZIP"}, steps, dialogs),
              zipio::ZipResult::Ok);
    EXPECT_EQ(readFile(archive()), before);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], decoder::selfAddText("C:\\zips\\NEW.ZIP"));
}

TEST_F(Changes, AFailedAddIsToldAndLeavesTheArchive) {
    writeArchive(archive(), {{"old.txt", "old"}});
    const std::string before = readFile(archive());
    // Each write fails with ENOSPC from the first byte, which the add reports as DiskFull.
    zip.zipLibrary.settings().writeFault = [](std::uint64_t, std::size_t) { return ENOSPC; };
    EXPECT_EQ(decoder::zipfromwizard(zip, session, {"C:\\docs\\a.txt"}, false, dialogs),
              zipio::ZipResult::DiskFull);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].rfind("ZIP error: ", 0), 0u);
    EXPECT_EQ(readFile(archive()), before);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(zipsHost())) ++files;
    // Only the old archive is in the folder, so the failed add left no partly written file beside
    // it.
    EXPECT_EQ(files, 1u);
}

} // namespace
