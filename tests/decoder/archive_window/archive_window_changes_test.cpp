// The archive window as a new user meets it with archives made by other programs: a removal after
// another program reordered the archive, an entry named like its archive, a file that is no
// archive, and the password box.
#include "tests/decoder/archive_window/archive_window_fixture.h"

#include "decoder/archives/listing.h"

#include "platform/forms/testing/input.h"
#include "platform/zip/open_archive.h"

using namespace archive_window_test;

namespace {

class ArchiveWindowChanges : public ArchiveWindowTest {
protected:
    std::string archiveHost(const std::string& name) const { return driveC + "/in/" + name; }
};

// race.zip [a.txt, b.txt] is listed, another program rewrites it as [b.txt, a.txt], the user
// removes a.txt: b.txt stays. The window lists the archive again and says so; a.txt is then
// removed by its new row.
TEST_F(ArchiveWindowChanges, RemoveGoesByNameAfterAnotherProgramReorderedTheArchive) {
    archive_test::writeArchive(archiveHost("race.zip"), {{"a.txt", "a"}, {"b.txt", "b"}});
    openFromLauncher("race.zip");
    ArchiveWindow& w = window();
    archive_test::writeArchive(archiveHost("race.zip"), {{"b.txt", "b"}, {"a.txt", "a"}});

    forms::testing::mouseDown(w.List7, 100, 100);
    w.List7.ListIndex(0);
    dialogs.expectMessage("Are you sure you wish to remove a.txt from this ZIP file?", forms::vbYes)
        .expectMessage("was changed by another program after it was listed");
    w.menu("remzip").Click();
    EXPECT_EQ(entryNames(archiveHost("race.zip")), (std::vector<std::string>{"b.txt", "a.txt"}));
    ASSERT_EQ(w.List7.ListCount(), 2);
    EXPECT_EQ(shownName(w, 0), "b.txt");

    forms::testing::mouseDown(w.List7, 100, 100);
    w.List7.ListIndex(1);
    dialogs.expectMessage("Are you sure you wish to remove a.txt from this ZIP file?", forms::vbYes);
    w.menu("remzip").Click();
    EXPECT_EQ(entryNames(archiveHost("race.zip")), std::vector<std::string>{"b.txt"});
    EXPECT_TRUE(dialogs.allAnswered());
}

// "/un self.zip", whose entry self.zip is 33 bytes, and Yes to replacing files: the archive is
// never replaced by its entry, and the user is told why that entry stayed in the archive.
TEST_F(ArchiveWindowChanges, AnEntryNamedLikeItsArchiveNeverReplacesIt) {
    archive_test::writeArchive(archiveHost("self.zip"),
                               {{"self.zip", "thirty-three bytes of an entry..."}, {"a.txt", "a"}});
    writeFile(archiveHost("a.txt"), "the user's a");
    const std::string before = readFile(archiveHost("self.zip"));
    dialogs.expectMessage("These files already exist", forms::vbYes)
        .expectMessage("have the name of the ZIP file being read");
    start("/un C:\\in\\self.zip");
    EXPECT_EQ(readFile(archiveHost("self.zip")), before);
    EXPECT_EQ(readFile(archiveHost("a.txt")), "a");
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(dialogs.seen()[0].find("self.zip"), std::string::npos) << "the archive is not offered";
}

// A file named .zip that is no archive says so once and opens no window; the launcher stays.
TEST_F(ArchiveWindowChanges, AFileThatIsNoArchiveSaysSoOnceAndOpensNoWindow) {
    writeFile(archiveHost("notes.zip"), "just some text");
    dialogs.expectMessage("C:\\in\\notes.zip is not a ZIP file, so it cannot be opened.");
    decoder::LauncherWindow& launcher = openFromLauncher("notes.zip");
    forms::testing::settle();
    EXPECT_FALSE(decoder::archiveWindow.isLoaded());
    EXPECT_TRUE(launcher.Visible());
    EXPECT_TRUE(dialogs.allAnswered());
}

// The password asked when the archive opens is typed unseen.
TEST_F(ArchiveWindowChanges, ThePasswordIsTypedMasked) {
    archive_test::writeArchive(archiveHost("p.zip"), {{"a.txt", "secret", "pw"}});
    dialogs.expectInput("password encoded", std::string("pw"));
    openFromLauncher("p.zip");
    ASSERT_FALSE(dialogs.seen().empty());
    EXPECT_EQ(dialogs.seen()[0].rfind("masked input: ", 0), 0u) << dialogs.seen()[0];
    EXPECT_EQ(readFile(sys::toHostPath(kHome) + "/temp/a.txt"), "secret");
}

} // namespace
