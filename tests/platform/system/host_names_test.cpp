// Host names are bytes, the programs' texts UTF-8: the conversion between them loses nothing,
// and names are shown with their control characters visible.
#include "platform/system/drives.h"
#include "platform/system/host_names.h"
#include "tests/support/suite_test.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Names a Linux folder can hold, as bytes.
const char* const kHostNames[] = {
    "plain.txt",
    "caf\xc3\xa9.uue",          // valid UTF-8
    "caf\xe9.uue",              // a Latin-1 byte, no UTF-8
    "\xff\xfe.uue",             // bytes that never start a character
    "\xed\xa0\x80.uue",         // an encoded surrogate
    "\xc0\xaf.uue",             // an overlong "/"
    "\xf4\x90\x80\x80.uue",     // past U+10FFFF
    "\xef\xbe\x80\xef\xbf\xbf", // valid UTF-8 inside the reserved range
    "cut\xe2\x82",              // a character cut short
    "new\nline.txt",
    "tab\there",
};

TEST(HostNames, EveryByteSequenceComesBackUnchanged) {
    for (const char* name : kHostNames) {
        SCOPED_TRACE(name);
        const std::string text = sys::textOfHostName(name);
        EXPECT_EQ(sys::hostNameOfText(text), name);
        // The text is valid UTF-8: read as host bytes again it holds no invalid byte to escape.
        EXPECT_EQ(sys::hostNameOfText(sys::textOfHostName(text)), text);
    }
    // Every single byte too.
    for (int b = 1; b < 256; ++b) {
        const std::string name(1, static_cast<char>(b));
        EXPECT_EQ(sys::hostNameOfText(sys::textOfHostName(name)), name) << b;
    }
}

TEST(HostNames, KnownAnswers) {
    struct Case {
        const char* host;
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"plain.txt", "plain.txt", "plain.txt"},
        {"caf\xc3\xa9", "caf\xc3\xa9", "caf\xc3\xa9"},
        {"\xff\xfe.uue", "\xee\xbf\xbf\xee\xbf\xbe.uue", "\xef\xbf\xbd\xef\xbf\xbd.uue"},
        {"a\xe9", "a\xee\xbf\xa9", "a\xef\xbf\xbd"},
        {"new\nline.txt", "new\nline.txt", "new\xe2\x90\x8aline.txt"},
        {"tab\there", "tab\there", "tab\xe2\x90\x89here"},
        {"del\x7f", "del\x7f", "del\xe2\x90\xa1"},
        // A right-to-left override would draw "photo<RLO>gnp.sh" as "photohs.png".
        {"photo\xe2\x80\xaegnp.sh", "photo\xe2\x80\xaegnp.sh", "photo<U+202E>gnp.sh"},
        {"a\xe2\x81\xa7"
         "b\xe2\x80\x8f",
         "a\xe2\x81\xa7"
         "b\xe2\x80\x8f",
         "a<U+2067>b<U+200F>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(sys::textOfHostName(c.host), c.text);
        EXPECT_EQ(sys::visibleText(c.text), c.shown);
    }
}

TEST(HostNames, ABackslashInAnEntrysNameStaysPartOfIt) {
    struct Case {
        const char* host;
        const char* entryText;
    };
    const Case cases[] = {
        {"back\\slash.txt", "back\xee\xbd\x9cslash.txt"},
        {"\\", "\xee\xbd\x9c"},
        {"lit\xee\xbd\x9c", "lit\xee\xbf\xae\xee\xbe\xbd\xee\xbe\x9c"}, // the stand-in itself, byte by byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(sys::textOfHostEntry(c.host), c.entryText);
        EXPECT_EQ(sys::hostNameOfText(c.entryText), c.host);
        EXPECT_EQ(sys::hostNameOfText(sys::textOfHostName(c.host)), c.host);
    }
    EXPECT_EQ(sys::textOfHostName("a\\b"), "a\\b"); // in a path or a command line it separates
    EXPECT_EQ(sys::visibleText(sys::textOfHostEntry("back\\slash.txt")), "back\\slash.txt");
}

// What a list shows of a name: the marks that turn the drawing order by their codes, tabs and
// everything else as they are.
TEST(HostNames, ListsShowTheMarksThatTurnTheDrawingOrder) {
    EXPECT_EQ(sys::visibleDirectionMarks("photo\xe2\x80\xaegnp.sh\tsize"), "photo<U+202E>gnp.sh\tsize");
    EXPECT_EQ(sys::visibleDirectionMarks("caf\xc3\xa9 \xd8\x9c\xee\xbf\xbf"),
              "caf\xc3\xa9 <U+061C>\xee\xbf\xbf");
    EXPECT_EQ(sys::visibleDirectionMarks("bad\xff"), "bad\xff");
}

class HostNamesOnDrives : public suite_test::SuiteTest {};

TEST_F(HostNamesOnDrives, ANameWithABackslashIsNeverAFolderAndAFile) {
    const std::string odd = driveC + "/dir/back\\slash.txt";
    const std::string inFolder = driveC + "/dir/back/slash.txt";
    writeFile(odd, "one");
    writeFile(inFolder, "two");
    const std::string windowsPath = sys::toWindowsPath(odd);
    EXPECT_EQ(windowsPath, "C:\\dir\\back\xee\xbd\x9cslash.txt");
    EXPECT_EQ(sys::toHostPath(windowsPath), odd);
    EXPECT_EQ(sys::toHostPath("c:\\DIR\\BACK\xee\xbd\x9cSLASH.TXT"), odd);
    EXPECT_EQ(sys::toHostPath("C:\\dir\\back\\slash.txt"), inFolder);
    EXPECT_EQ(sys::toWindowsPath(inFolder), "C:\\dir\\back\\slash.txt");
}

TEST_F(HostNamesOnDrives, WindowsPathsReachTheFilesTheyName) {
    for (const char* name : kHostNames) {
        SCOPED_TRACE(name);
        const std::string file = driveC + "/names/" + name;
        writeFile(file, "x");
        const std::string windowsPath = sys::toWindowsPath(file);
        EXPECT_EQ(windowsPath, "C:\\names\\" + sys::textOfHostName(name));
        EXPECT_EQ(sys::toHostPath(windowsPath), file);
        // Typed in another case, the name still finds the file.
        EXPECT_EQ(sys::toHostPath("c:\\NAMES\\" + sys::textOfHostName(name)), file);
    }
}

} // namespace
