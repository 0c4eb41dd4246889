// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// Shell icons by type (folders, text, unknown types, icons held in .ico files and programs),
// drawn into picture boxes and image lists; the clipboard with text and pictures.
#include "platform/forms/clipboard.h"
#include "platform/forms/icon_resources.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/shell_icons.h"
#include "platform/forms/testing/forms_test.h"

#include <QBuffer>
#include <QImage>

#include <filesystem>

namespace {

using namespace forms;
namespace ft = forms::testing;

// An .ico file of one solid square, as an icon editor writes it.
std::string solidIcon(QRgb colour, int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "ICO");
    return bytes.toStdString();
}

void put(std::string& s, size_t at, std::uint32_t v, int n)
{
    if (s.size() < at + size_t(n))
        s.resize(at + size_t(n));
    for (int i = 0; i < n; ++i)
        s[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

// A minimal 32-bit program file whose resources hold the icon of a one-image .ico file.
std::string programWithIcon(const std::string& ico)
{
    const std::uint32_t imageAt = std::uint8_t(ico[18]) | std::uint8_t(ico[19]) << 8;
    const std::string image = ico.substr(imageAt);
    std::string rsrc;
    auto dir = [&](size_t at, std::vector<std::pair<std::uint32_t, std::uint32_t>> entries) {
        put(rsrc, at + 14, std::uint32_t(entries.size()), 2);
        for (size_t i = 0; i < entries.size(); ++i) {
            put(rsrc, at + 16 + i * 8, entries[i].first, 4);
            put(rsrc, at + 20 + i * 8, entries[i].second, 4);
        }
    };
    const std::uint32_t rva = 0x1000, sub = 0x80000000u;
    dir(0, {{3, sub | 32}, {14, sub | 56}});
    dir(32, {{1, sub | 80}});
    dir(56, {{1, sub | 104}});
    dir(80, {{0x409, 128}});
    dir(104, {{0x409, 144}});
    put(rsrc, 128, rva + 160, 4);
    put(rsrc, 132, std::uint32_t(image.size()), 4);
    put(rsrc, 144, rva + 160 + std::uint32_t(image.size()), 4);
    put(rsrc, 148, 20, 4);
    rsrc.resize(160);
    rsrc += image;
    std::string group(6, '\0');
    put(group, 2, 1, 2);
    put(group, 4, 1, 2);
    group += ico.substr(6, 12);
    put(group, 18, 1, 2);
    rsrc += group;

    std::string pe(0x200, '\0');
    pe[0] = 'M';
    pe[1] = 'Z';
    put(pe, 0x3C, 0x40, 4);
    pe.replace(0x40, 4, std::string("PE\0\0", 4));
    put(pe, 0x44, 0x14C, 2);      // machine
    put(pe, 0x46, 1, 2);          // one section
    put(pe, 0x54, 224, 2);        // optional header size
    put(pe, 0x58, 0x10B, 2);      // PE32
    put(pe, 0x58 + 96 + 16, rva, 4);
    put(pe, 0x58 + 96 + 20, std::uint32_t(rsrc.size()), 4);
    const size_t section = 0x58 + 224;
    pe.replace(section, 5, ".rsrc");
    put(pe, section + 8, std::uint32_t(rsrc.size()), 4);
    put(pe, section + 12, rva, 4);
    put(pe, section + 16, std::uint32_t(rsrc.size()), 4);
    put(pe, section + 20, 0x200, 4);
    return pe + rsrc;
}

class IconsTest : public ft::FormsTest {};

TEST_F(IconsTest, FoldersTextAndUnknownTypesGetIconsAtBothSizes)
{
    std::filesystem::create_directories(driveC + "/docs");
    writeFile(driveC + "/docs/notes.txt", "plain words\n");
    writeFile(driveC + "/docs/blob.qqzz", std::string("\x01\x02\x00\xff", 4));
    for (int size : {16, 32}) {
        SCOPED_TRACE(size);
        const Picture folder = shellIcon("C:\\docs", size);
        const Picture text = shellIcon("C:\\docs\\notes.txt", size);
        const Picture unknown = shellIcon("C:\\docs\\blob.qqzz", size);
        const Picture missing = shellIcon("C:\\docs\\not there.txt", size);
        for (const Picture* p : {&folder, &text, &unknown, &missing}) {
            ASSERT_FALSE(p->empty());
            EXPECT_EQ(p->widthPixels(), size);
            EXPECT_EQ(p->heightPixels(), size);
        }
        EXPECT_NE(ft::pixel(folder, size / 2, size / 2), ft::pixel(text, size / 2, size / 2));
    }
}

TEST_F(IconsTest, IconsHeldInIcoFilesAndProgramsAreUsed)
{
    const std::string ico = solidIcon(qRgb(255, 0, 0), 32);
    ASSERT_FALSE(ico.empty());
    const std::string program = programWithIcon(ico);
    EXPECT_EQ(iconFileFromProgram(program), ico);
    EXPECT_EQ(iconFileFromProgram(program, 1), "");
    // Cut anywhere, the file yields nothing and reads nothing past its end.
    for (size_t n = 0; n < program.size(); n += 7)
        EXPECT_EQ(iconFileFromProgram(program.substr(0, n)), "") << n;

    writeFile(driveC + "/red.ico", ico);
    writeFile(driveC + "/tool.exe", program);
    writeFile(driveC + "/plain.exe", "MZ not really a program");
    for (const char* path : {"C:\\red.ico", "C:\\tool.exe"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ExtractIcon(path).Type(), PictureType::Icon);
        const Picture shown = shellIcon(path, 16);
        EXPECT_EQ(shown.widthPixels(), 16);
        EXPECT_EQ(ft::pixel(shown, 8, 8), 0x0000FF); // red, as 0xBBGGRR
    }
    EXPECT_TRUE(ExtractIcon("C:\\plain.exe").empty());
    EXPECT_FALSE(shellIcon("C:\\plain.exe").empty()); // a program without an icon: by its type
}

TEST_F(IconsTest, IconsDrawIntoPictureBoxesAndImageLists)
{
    class Holder : public Form {
    public:
        PictureBox Box{this, {0, 0, 600, 600}, {.BackColor = 0xFFFFFF, .AutoRedraw = true, .ScaleMode = vbPixels}};
        forms::ImageList Icons{this, {}};
    };
    FormRef<Holder> form;
    writeFile(driveC + "/red.ico", solidIcon(qRgb(255, 0, 0), 32));
    const Picture icon = shellIcon("C:\\red.ico", 16);
    DrawIcon(form->Box, icon, 2, 2);
    EXPECT_EQ(form->Box.Point(10, 10), 0x0000FF);
    EXPECT_EQ(form->Box.Point(30, 30), 0xFFFFFF);
    form->Box.Cls();
    form->Icons.Add(form->Box.Image(), "red.ico");
    EXPECT_TRUE(form->Icons.exists("red.ico"));
}

TEST_F(IconsTest, ClipboardCarriesTextAndPictures)
{
    Clipboard::Clear();
    EXPECT_EQ(Clipboard::GetText(), "");
    Clipboard::SetText("C:\\docs\\naïve.txt");
    EXPECT_EQ(Clipboard::GetText(), "C:\\docs\\naïve.txt");
    EXPECT_TRUE(Clipboard::GetFormat(vbCFText));
    EXPECT_FALSE(Clipboard::GetFormat(vbCFBitmap));

    writeFile(driveC + "/red.ico", solidIcon(qRgb(255, 0, 0), 32));
    Clipboard::SetData(ExtractIcon("C:\\red.ico"));
    EXPECT_TRUE(Clipboard::GetFormat(vbCFBitmap));
    const Picture back = Clipboard::GetData();
    EXPECT_EQ(back.widthPixels(), 32);
    EXPECT_EQ(ft::pixel(back, 16, 16), 0x0000FF);
    Clipboard::Clear();
    EXPECT_TRUE(Clipboard::GetData().empty());
}

} // namespace
