/*
 * Checks the saving percentage and the text row built for a ZIP entry against fixed expected
 * values.
 */
#include "common/zip_list_row.h"

#include <gtest/gtest.h>

TEST(ZipSavingPercent, RoundsHalfToEvenAndNeverGoesBelowZero) {
    struct Case {
        std::uint64_t size, compressed;
        int percent;
    };
    // Halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. A size of zero
    // must give 0, not a division by it.
    const Case cases[] = {
        {1000, 995, 0},                                   // 0.5
        {1000, 985, 2},                                   // 1.5
        {1000, 975, 2},                                   // 2.5
        {1000, 400, 60}, {2'000'000'000, 1'000'000, 100}, // 99.95
        {1000, 1200, 0},                                  // grew when compressed
        {0, 0, 0},                                        // empty entry
        {0, 2, 0},       {6'000'000'000'000'000'000ull, 3'000'000'000'000'000'000ull, 50}, // far past 32 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(common::zipSavingPercent(c.size, c.compressed), c.percent)
            << c.size << " in " << c.compressed;
}

TEST(ZipListRow, TabsBetweenDateSizesSavingAndLowerCaseName) {
    zipio::ZipItemInfo item;
    item.setDateText("03/04/05 06:07");
    item.setSizes(5'000'000'000ull, 400);
    item.setName("Docs/ReadMe.TXT");
    // 400 bytes out of 5000000000 save 99.999992 percent, shown as 100; the compressed size comes
    // first.
    EXPECT_EQ(common::zipListRow(item), "03/04/05 06:07 \t400\t5000000000\t100%\tdocs/readme.txt");
}
