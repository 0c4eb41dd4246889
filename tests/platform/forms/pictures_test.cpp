// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// LoadPicture and SavePicture: each format, pictures with bytes behind them, limits, failures.
#include "platform/forms/internal/qt.h"
#include "platform/forms/picture_loading.h"
#include "platform/forms/picture_thumbnail.h"
#include "platform/forms/testing/forms_test.h"
#include "tests/support/hostile_files.h"

#include <QBuffer>
#include <QImage>

#include <functional>

using namespace forms;
using forms::testing::FormsTest;

namespace {

// Encodes a plain picture in memory with Qt's own writer for that format, so the tests need no
// picture files at hand. The default 8 x 6 has unequal sides.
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

// A bitmap whose header claims 40000 x 40000 pixels over a 4 x 4 body.
std::string hugeBitmap()
{
    std::string huge = encode("BMP", Qt::red, 4, 4);
    // Overwrites four bytes in place, lowest byte first, so the file keeps its length. 40000 is
    // 0x9C40 and becomes the bytes 40 9C 00 00.
    const auto putLE = [&](size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            huge[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
    };
    // A BMP has 14 bytes of file header, then 4 bytes giving the size of the info header, so the
    // width starts at offset 18 and the height at 22.
    putLE(18, 40000);
    putLE(22, 40000);
    return huge;
}

// A 1 x 1 GIF whose only pixel is red (no GIF writer is at hand).
const std::string kRedGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;", 35);

// A JPEG whose frame header claims 8000 x 6000 pixels over a 16 x 16 body.
std::string hugeJpeg()
{
    std::string jpeg = encode("JPEG", Qt::white, 16, 16);
    // FF C0 marks a baseline frame header. Two bytes of length and one of precision follow the
    // marker, which puts the height at offset 5 and the width at 7. 0x1770 is 6000 and 0x1F40 is
    // 8000. Without the marker the picture goes back unchanged.
    const std::size_t frame = jpeg.find("\xFF\xC0");
    if (frame != std::string::npos)
        jpeg.replace(frame + 5, 4, "\x17\x70\x1F\x40", 4); // height, then width, big-endian
    return jpeg;
}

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
        // The length of 41 is passed because the tail holds a zero byte: 38 characters of line
        // break and text, then \0, \1 and \2. Without it the string would end before the zero.
        for (const std::string& tail : {std::string(), std::string("\r\n-- extra bytes behind the picture --\0\1\2", 41)}) {
            // Starts as a failure, so None below can only come from the call having set it.
            PictureError error = PictureError::InvalidPicture;
            const Picture pic = LoadPicture(put(c.name, c.bytes + tail), &error);
            ASSERT_FALSE(pic.empty()) << c.name << (tail.empty() ? "" : " with a tail");
            EXPECT_EQ(error, PictureError::None);
            EXPECT_EQ(pic.Type(), c.type) << c.name;
            // Read the colour back through a picture box.
            FormRef<Form> holder;
            // With no border and a pixel scale, Point(0, 0) reads the top left pixel of the
            // picture just painted there.
            PictureBox box(&*holder, {0, 0, 300, 300}, {.AutoRedraw = true, .ScaleMode = vbPixels, .BorderStyle = 0});
            box.PaintPicture(pic, 0, 0);
            const std::int32_t got = box.Point(0, 0);
            // JPEG is lossy, so the colours may differ by up to 8 steps a channel.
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
    // The text starts with the bitmap signature BM, so a look at the first two bytes is not enough
    // to refuse it.
    EXPECT_TRUE(LoadPicture(put("junk.bmp", "BM this is not a bitmap"), &error).empty());
    EXPECT_EQ(error, PictureError::InvalidPicture);
    // The variable still holds InvalidPicture from the call before, so this also shows that a call
    // without a failure resets it to None.
    EXPECT_TRUE(LoadPicture("", &error).empty());
    EXPECT_EQ(error, PictureError::None) << "\"\" is the empty picture, not a failure";

    // A bitmap header claiming 40000 x 40000 pixels is refused before anything is allocated.
    EXPECT_TRUE(LoadPicture(put("huge.bmp", hugeBitmap()), &error).empty());
    EXPECT_EQ(error, PictureError::TooLarge);
}

TEST_F(Pictures, TheFileSizeComesFromTheHeaderOrSaysWhyNot)
{
    struct Case {
        const char* name;
        std::string bytes; // "" leaves the file out
        // Compared only where a size comes back; the failing rows hold 0 as filler.
        int width, height;
        PictureError error;
    } cases[] = {
        {"size.png", encode("PNG", Qt::blue, 7, 5), 7, 5, PictureError::None},
        {"size.jpg", encode("JPEG", Qt::white, 9, 4), 9, 4, PictureError::None},
        {"size.gif", kRedGif, 1, 1, PictureError::None},
        {"absent.bmp", "", 0, 0, PictureError::FileNotFound},
        {"junk.png", "this is no picture", 0, 0, PictureError::InvalidPicture},
        {"huge.jpg", hugeJpeg(), 0, 0, PictureError::TooLarge},
    };
    for (const Case& c : cases) {
        const std::string path = c.bytes.empty() ? std::string("C:\\") + c.name : put(c.name, c.bytes);
        // No row expects WriteFailed, so a call that left the variable alone would fail in any
        // row.
        PictureError error = PictureError::WriteFailed;
        const std::optional<PictureSize> size = pictureFileSize(path, &error);
        EXPECT_EQ(error, c.error) << c.name;
        // A size and an error exclude each other: there is a value exactly when the error is None.
        EXPECT_EQ(size.has_value(), c.error == PictureError::None) << c.name;
        if (size) {
            EXPECT_EQ(size->width, c.width) << c.name;
            EXPECT_EQ(size->height, c.height) << c.name;
        }
    }
}

TEST_F(Pictures, SavePictureWritesABitmapThatLoadsAgain)
{
    // The source is a PNG with unequal sides, so the BM signature below proves a conversion, and
    // swapped sides would show after loading again.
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

// clang-format on
namespace {

// Whether any pixel of the picture is that colour.
bool holdsColour(const Picture& picture, QColor colour) {
    // A picture without an image holds no colour. A check that a colour is absent would therefore
    // pass on an empty picture, so the test below also checks the width and looks for a colour
    // that must be there.
    const QImage* image = forms::detail::imageOf(picture);
    if (!image) return false;
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x)
            if (image->pixelColor(x, y).rgb() == colour.rgb()) return true;
    return false;
}

} // namespace

TEST_F(Pictures, AnSvgDrawsNothingFromOutsideItselfOnAnyRoad) {
    // A followed reference would show or hang: the PNG and the style sheet both bring in magenta,
    // reading a FIFO without a writer blocks, and /dev/zero has no end. The SVG's own rectangle is
    // green, so green must remain and magenta must not appear.
    const std::string outside = driveC + "/outside.png", fifo = driveC + "/fifo.png",
                      sheet = driveC + "/s.css";
    writeFile(outside, encode("PNG", Qt::magenta, 40, 40));
    writeFile(sheet, "rect { fill: #ff00ff }");
    suite_test::makeFifo(fifo);
    suite_test::makeFifo(driveC + "/pipe.svg");
    const std::string svg =
        "<?xml version=\"1.0\"?><?xml-stylesheet type=\"text/css\" href=\"" + sheet +
        "\"?><svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "width=\"40\" height=\"40\"><rect width=\"40\" height=\"40\" fill=\"#20c040\"/>"
        "<image width=\"40\" height=\"40\" xlink:href=\"" +
        outside +
        "\"/>"
        "<image width=\"40\" height=\"40\" xlink:href=\"outside.png\"/>"
        "<image width=\"40\" height=\"40\" xlink:href=\"" +
        fifo +
        "\"/>"
        "<image width=\"40\" height=\"40\" xlink:href=\"/dev/zero\"/></svg>";
    const std::string path = put("ext.svg", svg);
    const std::string named = put("ext.png", svg); // named as another kind
    // Set up after the files are written and before the first load, so the list checked at the end
    // is about the loaders and not the test's own writes.
    suite_test::OpenWatch watch({outside, fifo, sheet});

    using Road = std::function<Picture(const std::string&)>;
    // Gives the four loaders one signature. The one taking bytes ignores the path and gets the
    // same SVG text in both rounds.
    const struct {
        const char* road;
        Road load;
    } roads[] = {
        {"LoadPicture", [](const std::string& p) { return LoadPicture(p); }},
        {"LoadPictureFromBytes", [&](const std::string&) { return LoadPictureFromBytes(svg); }},
        {"LoadPictureThumbnail", [](const std::string& p) { return LoadPictureThumbnail(p, 40, 40); }},
        {"LoadPicturePart", [](const std::string& p) { return LoadPicturePart(p, 0, 0, 40, 40); }},
    };
    for (const auto& r : roads)
        for (const std::string& p : {path, named}) {
            const Picture picture = r.load(p);
            EXPECT_EQ(picture.widthPixels(), 40) << r.road << " " << p;
            EXPECT_TRUE(holdsColour(picture, QColor(0x20, 0xc0, 0x40))) << r.road << " " << p;
            EXPECT_FALSE(holdsColour(picture, Qt::magenta)) << r.road << " " << p;
        }
    const std::optional<PictureSize> size = pictureFileSize(path);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 40);
    EXPECT_EQ(watch.opened(), std::vector<std::string>{});

    // A FIFO named as a picture is no picture: nothing waits on it.
    PictureError error = PictureError::None;
    // The FIFO is there under that name, yet the answer expected is the one for a missing file.
    EXPECT_TRUE(LoadPicture("C:\\pipe.svg", &error).empty());
    EXPECT_EQ(error, PictureError::FileNotFound);
    EXPECT_TRUE(LoadPictureThumbnail("C:\\pipe.svg", 40, 40, &error).empty());
    EXPECT_EQ(error, PictureError::FileNotFound);
    EXPECT_FALSE(pictureFileSize("C:\\pipe.svg").has_value());
}
