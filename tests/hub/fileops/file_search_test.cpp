// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The file search's pattern and its walk over a table of folders.
#include "hub/fileops/file_search.h"

#include <gtest/gtest.h>
#include <map>

using hub::SearchChoice;
using hub::SearchEnd;
using hub::SearchFolder;
using Rows = std::vector<std::string>;

namespace {

SearchChoice boxes(std::initializer_list<int> checked, std::string typed = {}) {
    SearchChoice c;
    for (int box : checked) c.checked[box - 1] = true;
    c.typed = std::move(typed);
    return c;
}

TEST(SearchPattern, JoinsTheCheckedGroupsInBoxOrderOrTakesTheTypedText) {
    const struct {
        const char* what;
        SearchChoice choice;
        std::string pattern;
    } cases[] = {
        {"programs", boxes({1}), "*.ex?;*.co?"},
        {"movies", boxes({6}), "*.avi;*.mpg;*.fli;*.mov;*.mmm"},
        {"text and movies", boxes({6, 2}), "*.tx?;*.do?;*.me;*.;*.wri;*.avi;*.mpg;*.fli;*.mov;*.mmm"},
        {"typed overrides groups", boxes({1, 4, 7}, "*.bmp;*.bmx"), "*.bmp;*.bmx"},
        {"typed as it stands", boxes({7}, "report*.doc;"), "report*.doc;"},
        {"nothing checked", boxes({}), ""},
        {"typed box empty", boxes({3, 7}), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(hub::searchPattern(c.choice), c.pattern) << c.what;
}

// Folders as the table holds them; a folder missing from it cannot be read.
class TableReader : public hub::SearchReader {
public:
    std::map<std::string, SearchFolder> folders;
    Rows reads;
    std::optional<SearchFolder> read(const std::string& folder) override {
        reads.push_back(folder);
        auto it = folders.find(folder);
        if (it == folders.end()) return std::nullopt;
        return it->second;
    }
};

// R holds A and B; A holds A1 and A2; every folder holds one matching file.
TableReader smallTree() {
    TableReader t;
    t.folders = {
        {"C:\\R", {{"A", "B"}, {"r.jpg"}}},
        {"C:\\R\\A", {{"A1", "A2"}, {"a.jpg"}}},
        {"C:\\R\\A\\A1", {{}, {"a1.jpg"}}},
        {"C:\\R\\A\\A2", {{}, {"a2.jpg", "a2b.png"}}},
        {"C:\\R\\B", {{}, {"b.gif"}}},
    };
    return t;
}

struct Outcome {
    Rows rows;
    std::vector<std::size_t> counts;
    int fullMessages = 0;
    SearchEnd end = SearchEnd::Finished;
};

// Cancels when the walk enters `cancelAt` (the folder last read when messages are let through).
Outcome search(TableReader& reader, const std::string& start, const std::string& cancelAt = {}, std::size_t capacity = 1000) {
    Outcome run;
    hub::SearchHooks hooks;
    hooks.letMessagesThrough = [&] { return cancelAt.empty() || reader.reads.empty() || reader.reads.back() != cancelAt; };
    hooks.found = [&](const std::string& row, std::size_t count) { run.rows.push_back(row); run.counts.push_back(count); };
    hooks.listFull = [&] { ++run.fullMessages; };
    hooks.capacity = capacity;
    run.end = hub::searchtree(reader, start, hooks);
    return run;
}

TEST(SearchTree, LastSubfolderFirstAndEachFoldersFilesAfterItsSubfolders) {
    TableReader t = smallTree();
    const Outcome run = search(t, "C:\\R");
    EXPECT_EQ(run.rows, (Rows{"C:\\R\\B\\b.gif", "C:\\R\\A\\A2\\a2.jpg", "C:\\R\\A\\A2\\a2b.png", "C:\\R\\A\\A1\\a1.jpg",
                              "C:\\R\\A\\a.jpg", "C:\\R\\r.jpg"}));
    EXPECT_EQ(run.counts, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(run.end, SearchEnd::Finished);
    // Every folder is read once.
    EXPECT_EQ(t.reads, (Rows{"C:\\R", "C:\\R\\B", "C:\\R\\A", "C:\\R\\A\\A2", "C:\\R\\A\\A1"}));
}

TEST(SearchTree, ADriveRootStartJoinsWithOneBackslash) {
    TableReader t;
    t.folders = {{"C:\\", {{"x"}, {"top.jpg"}}}, {"C:\\x", {{}, {"in.jpg"}}}};
    EXPECT_EQ(search(t, "C:\\").rows, (Rows{"C:\\x\\in.jpg", "C:\\top.jpg"}));
}

TEST(SearchTree, AFolderThatCannotBeReadIsPassedOver) {
    TableReader t = smallTree();
    t.folders.erase("C:\\R\\A\\A2");
    const Outcome run = search(t, "C:\\R");
    EXPECT_EQ(run.rows, (Rows{"C:\\R\\B\\b.gif", "C:\\R\\A\\A1\\a1.jpg", "C:\\R\\A\\a.jpg", "C:\\R\\r.jpg"}));
    EXPECT_EQ(run.end, SearchEnd::Finished);
    TableReader none;
    EXPECT_TRUE(search(none, "C:\\gone").rows.empty());
}

TEST(SearchTree, CancelAbandonsTheFolderEnteredAndTheFoldersAboveAddWhereTheWalkStands) {
    const struct {
        const char* cancelAt;
        Rows rows;
    } cases[] = {
        // A2 is entered first below A: A gives up, R adds the files of A2 where the walk stands.
        {"C:\\R\\A\\A2", {"C:\\R\\B\\b.gif", "C:\\R\\A\\A2\\a2.jpg", "C:\\R\\A\\A2\\a2b.png"}},
        {"C:\\R\\A\\A1", {"C:\\R\\B\\b.gif", "C:\\R\\A\\A2\\a2.jpg", "C:\\R\\A\\A2\\a2b.png", "C:\\R\\A\\A1\\a1.jpg"}},
        // B is entered first: R gives up before any file arrives.
        {"C:\\R\\B", {}},
        {"C:\\R", {}},
    };
    for (const auto& c : cases) {
        TableReader t = smallTree();
        const Outcome run = search(t, "C:\\R", c.cancelAt);
        EXPECT_EQ(run.rows, c.rows) << c.cancelAt;
        EXPECT_EQ(run.end, SearchEnd::Cancelled) << c.cancelAt;
    }
}

TEST(SearchTree, CancelTwoLevelsDownGoesBackUpBeforeTheTopAddsItsOwnFiles) {
    TableReader t;
    t.folders = {
        {"C:\\R", {{"C"}, {"r.jpg"}}},
        {"C:\\R\\C", {{"C2"}, {"c.jpg"}}},
        {"C:\\R\\C\\C2", {{"X", "Y"}, {"c2.jpg"}}},
        {"C:\\R\\C\\C2\\X", {{}, {"x.jpg"}}},
        {"C:\\R\\C\\C2\\Y", {{}, {"y.jpg"}}},
    };
    const Outcome run = search(t, "C:\\R", "C:\\R\\C\\C2\\X");
    EXPECT_EQ(run.rows, (Rows{"C:\\R\\C\\C2\\Y\\y.jpg", "C:\\R\\C\\C2\\X\\x.jpg", "C:\\R\\r.jpg"}));
}

TEST(SearchTree, AFullListStopsTheSearchWithOneMessage) {
    TableReader t = smallTree();
    const Outcome run = search(t, "C:\\R", {}, 2);
    EXPECT_EQ(run.rows, (Rows{"C:\\R\\B\\b.gif", "C:\\R\\A\\A2\\a2.jpg"}));
    EXPECT_EQ(run.fullMessages, 1);
    EXPECT_EQ(run.end, SearchEnd::ListFull);
    // No further folder is visited once the list is full.
    EXPECT_EQ(t.reads, (Rows{"C:\\R", "C:\\R\\B", "C:\\R\\A", "C:\\R\\A\\A2"}));
}

} // namespace
