// The packed rows of a list view against a plain model of the same rows: every text read back
// after inserts, removals and rewrites enough to compact the texts and the cells many times.
#include "platform/forms/listview_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using forms::ListRows;

struct PlainRow {
    ListRows::Id id;
    std::string text, key, tag, icon;
    std::vector<std::string> subItems; // sub-item n at n - 1
    bool selected = false;
};

std::string plainSubItem(const PlainRow& row, int n) {
    return n >= 1 && n <= int(row.subItems.size()) ? row.subItems[size_t(n - 1)] : std::string();
}

void expectSame(ListRows& rows, const std::vector<PlainRow>& plain) {
    ASSERT_EQ(rows.count(), int(plain.size()));
    for (size_t i = 0; i < plain.size(); ++i) {
        const PlainRow& p = plain[i];
        SCOPED_TRACE("row " + std::to_string(i));
        ASSERT_EQ(rows.at(int(i)), p.id);
        EXPECT_EQ(rows.positionOf(p.id), int(i));
        EXPECT_EQ(rows.text(p.id), p.text);
        EXPECT_EQ(rows.key(p.id), p.key);
        EXPECT_EQ(rows.tag(p.id), p.tag);
        EXPECT_EQ(rows.smallIcon(p.id), p.icon);
        EXPECT_EQ(rows.selected(p.id), p.selected);
        for (int n = 1; n <= 9; ++n) EXPECT_EQ(rows.subItem(p.id, n), plainSubItem(p, n)) << "sub-item " << n;
        if (!p.key.empty()) {
            EXPECT_EQ(rows.find(p.key), p.id);
        }
    }
}

// Random adds, rewrites and removals played on the rows and on a plain model alike; with
// `repeatedTexts` half the texts come from a few words, so rows and cells share their bytes.
void playAgainstAPlainModel(bool repeatedTexts) {
    ListRows rows;
    std::vector<PlainRow> plain;
    std::vector<ListRows::Id> removed;
    std::mt19937 random(15);
    auto pick = [&](size_t n) { return size_t(random() % n); };
    const std::string vocabulary[] = {"TXT", "0", "00000000000000000012", "12/14/2026 10:56 PM"};
    auto word = [&](size_t longest) {
        if (repeatedTexts && pick(2)) return vocabulary[pick(4)];
        std::string w(pick(longest + 1), 'a');
        for (char& c : w) c = char('a' + pick(26));
        return w;
    };
    int keys = 0;
    for (int step = 0; step < 60000; ++step) {
        const size_t op = plain.empty() ? 0 : pick(10);
        if (op <= 2) { // add, at the end or before a row, some with keys
            const int position = plain.empty() || pick(2) ? -1 : int(pick(plain.size()));
            const std::string key = pick(4) == 0 ? "k" + std::to_string(keys++) : std::string();
            PlainRow p{0, word(30), key, {}, pick(3) ? "icon" + std::to_string(pick(5)) : std::string(), {}};
            p.id = rows.add(position, p.key, p.text, p.icon);
            ASSERT_NE(p.id, ListRows::kNone);
            plain.insert(position < 0 ? plain.end() : plain.begin() + position, p);
            continue;
        }
        PlainRow& p = plain[pick(plain.size())];
        switch (op) {
        case 3: { // a sub-item, widening rows as it goes
            const int n = 1 + int(pick(8));
            const std::string value = word(40);
            EXPECT_EQ(rows.setSubItem(p.id, n, value), value != plainSubItem(p, n));
            if (int(p.subItems.size()) < n) p.subItems.resize(size_t(n));
            p.subItems[size_t(n - 1)] = value;
            break;
        }
        case 4: { // another row's text, read straight out of the rows
            const PlainRow& from = plain[pick(plain.size())];
            EXPECT_EQ(rows.setText(p.id, rows.text(from.id)), from.text != p.text);
            p.text = from.text;
            break;
        }
        case 5:
            p.tag = word(12);
            (void)rows.setTag(p.id, p.tag);
            break;
        case 6:
            p.icon = pick(2) ? "icon" + std::to_string(pick(5)) : std::string();
            (void)rows.setSmallIcon(p.id, p.icon);
            break;
        case 7:
            p.selected = !p.selected;
            rows.setSelected(p.id, p.selected);
            break;
        default: { // removal
            const size_t at = pick(plain.size());
            EXPECT_TRUE(rows.remove(plain[at].id));
            removed.push_back(plain[at].id);
            plain.erase(plain.begin() + long(at));
            break;
        }
        }
        if (step % 10000 == 0) expectSame(rows, plain);
    }
    expectSame(rows, plain);
    for (ListRows::Id id : removed) {
        EXPECT_FALSE(rows.live(id));
        EXPECT_EQ(rows.positionOf(id), -1);
        EXPECT_EQ(rows.text(id), "");
    }
    // Rewrites leave bytes behind, which the compaction takes back.
    std::size_t live = 0;
    for (const PlainRow& p : plain) {
        live += p.text.size() + p.key.size() + p.tag.size();
        for (const std::string& s : p.subItems) live += s.size();
    }
    EXPECT_LE(rows.arenaBytes(), 2 * live + 64 * 1024);
}

