// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// LoadPicture and SavePicture: each format, pictures with bytes behind them, limits, failures.
#include "platform/forms/testing/forms_test.h"

#include <QBuffer>
#include <QImage>

using namespace forms;
using forms::testing::FormsTest;

namespace {

std::string encode(const char* format, QColor colour, int w = 8, int h = 6)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes.toStdString();
}

// A 1 x 1 GIF whose only pixel is red (no GIF writer is at hand).
const std::string kRedGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;", 35);

class Pictures : public FormsTest {
protected:
    std::string put(const std::string& name, const std::string& bytes)
    {
        writeFile(driveC + "/" + name, bytes);
        return "C:\\" + name;
    }
};

} // namespace

TEST_F(Pictures, EachFormatLoadsAlsoWithBytesBehindThePicture)
{
    struct Case {
        const char* name;
        std::string bytes;
        PictureType type;
        Colour colour;
    } cases[] = {
        {"a.bmp", encode("BMP", Qt::red), PictureType::Bitmap, vbRed},
        {"a.png", encode("PNG", Qt::blue), PictureType::Bitmap, vbBlue},
        {"a.jpg", encode("JPEG", Qt::white), PictureType::Bitmap, vbWhite},
        {"a.ico", encode("ICO", Qt::green), PictureType::Icon, vbGreen},
        {"a.gif", kRedGif, PictureType::Bitmap, vbRed},
    };
    for (const Case& c : cases) {
        for (const std::string& tail : {std::string(), std::string("\r\n-- extra bytes behind the picture --\0\1\2", 41)}) {
            PictureError error = PictureError::InvalidPicture;
            const Picture pic = LoadPicture(put(c.name, c.bytes + tail), &error);
            ASSERT_FALSE(pic.empty()) << c.name << (tail.empty() ? "" : " with a tail");
            EXPECT_EQ(error, PictureError::None);
            EXPECT_EQ(pic.Type(), c.type) << c.name;
            // Read the colour back through a picture box.
            FormRef<Form> holder;
            PictureBox box(&*holder, {0, 0, 300, 300}, {.AutoRedraw = true, .ScaleMode = vbPixels, .BorderStyle = 0});
            box.PaintPicture(pic, 0, 0);
            const std::int32_t got = box.Point(0, 0);
            EXPECT_NEAR(redOf(Colour(got)), redOf(c.colour), 8) << c.name;
            EXPECT_NEAR(blueOf(Colour(got)), blueOf(c.colour), 8) << c.name;
        }
    }
}

TEST_F(Pictures, FailuresSayWhyAndGiveTheEmptyPicture)
{
    PictureError error = PictureError::None;
    EXPECT_TRUE(LoadPicture("C:\\missing.bmp", &error).empty());
    EXPECT_EQ(error, PictureError::FileNotFound);
    EXPECT_TRUE(LoadPicture(put("junk.bmp", "BM this is not a bitmap"), &error).empty());
    EXPECT_EQ(error, PictureError::InvalidPicture);
    EXPECT_TRUE(LoadPicture("", &error).empty());
    EXPECT_EQ(error, PictureError::None) << "\"\" is the empty picture, not a failure";

    // A bitmap header claiming 40000 x 40000 pixels is refused before anything is allocated.
    std::string huge = encode("BMP", Qt::red, 4, 4);
    const auto putLE = [&](size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            huge[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
    };
    putLE(18, 40000);
    putLE(22, 40000);
    EXPECT_TRUE(LoadPicture(put("huge.bmp", huge), &error).empty());
    EXPECT_EQ(error, PictureError::TooLarge);
}

TEST_F(Pictures, SavePictureWritesABitmapThatLoadsAgain)
{
    const Picture pic = LoadPicture(put("a.png", encode("PNG", QColor(0, 128, 255), 5, 3)));
    ASSERT_TRUE(SavePicture(pic, "C:\\saved.bmp"));
    const std::string bytes = readFile(driveC + "/saved.bmp");
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    const Picture again = LoadPicture("C:\\saved.bmp");
    EXPECT_EQ(again.widthPixels(), 5);
    EXPECT_EQ(again.heightPixels(), 3);
    EXPECT_FALSE(SavePicture(Picture(), "C:\\empty.bmp"));
    EXPECT_FALSE(stockPicture(StockPicture::Folder).empty());
}
