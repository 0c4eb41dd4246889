// Names of the thumbnail cache and the texts under picture slots.
#include "hub/browser/picture_slot_text.h"
#include "hub/browser/thumbnail_cache.h"
#include "hub/toolbars/toolbar_item_file.h"

#include <gtest/gtest.h>

namespace {

const std::string kHome = "C:\\Program Files\\Torvane 2009\\system";

TEST(ThumbnailCache, CacheFileIsNameLessFourThenLastThree) {
    const struct {
        const char* picture;
        const char* cacheFile;
    } cases[] = {
        {"photo.jpg", "photojpg.bmp"},
        {"image.jpeg", "image.peg.bmp"},
        {"Scan.BMP", "ScanBMP.bmp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hub::thumbnailCacheFile(kHome, c.picture), kHome + "\\unziptmp\\" + c.cacheFile)
            << c.picture;
}

TEST(ThumbnailCache, PictureExtensions) {
    for (const char* e : {"jpg", "peg", "gif", "pcx", "png", "fif", "tga", "tif", "dib", "bmx", "bmp"})
        EXPECT_TRUE(hub::isPictureExtension(e)) << e;
    for (const char* e : {"txt", "ics", "hpp", "JPG", ""}) EXPECT_FALSE(hub::isPictureExtension(e)) << e;
}

TEST(PictureSlotText, SizeAndDate) {
    EXPECT_EQ(hub::sizeAndDateText(1234567, rt::DateTime{2008, 12, 31, 13, 5, 9}),
              "1,234,567\n12/31/2008 1:05:09 PM");
    EXPECT_EQ(hub::sizeAndDateText(0, rt::DateTime{2008, 12, 31, 13, 5, 9}), "");
}

TEST(PictureSlotText, ToolbarItemCaptions) {
    // A bitmap item is captioned by its file name.
    EXPECT_EQ(hub::toolbarItemCaption("Editor.hpp", "B", ""), "Editor");
    // An icon item: the text after the last "^" of the record, fill included.
    std::string record = "^C:\\tools\\edit.exe^Editor";
    record += std::string(hub::kIconRecordLength - record.size(), '*');
    EXPECT_EQ(hub::toolbarItemCaption("1.hpp", "\0", record), "Editor" + std::string(256 - 25, '*'));
    // Only the first 255 characters are searched for the "^".
    std::string lateMark(255, 'x');
    lateMark += "^";
    EXPECT_EQ(hub::toolbarItemCaption("2.hpp", "I", lateMark), "");
    EXPECT_EQ(hub::toolbarItemCaption("3.hpp", "I", "no mark here"), "");
}

} // namespace
