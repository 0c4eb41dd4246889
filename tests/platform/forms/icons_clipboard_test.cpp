// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// Shell icons by type (folders, text, unknown types, icons held in .ico files and programs),
// drawn into picture boxes and image lists; the clipboard with text and pictures.
#include "platform/forms/clipboard.h"
#include "platform/forms/icon_resources.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/shell_icons.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/icon_files.h"

#include <QBuffer>
#include <QImage>

#include <cstdint>
#include <filesystem>

namespace {

using namespace forms;
namespace ft = forms::testing;

using ft::programWithIcon;
using ft::solidIcon;
namespace fs = std::filesystem;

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

    // A program of a gigabyte is read only where its headers point: its icon is found after a
    // few kilobytes of reads, as in a file of its own size (sparse here, so it takes no disk).
    std::uint64_t asked = 0;
    const ProgramReader huge{std::uint64_t(1) << 30, [&](std::uint64_t at, std::size_t n) {
                                 asked += n;
                                 return at < program.size() ? program.substr(std::size_t(at), n)
                                                            : std::string(n, '\0');
                             }};
    EXPECT_EQ(iconFileFromProgram(huge), ico);
    EXPECT_LT(asked, 64u << 10);
    writeFile(driveC + "/big.exe", program);
    fs::resize_file(driveC + "/big.exe", std::uintmax_t(1) << 30);
    EXPECT_EQ(ExtractIcon("C:\\big.exe").Type(), PictureType::Icon);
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