TEST(ListRows, ReadBackMatchesAPlainModelThroughRewritesAndCompactions) { playAgainstAPlainModel(false); }

TEST(ListRows, SharedTextsReadBackThroughRewritesAndCompactions) { playAgainstAPlainModel(true); }

// A listing repeats its columns from row to row and a name within a row: each such text is
// stored once, however many rows show it.
TEST(ListRows, AListingsRepeatedTextsAreStoredOnce) {
    ListRows rows;
    for (int i = 0; i < 1000; ++i) {
        const std::string name = "file" + std::to_string(i) + ".txt";
        const ListRows::Id id = rows.add(-1, {}, name, "txt");
        rows.setSubItem(id, 1, "0");
        rows.setSubItem(id, 2, "TXT");
        rows.setSubItem(id, 3, i < 500 ? "12/14/2026 10:56 PM" : "12/14/2026 10:57 PM");
        rows.setSubItem(id, 6, name);
    }
    std::size_t names = 0;
    for (int i = 0; i < 1000; ++i) names += ("file" + std::to_string(i) + ".txt").size();
    EXPECT_EQ(rows.arenaBytes(), names + 1 + 3 + 2 * 19);
    const ListRows::Id last = rows.at(999);
    EXPECT_EQ(rows.subItem(last, 6), "file999.txt");
    EXPECT_EQ(rows.subItem(last, 3), "12/14/2026 10:57 PM");
    // A changed cell takes new bytes; the row it shared them with keeps its text.
    rows.setSubItem(last, 2, "DOC");
    EXPECT_EQ(rows.subItem(rows.at(998), 2), "TXT");
    EXPECT_EQ(rows.subItem(last, 2), "DOC");
}

TEST(ListRows, KeysStayUniqueAndAClearStartsANewFilling) {
    ListRows rows;
    const ListRows::Id a = rows.add(-1, "a", "first", "");
    EXPECT_EQ(rows.add(-1, "a", "second", ""), ListRows::kNone);
    EXPECT_TRUE(rows.remove(a));
    const ListRows::Id b = rows.add(-1, "a", "second", ""); // the key is free again
    EXPECT_EQ(rows.find("a"), b);
    EXPECT_EQ(rows.text(b), "second");

    const std::uint32_t before = rows.generation();
    rows.clear();
    EXPECT_NE(rows.generation(), before);
    EXPECT_EQ(rows.count(), 0);
    EXPECT_EQ(rows.find("a"), ListRows::kNone);
    EXPECT_EQ(rows.add(-1, "a", "again", "icon"), 0u);
    EXPECT_EQ(rows.smallIcon(0), "icon");
    EXPECT_EQ(rows.smallIconIndex(0), 1u);
}

TEST(ListRows, EqualIconKeysShareOneIndex) {
    ListRows rows;
    for (int i = 0; i < 1000; ++i) rows.add(-1, "", "f" + std::to_string(i), i % 2 ? "txt" : "bin");
    EXPECT_EQ(rows.smallIconCount(), 3u); // none, txt, bin
    EXPECT_EQ(rows.smallIconIndex(rows.at(0)), rows.smallIconIndex(rows.at(2)));
    EXPECT_NE(rows.smallIconIndex(rows.at(0)), rows.smallIconIndex(rows.at(1)));
    EXPECT_FALSE(rows.setSmallIcon(rows.at(1), "txt"));
    EXPECT_TRUE(rows.setSmallIcon(rows.at(1), ""));
    EXPECT_EQ(rows.smallIcon(rows.at(1)), "");
}

} // namespace
