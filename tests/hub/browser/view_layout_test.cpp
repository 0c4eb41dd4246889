// Layout and paging of the label list and the picture grid.
#include "hub/browser/sort_columns.h"
#include "hub/browser/view_layout.h"

#include <gtest/gtest.h>

namespace {

// Up to 60 entries fit at once, in three strips of 20. From 61 on the list pages and a page draws
// 54, 18 to a strip. An entry adds 200 of height, so 20 entries give 4000, but a strip that is
// followed by another, and each strip of a paged list, is 3890.
TEST(ViewLayout, LabelListByNumberOfEntries) {
    const struct {
        std::int64_t n;
        bool paged;
        int strips[3];
        // The number of entries less the 54 of a page, not clamped at zero: 20 entries give -34.
        std::int64_t scrollMax;
        std::int64_t drawn;
    } cases[] = {
        {0, false, {0, 0, 0}, -54, 0},
        {1, false, {200, 0, 0}, -53, 1},
        {20, false, {4000, 0, 0}, -34, 20},
        {21, false, {3890, 200, 0}, -33, 21},
        {60, false, {3890, 3890, 4000}, 6, 60},
        {61, true, {3890, 3890, 3890}, 7, 54},
        {100000, true, {3890, 3890, 3890}, 99946, 54},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hub::labelListPaged(c.n), c.paged) << c.n;
        const hub::StripHeights h = hub::iconStripHeights(c.n);
        for (int s = 0; s < 3; ++s) EXPECT_EQ(h.strip[s], c.strips[s]) << c.n << " strip " << s;
        EXPECT_EQ(hub::labelScrollMax(c.n), c.scrollMax) << c.n;
        const hub::EntryWindow w = hub::labelWindow(c.n, 0);
        EXPECT_EQ(w.end - w.first, c.drawn) << c.n;
    }
}

// The bar's value is the index of the first entry drawn, and end is exclusive: 61 entries at 7
// give 7 up to 61, a full page of 54.
TEST(ViewLayout, PagedWindowFollowsTheBarAndStopsAtTheEnd) {
    const hub::EntryWindow second = hub::labelWindow(61, 7);
    EXPECT_EQ(second.first, 7);
    EXPECT_EQ(second.end, 61);
    // An unpaged listing is always drawn from its first entry.
    EXPECT_EQ(hub::labelWindow(60, 5).first, 0);
    // A picture page holds 15 slots, so 16 entries are the first to page and leave the bar a
    // single step.
    const hub::EntryWindow pictures = hub::pictureWindow(16, 1);
    EXPECT_EQ(pictures.first, 1);
    EXPECT_EQ(pictures.end, 16);
    EXPECT_FALSE(hub::picturesPaged(15));
    EXPECT_TRUE(hub::picturesPaged(16));
    EXPECT_EQ(hub::pictureScrollMax(16), 1);
}

// Indexes count from 1. Rows are 197 twips apart and columns 2685, so unpaged entry 20 sits at
// 1080 + 19 * 197 = 4823 and entry 21 opens the second column at 690 + 2685 = 3375. Paged, a
// column ends after 18 labels, and the labels past 54 are parked above the top, at -100.
TEST(ViewLayout, LabelPlacesRunDownTheColumns) {
    const struct {
        int index;
        bool paged;
        int left, top;
    } cases[] = {
        {1, false, 690, 1080},  {20, false, 690, 4823}, {21, false, 3375, 1080}, {60, false, 6060, 4823},
        {18, true, 690, 4429},  {19, true, 3375, 1080}, {37, true, 6060, 1080},  {54, true, 6060, 4429},
        {55, true, 6060, -100}, {60, true, 6060, -100},
    };
    for (const auto& c : cases) {
        const hub::TwipsPoint p = hub::labelPlace(c.index, c.paged);
        EXPECT_EQ(p.left, c.left) << c.index << (c.paged ? " paged" : "");
        EXPECT_EQ(p.top, c.top) << c.index << (c.paged ? " paged" : "");
    }
}

// Icon elements keep 20 to a column even when a paged column has 18 labels, so the number gains 2
// for each column passed: label 37, first of the third column, uses element 41.
TEST(ViewLayout, IconsStayInTheirLabelsRowWhenPaged) {
    EXPECT_EQ(hub::labelIconElement(18, true), 18);
    EXPECT_EQ(hub::labelIconElement(19, true), 21);
    EXPECT_EQ(hub::labelIconElement(36, true), 38);
    EXPECT_EQ(hub::labelIconElement(37, true), 41);
    EXPECT_EQ(hub::labelIconElement(54, true), 58);
    EXPECT_EQ(hub::labelIconElement(37, false), 37);
}

// The caption's distance from its image is not constant: 930 - 60 = 870 in slot 1, but 6240 - 5400
// = 840 in slot 15.
TEST(ViewLayout, PictureSlots) {
    const hub::SlotPlaces first = hub::pictureSlotPlaces(1);
    EXPECT_EQ(first.image.left, 60);
    EXPECT_EQ(first.image.top, 30);
    EXPECT_EQ(first.caption.left, 930);
    EXPECT_EQ(first.text.top, 270);
    const hub::SlotPlaces last = hub::pictureSlotPlaces(15);
    EXPECT_EQ(last.image.left, 5400);
    EXPECT_EQ(last.image.top, 30 + 735 * 4);
    EXPECT_EQ(last.caption.left, 6240);
}

TEST(SortColumns, ColumnsAndStoredOrders) {
    const struct { int column, sortMethod, sortKey; } cases[] = {{1, 0, 0}, {2, 3, 4}, {3, 1, 2}, {4, 2, 5}};
    for (const auto& c : cases) {
        hub::ColumnSort s;
        ASSERT_TRUE(hub::columnSort(c.column, s));
        EXPECT_EQ(s.sortMethod, c.sortMethod);
        EXPECT_EQ(s.sortKey, c.sortKey);
        EXPECT_EQ(hub::columnOfSortMethod(c.sortMethod), c.column);
    }
    hub::ColumnSort unused;
    // An unknown column is reported by the return value, an unknown sort method by column 0, which
    // no real column uses.
    EXPECT_FALSE(hub::columnSort(5, unused));
    EXPECT_EQ(hub::columnOfSortMethod(4), 0);
}

} // namespace
