/*
 * Pins the byte layout of the two unzip records by writing through their setters and reading back
 * both raw positions and decoded values. The string record is one run of fixed-width, blank-filled
 * fields, so a wrong width would shift each field after it; the item record mixes integers with
 * zero-terminated text.
 */
#include "platform/zip/unzip_records.h"

#include <gtest/gtest.h>

#include <string>

using zipio::UnzipField;
using zipio::UnzipStrings;
using zipio::ZipItemInfo;

TEST(UnzipStrings, FieldsLieBackToBackAndArePaddedOrCut) {
    // The widths follow from the offsets: ItemList has 5380 - 260 = 5,120 bytes, Password 7754 -
    // 7688 = 66, and 8014 - 7754 = 260 remain from StatusTitle on.
    EXPECT_EQ(UnzipStrings{}.bytes().size(), 8014u);
    EXPECT_EQ(UnzipStrings::offsetOf(UnzipField::ItemList), 260u);
    EXPECT_EQ(UnzipStrings::offsetOf(UnzipField::Destination), 5380u);
    EXPECT_EQ(UnzipStrings::offsetOf(UnzipField::Password), 7688u);
    EXPECT_EQ(UnzipStrings::offsetOf(UnzipField::StatusTitle), 7754u);

    UnzipStrings s;
    s.set(UnzipField::ArchivePath, "C:\\a.zip");
    EXPECT_EQ(s.raw(UnzipField::ArchivePath), "C:\\a.zip" + std::string(252, ' '));
    EXPECT_EQ(s.text(UnzipField::ArchivePath), "C:\\a.zip");

    s.set(UnzipField::ArchivePath, std::string(300, 'p'));
    EXPECT_EQ(s.raw(UnzipField::ArchivePath), std::string(260, 'p'));
    s.set(UnzipField::ItemList, std::string(6000, 'i'));
    EXPECT_EQ(s.raw(UnzipField::ItemList), std::string(5120, 'i'));
    EXPECT_EQ(s.raw(UnzipField::Destination), std::string(260, ' ')); // the cut spills into nothing

    // A cut never leaves half a character: the two-byte "é" at the edge gives way to a blank.
    s.set(UnzipField::ArchivePath, std::string(259, 'p') + "\xC3\xA9");
    EXPECT_EQ(s.raw(UnzipField::ArchivePath), std::string(259, 'p') + " ");
}

TEST(ZipItemInfo, FieldsSitAtTheirOffsets) {
    ZipItemInfo item;
    item.preset();
    EXPECT_EQ(item.int16At(0), 100);
    EXPECT_EQ(item.int32At(4), 256);
    EXPECT_EQ(item.int32At(8), 512);
    EXPECT_EQ(item.int16At(12), 15);
    EXPECT_EQ(item.dateText().substr(0, 15), "01/01/99 09:09 ");
    EXPECT_EQ(item.name(), "This is a filename");
    EXPECT_EQ(item.int32At(304), 0);

    item.setSizes(1000, 400);
    EXPECT_EQ(item.int32At(4), 1000);
    EXPECT_EQ(item.int32At(8), 400);
    EXPECT_EQ(item.uncompressedSize(), 1000u);
    // Neither size fits a signed 32-bit field, yet both come back whole.
    item.setSizes(5'000'000'000ull, 3'000'000'000ull);
    EXPECT_EQ(item.uncompressedSize(), 5'000'000'000ull);
    EXPECT_EQ(item.compressedSize(), 3'000'000'000ull);

    item.setName("Docs/ReadMe.TXT");
    EXPECT_EQ(item.bytes()[42], 'D');
    // The name's 15 characters fill bytes 42 to 56; the zero at 57 hides the tail of the longer
    // preset name.
    EXPECT_EQ(item.bytes()[42 + 15], 0);
    EXPECT_EQ(item.name(), "Docs/ReadMe.TXT");
    item.setName(std::string(400, 'n'));
    // 259 characters and the closing zero end at byte 301, short of the integer at 304.
    EXPECT_EQ(item.name(), std::string(259, 'n'));
}
