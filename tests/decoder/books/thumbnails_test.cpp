// Thumbnails: their drawn size, the bitmap file they become, and the caption while they are made.
#include "decoder/books/pics_writer.h"
#include "decoder/books/thumbnails.h"
#include "tests/decoder/books/books_fixture.h"

#include "platform/forms/picture.h"

using namespace decoder::books;

// Checks thumbnails from the arithmetic up: the drawn size for given picture sizes, the bytes of
// the bitmap made from a picture, and the captions and temporary files of a whole picture-file
// job. Bitmaps are read back both through the picture loader and byte by byte.
TEST(ThumbnailSize, HundredWideOrEightyHighRoundedHalfToEven) {
    struct Case {
        int width, height;
        ThumbnailSize drawn;
    };
    // A picture at least as wide as high is drawn 100 wide, a taller one 80 high. For 200 x 127
    // the height is 63.5 and goes to the even 64; for 5000 x 1 it is 0.02 and is raised to 1.
    const std::vector<Case> cases = {
        {400, 300, {100, 75}}, {300, 400, {60, 80}},   {200, 125, {100, 62}}, // 62.5 goes to 62
        {200, 127, {100, 64}}, {100, 100, {100, 100}}, {160, 3, {100, 2}},    // 1.875
        {3, 160, {2, 80}},     {5000, 1, {100, 1}},    {0, 10, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(thumbnailDrawSize(c.width, c.height), c.drawn) << c.width << " x " << c.height;
}

class Thumbnails : public books_test::BooksTest {};

TEST_F(Thumbnails, AThumbnailIsAnEightyOneBySixtyOneBitmapOfTheWindowColour) {
    const Thumbnail wide =
        makeThumbnail(picture("wide.bmp", books_test::bitmapFile(400, 300, 0xFF0000)), forms::vbWhite);
    // 81 pixels take 243 bytes, padded to 244 a row; 61 rows make 14884, and the 54 header bytes
    // bring it to 14938.
    ASSERT_EQ(wide.bitmap.size(), 14938u);
    writeFile(driveC + "/wide.bmp", wide.bitmap);
    const forms::Picture loaded = forms::LoadPicture("C:\\wide.bmp");
    EXPECT_EQ(loaded.widthPixels(), 81);
    EXPECT_EQ(loaded.heightPixels(), 61);
    // 24 bits a pixel, rows from the bottom: the top-left is the picture, all of it covered.
    EXPECT_EQ(wide.bitmap[28], 24);
    const auto pixel = [&](int x, int yFromTop) {
        const std::size_t at = 54 + std::size_t((60 - yFromTop) * 244 + x * 3);
        return std::string(wide.bitmap.substr(at, 3));
    };
    // Pixels are stored blue, green, red, so the red picture ends in 0xFF.
    EXPECT_EQ(pixel(0, 0), std::string("\0\0\xFF", 3));
    EXPECT_EQ(pixel(80, 60), std::string("\0\0\xFF", 3));

    const Thumbnail tall =
        makeThumbnail(picture("tall.bmp", books_test::bitmapFile(300, 400, 0x00FF00)), forms::vbWhite);
    ASSERT_EQ(tall.bitmap.size(), 14938u);
    const auto tallPixel = [&](int x, int yFromTop) {
        return std::string(tall.bitmap.substr(54 + std::size_t((60 - yFromTop) * 244 + x * 3), 3));
    };
    EXPECT_EQ(tallPixel(59, 30), std::string("\0\xFF\0", 3));     // drawn 60 wide
    EXPECT_EQ(tallPixel(61, 30), std::string("\xFF\xFF\xFF", 3)); // the surface beyond it

    // A missing file gives an empty bitmap and an error code.
    const Thumbnail missing = makeThumbnail("C:\\pics\\none.jpg", forms::vbWhite);
    EXPECT_TRUE(missing.bitmap.empty());
    EXPECT_EQ(missing.error, forms::PictureError::FileNotFound);
}

TEST_F(Thumbnails, CaptionCountsThePictureBeingMade) {
    std::vector<std::string> paths;
    for (int i = 0; i < 5; ++i)
        paths.push_back(picture("p" + std::to_string(i) + ".bmp", books_test::bitmapFile(20 + i, 10)));
    PicsJob job;
    job.picturePaths = paths;
    for (int i = 0; i < 5; ++i) job.pictureNames.push_back("p" + std::to_string(i) + ".bmp");
    job.variant = PicsVariant::Abc;
    job.directory = "C:\\out";
    job.typedName = "five";
    job.programDir = "C:\\home";
    books_test::RecordingFace face;
    ASSERT_EQ(writePicsFile(job, face).result, PicsWriteResult::Written);
    ASSERT_EQ(face.captions.size(), 6u);
    // The index starts at 0 but the caption's count at 1.
    EXPECT_EQ(face.captions[2], "Please wait - Creating Thumbview 3 of 5");
    // Even a 24 x 10 source gives a full-size bitmap.
    EXPECT_EQ(readFile(tempHost() + "/!R29!p4.bmp.bmp").size(), 14938u);
}
