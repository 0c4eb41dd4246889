// Opening a packed document in the hub: the archive is unpacked into a private temporary folder
// and the document opened from there; a hostile archive puts nothing outside that folder.
#include "tests/hub/shell/hub_window_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <glob.h>
#include <optional>

namespace fs = std::filesystem;

namespace {

// Answers the note shown while the unpacked document is open, after reading what was unpacked.
class NoteReader : public forms::testing::ScriptedDialogs {
public:
    // The note appears while the unpacked files still exist, and their folder is gone once the
    // open has finished, so this is the moment to list them. The note is answered here with OK and
    // needs no script; every other message goes to the scripted dialogs.
    int messageBox(const forms::MessageRequest& request) override {
        if (request.prompt.find("Click AFTER application has loaded the file") != std::string::npos) {
            // Paths are kept relative to their folder, whose name varies, and add up over several
            // opens in the order of opening.
            for (const fs::path& folder : unpackFolders())
                for (const auto& file : fs::recursive_directory_iterator(folder))
                    unpacked.push_back(file.path().lexically_relative(folder).generic_string());
            return forms::vbOK;
        }
        return ScriptedDialogs::messageBox(request);
    }
    static std::vector<fs::path> unpackFolders() {
        std::vector<fs::path> folders;
        glob_t found{};
        // glob also returns nonzero when nothing matches, which leaves the result empty.
        if (::glob((fs::temp_directory_path() / "torvane-open-*").c_str(), 0, nullptr, &found) == 0)
            for (std::size_t i = 0; i < found.gl_pathc; ++i) folders.emplace_back(found.gl_pathv[i]);
        globfree(&found);
        return folders;
    }
    std::vector<std::string> unpacked;
};

class OpenPacked : public hub_test::HubWindow {
protected:
    void SetUp() override {
        HubWindow::SetUp();
        useOwnTempFolder();
        // From here on messages reach notes, so expectations set on the fixture's own dialogs
        // would not be consulted.
        forms::setDialogService(&notes);
        showFolder("C:\\work");
        for (const char* name : {"Notes.txx", "report.dox", "escape.txx"})
            fs::copy_file(std::string(ZIP_FIXTURES) + "/" + name, host("C:\\work") + "/" + name);
    }
    void TearDown() override {
        // The fixture's dialogs are put back before its own teardown runs, so that nothing refers
        // to notes once this object is destroyed.
        forms::setDialogService(&dialogs);
        HubWindow::TearDown();
    }
    void open(std::string item) { window().openitem(item); }
    NoteReader notes;
};

} // namespace

TEST_F(OpenPacked, PackedTextAndDocumentOpenFromTheirTemporaryFolder) {
    // The search goes by folder name, so a leftover folder would be counted among this test's
    // unpacked files.
    ASSERT_TRUE(NoteReader::unpackFolders().empty()) << "left over from an earlier run";
    open("Notes.txx");
    open("report.dox");
    EXPECT_EQ(notes.unpacked, (std::vector<std::string>{"Notes.txt", "report.doc"}));
    const std::vector<hub_test::Start> starts = startsAfterWaiting(2);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NE(starts[0].arguments.back().find("Notes.txt"), std::string::npos);
    EXPECT_NE(starts[1].arguments.back().find("report.doc"), std::string::npos);
    EXPECT_TRUE(NoteReader::unpackFolders().empty()) << "the temporary folders are removed again";
    EXPECT_EQ(window().List1.ListCount(), 1);
}

TEST_F(OpenPacked, AnEscapingEntryStaysOutOfEveryFolder) {
    open("escape.txx");
    EXPECT_EQ(notes.unpacked, std::vector<std::string>{"escape.txt"});
    // Waits for the document to be started, so that the checks below look at a finished open.
    startsAfterWaiting(1);
    // The unpack folder lies directly in the temporary folder, so these two checks cover an entry
    // climbing one level and two. The rest cover the host's root, the archive's own folder and the
    // root of the Windows drive.
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "escaped.txt"));
    EXPECT_FALSE(fs::exists(fs::temp_directory_path().parent_path() / "escaped.txt"));
    EXPECT_FALSE(fs::exists("/escaped.txt"));
    EXPECT_FALSE(fs::exists(host("C:\\work") + "/escaped.txt"));
    EXPECT_FALSE(fs::exists(host("C:\\escaped.txt")));
}
