// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The copy/move window's tree walk over real folders of the test's C: drive.
#include "hub/fileops/tree_walk.h"

#include "tests/support/suite_test.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using hub::WalkEnd;
using hub::WalkPlace;
using Paths = std::vector<std::string>;

namespace {

// Builds real folder trees on the test's C: drive, runs hub::collecttree over them and compares
// the lists it fills: the folders in removal order, and the sources and destinations in sorted
// order. The fixture owns one lister and one set of lists, and walk() hands both on without
// clearing them, so a second walk adds to what the first one left. A test therefore makes its
// folders, walks, then reads the lists. Hooks and a lister that refuses one folder bring about the
// full list, the closing window and the unreadable folder.
class TreeWalk : public suite_test::SuiteTest {
protected:
    // Makes folders given as Windows paths below C:\ ("src\photos\2005").
    void makeFolders(const Paths& folders) {
        for (const std::string& f : folders) {
            std::string host = f;
            for (char& c : host) if (c == '\\') c = '/';
            // Missing parents are made too, so "src\photos\2005\raw" also yields src\photos\2005
            // without naming it.
            fs::create_directories(driveC + "/" + host);
        }
    }
    WalkEnd walk(const std::string& start, const WalkPlace& place, const hub::WalkHooks& hooks = {}) {
        return hub::collecttree(lister, start, place, lists, hooks);
    }
    hub::DiskFolderLister lister;
    hub::TreeLists lists;
};

// One row of the table: what to create, where the walk starts, and the lists expected from it. The
// paths are compared as exact text, so a doubled or lost backslash at a drive root fails the row.
struct PathCase {
    const char* what;
    Paths folders;
    std::string start;
    WalkPlace place;
    Paths removal;      // List7 in recording order
    Paths destinations; // List10, sorted
};

TEST_F(TreeWalk, RecordsEachFolderAfterItsSubfoldersWithItsDestination) {
    const std::vector<PathCase> cases = {
        {"photos example", {"src\\photos\\2004", "src\\photos\\2005\\raw"}, "C:\\src\\photos",
         {.sourceFolder = "C:\\src", .destination = "D:\\dst"},
         {"C:\\src\\photos\\2005\\raw", "C:\\src\\photos\\2005", "C:\\src\\photos\\2004", "C:\\src\\photos"},
         {"D:\\dst\\photos", "D:\\dst\\photos\\2004", "D:\\dst\\photos\\2005", "D:\\dst\\photos\\2005\\raw"}},
        {"lone folder", {"src\\empty"}, "C:\\src\\empty", {.sourceFolder = "C:\\src", .destination = "D:\\dst"},
         {"C:\\src\\empty"}, {"D:\\dst\\empty"}},
        {"drive-root source", {"photos\\x"}, "C:\\photos", {.sourceFolder = "C:\\", .destination = "D:\\dst"},
         {"C:\\photos\\x", "C:\\photos"}, {"D:\\dst\\photos", "D:\\dst\\photos\\x"}},
        {"drive-root destination", {"src\\photos"}, "C:\\src\\photos", {.sourceFolder = "C:\\src", .destination = "D:\\"},
         {"C:\\src\\photos"}, {"D:\\photos"}},
        {"list base without backslash", {"data\\photos\\2005"}, "C:\\data\\photos",
         {.destination = "E:\\bk", .listMode = true, .base = "C:\\data"},
         {"C:\\data\\photos\\2005", "C:\\data\\photos"}, {"E:\\bk\\photos", "E:\\bk\\photos\\2005"}},
        {"list base a cut root", {"photos"}, "C:\\photos", {.destination = "E:\\bk", .listMode = true, .base = "C:"},
         {"C:\\photos"}, {"E:\\bk\\photos"}},
        {"list base a root", {"photos"}, "C:\\photos", {.destination = "E:\\bk", .listMode = true, .base = "C:\\"},
         {"C:\\photos"}, {"E:\\bk\\photos"}},
        {"list into a root", {"data\\photos"}, "C:\\data\\photos", {.destination = "E:\\", .listMode = true, .base = "C:\\data"},
         {"C:\\data\\photos"}, {"E:\\photos"}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the lists by hand, because walk() would otherwise append this row's folders to
        // those of the row before.
        lists = {};
        makeFolders(c.folders);
        ASSERT_EQ(walk(c.start, c.place), WalkEnd::Finished);
        EXPECT_EQ(lists.removal, c.removal);
        EXPECT_EQ(lists.destinations.items(), c.destinations);
        // The sources hold the same folders as the removal list, but sorted, so the expected value
        // is derived from the removal order instead of being written out in the table.
        Paths sources = c.removal;
        std::sort(sources.begin(), sources.end(), hub::pathLess);
        EXPECT_EQ(lists.sources.items(), sources);
        // The separate list-mode removal list mirrors the removal list in list mode and stays
        // empty otherwise.
        EXPECT_EQ(lists.listRemoval, c.place.listMode ? c.removal : Paths{});
        // Rows reuse folder names. Without this, the 2004 and 2005 folders of the first row would
        // turn up in the "drive-root destination" row, which expects src\photos alone.
        fs::remove_all(driveC + "/src"), fs::remove_all(driveC + "/data"), fs::remove_all(driveC + "/photos");
    }
}

// Removal keeps the order of the walks, while sources and destinations are sorted across both the
// old and the new entries. A space sorts before a backslash, so "a b\y" lands between "a" and
// "a\x", and "B" comes last because case is ignored.
TEST_F(TreeWalk, TwoItemsWithoutClearingKeepBothTreesAndPairByPosition) {
    // Shared beginnings: "a", "a b" and "a\x" must still pair source and destination by position.
    makeFolders({"src\\a\\x", "src\\a b\\y", "src\\B"});
    const WalkPlace place{.sourceFolder = "C:\\src", .destination = "D:\\dst"};
    for (const char* item : {"C:\\src\\a b", "C:\\src\\B", "C:\\src\\a"}) ASSERT_EQ(walk(item, place), WalkEnd::Finished);
    EXPECT_EQ(lists.removal, (Paths{"C:\\src\\a b\\y", "C:\\src\\a b", "C:\\src\\B", "C:\\src\\a\\x", "C:\\src\\a"}));
    EXPECT_EQ(lists.sources.items(),
              (Paths{"C:\\src\\a", "C:\\src\\a b", "C:\\src\\a b\\y", "C:\\src\\a\\x", "C:\\src\\B"}));
    ASSERT_EQ(lists.destinations.size(), lists.sources.size());
    // "C:\src" and "D:\dst" are both six characters long, so the text from position 6 must be the
    // same on both sides of a pair.
    for (std::size_t i = 0; i < lists.sources.size(); ++i)
        EXPECT_EQ(lists.destinations[i].substr(6), lists.sources[i].substr(6)) << i;
}

TEST_F(TreeWalk, AFullListStopsTheWholeWalkAfterOneMessage) {
    makeFolders({"src\\t\\a\\deep\\deeper", "src\\t\\b", "src\\t\\c"});
    // Siblings are walked last to first, so c and b fill the two places and the branch under a
    // meets the full list three levels down. The stop has to pass up through deep, a and t without
    // a further message.
    lists.capacity = 2;
    int messages = 0;
    const WalkEnd end = walk("C:\\src\\t", {.sourceFolder = "C:\\src", .destination = "D:\\"},
                             {.listFull = [&] { ++messages; }});
    EXPECT_EQ(end, WalkEnd::Stopped);
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(lists.removal, (Paths{"C:\\src\\t\\c", "C:\\src\\t\\b"}));
}

TEST_F(TreeWalk, FolderLinksAreRecordedAsThemselvesAndNeverEntered) {
    makeFolders({"src\\t\\real\\inner", "elsewhere\\big"});
    fs::create_directory_symlink(driveC + "/elsewhere", driveC + "/src/t/jump");
    // This link points back at its own ancestor, so a walk that entered it would come round to
    // real\loop again and again.
    fs::create_directory_symlink(driveC + "/src/t", driveC + "/src/t/real/loop");
    ASSERT_EQ(walk("C:\\src\\t", {.sourceFolder = "C:\\src", .destination = "D:\\"}), WalkEnd::Finished);
    EXPECT_EQ(lists.removal, (Paths{"C:\\src\\t\\real\\inner", "C:\\src\\t\\real", "C:\\src\\t"}));
    EXPECT_EQ(lists.contentsOf["C:\\src\\t"].folderLinks, Paths{"jump"});
    EXPECT_EQ(lists.contentsOf["C:\\src\\t\\real"].folderLinks, Paths{"loop"});
}

// The disk, except for one folder that cannot be read (as a removed or unreadable folder).
struct ListerWithAShutFolder : hub::DiskFolderLister {
    std::optional<hub::FolderListing> list(const std::string& folder) override {
        if (folder == "C:\\src\\t\\shut") return std::nullopt;
        // The qualified call reaches the disk lister; an unqualified one would call this override
        // again without end.
        return DiskFolderLister::list(folder);
    }
};

TEST_F(TreeWalk, AFolderThatCannotBeReadContributesNothing) {
    makeFolders({"src\\t\\open", "src\\t\\shut\\below"});
    ListerWithAShutFolder shut;
    const WalkPlace place{.sourceFolder = "C:\\src", .destination = "D:\\"};
    // A start folder that does not exist is no error for the walk: it finishes and records
    // nothing.
    ASSERT_EQ(hub::collecttree(shut, "C:\\src\\gone", place, lists, {}), WalkEnd::Finished);
    EXPECT_TRUE(lists.removal.empty());
    ASSERT_EQ(hub::collecttree(shut, "C:\\src\\t\\shut", place, lists, {}), WalkEnd::Finished);
    EXPECT_TRUE(lists.removal.empty());
    ASSERT_EQ(hub::collecttree(shut, "C:\\src\\t", place, lists, {}), WalkEnd::Finished);
    // The parent t is still recorded although shut is left out, and the lists were empty up to
    // here, so these two entries come from this walk alone.
    EXPECT_EQ(lists.removal, (Paths{"C:\\src\\t\\open", "C:\\src\\t"}));
}

TEST_F(TreeWalk, LetsMessagesThroughOncePerFolderAndStopsWhenTheWindowCloses) {
    makeFolders({"src\\t\\a", "src\\t\\b", "src\\t\\c"});
    int turns = 0;
    // The hook answers true for t and for c and false on its third call, for b, before b is
    // recorded. That leaves c as the one entry, and t itself is missing because a folder is
    // recorded after its subfolders.
    const WalkEnd end = walk("C:\\src\\t", {.sourceFolder = "C:\\src", .destination = "D:\\"},
                             {.letMessagesThrough = [&] { return ++turns < 3; }});
    EXPECT_EQ(end, WalkEnd::Stopped);
    EXPECT_EQ(turns, 3);
    EXPECT_EQ(lists.removal, Paths{"C:\\src\\t\\c"});
}

} // namespace
