// Toolbar item files: the record as the bitmap and icon layouts read it, the record the add
// command writes, and one file written and read back.
#include "hub/toolbars/toolbar_item_file.h"

#include "platform/forms/testing/forms_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using hub::ToolbarRecord;

// The last 256 bytes of a written record before its line end: without its leading "^".
std::string tailOf(const std::string& record) { return record.substr(record.size() - 256); }

TEST(ToolbarItemRecord, BitmapLayoutReadsAsTheLoaderDoes) {
    const std::string desktopDir = "C:\\WINDOWS\\";
    struct Case {
        const char* what;
        std::string written; // the record as written, "^" first
        std::string target, caption;
    };
    // 260 characters: with both marks and Cap the record is 265 bytes, so its last 256 lose the
    // leading "^" and 8 characters of the target, hence substr(8).
    const std::string longTarget = "C:\\" + std::string(257, 'x');
    // The record is cut at the first "*" after its first character, then split at the last "^". So
    // C:\a*b.exe^Ed becomes C:\a with no mark left, and the caption falls back to Notes, the file
    // name without its extension. C:\t.exe^My^Tool splits into C:\t.exe^My and Tool.
    const Case cases[] = {
        {"plain file", "^C:\\bin\\ed.exe^Editor", "C:\\bin\\ed.exe", "Editor"},
        {"no \"^\" before the last character", "^C:\\bin\\ed.exe^", "C:\\bin\\ed.exe^", "Notes"},
        {"no \"^\" at all", "^C:\\bin\\ed.exe", "C:\\bin\\ed.exe", "Notes"},
        {"\"*\" first is kept", "^*\\system\\^Home", "*\\system\\", "Home"},
        {"\"*\" inside cuts", "^C:\\a*b.exe^Ed", "C:\\a", "Notes"},
        {"\"*\" in the caption cuts", "^C:\\a.exe^Best*Tool", "C:\\a.exe", "Best"},
        {"wd$ is the desktop", "^wd$^Desktop", "C:\\WINDOWS\\desktop\\", "Desktop"},
        {"\"^\" typed in a caption", "^C:\\t.exe^My^Tool", "C:\\t.exe^My", "Tool"},
        {"a folder", "^C:\\music\\^Music", "C:\\music\\", "Music"},
        // Longer than the reader's 256 characters: it sees their last 256 only.
        {"record too long", "^" + longTarget + "^Cap", longTarget.substr(8), "Cap"},
    };
    for (const Case& c : cases) {
        std::string record = c.written;
        // Filled to 257 bytes, so that tailOf drops just the leading "^". A longer record is left
        // as it is and loses more.
        if (record.size() < 257) record.append(257 - record.size(), '*');
        const ToolbarRecord read = hub::readBitmapRecord(tailOf(record), "Notes.hpp", desktopDir);
        EXPECT_EQ(read.target, c.target) << c.what;
        EXPECT_EQ(read.caption, c.caption) << c.what;
    }
}

TEST(ToolbarItemRecord, IconLayoutTakesEverythingAfterItsLastMark) {
    std::string record = "^C:\\bin\\ed.exe^Editor";
    // The text takes 21 bytes, so 235 blanks follow. This layout does not trim them, and they come
    // back as part of the caption.
    record.append(256 - record.size(), ' ');
    const auto read = hub::readIconRecord(record);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->target, "C:\\bin\\ed.exe");
    EXPECT_EQ(read->caption, "Editor" + std::string(256 - 21, ' '));
    // A mark in the 256th byte is not looked at.
    EXPECT_FALSE(hub::readIconRecord(std::string(255, 'a') + "^"));
}

TEST(ToolbarItemRecord, WrittenRecordsFillTo257) {
    const std::string target = "C:\\" + std::string(27, 't'); // 30 characters
    const std::string record = hub::toolbarItemRecord(target, "Tool");
    // The two marks, the 30-character target and Tool take 36 bytes, which leaves 221 of the 257
    // for the fill.
    EXPECT_EQ(record, "^" + target + "^Tool" + std::string(221, '*'));
    const std::string longer = hub::toolbarItemRecord(std::string(300, 't'), "Tool");
    EXPECT_EQ(longer.size(), 306u); // no fill
    // Bytes are counted: a caption outside ASCII is one byte a character.
    EXPECT_EQ(hub::toolbarItemRecord("C:\\a", "Caf\xC3\xA9 \xE2\x82\xAC"),
              "^C:\\a^Caf\xE9 ?" + std::string(245, '*'));
}

class ToolbarItemFiles : public forms::testing::FormsTest {};

TEST_F(ToolbarItemFiles, WrittenItemReadsBackAndShortFilesAreSkipped) {
    const std::string folder = driveC + "/toolbar1";
    std::filesystem::create_directories(folder);
    const auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    };
    const std::string picture = "BM" + std::string(300, '\x01');
    write("Caf\xC3\xA9.hpp", picture + hub::toolbarItemRecord("C:\\music\\", "Caf\xC3\xA9") + "\r\n");
    // 202 bytes in all, fewer than the 256 a record's tail needs, so there is nothing to read.
    write("short.hpp", "BM" + std::string(200, '\x01'));
    // The icon layout has 766 bytes before its record of 256. The text takes 13 of those and
    // blanks fill the rest.
    write("icon.hpp", std::string(766, '\0') + "^C:\\a.exe^Old" + std::string(256 - 13, ' ') + "\r\n");
    // 900 bytes leave 134 after the first 766, too few for a record.
    write("iconshort.hpp", std::string(900, '\0'));

    const auto item = hub::readToolbarItemFile("C:\\toolbar1", "Caf\xC3\xA9.hpp", "C:\\WINDOWS\\");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->file, "Caf\xC3\xA9.hpp");
    EXPECT_EQ(item->record.target, "C:\\music\\");
    // The caption is UTF-8 in memory but one byte a character in the file, so equality here covers
    // the conversion both ways.
    EXPECT_EQ(item->record.caption, "Caf\xC3\xA9");
    EXPECT_FALSE(hub::readToolbarItemFile("C:\\toolbar1", "short.hpp", ""));
    EXPECT_FALSE(hub::readToolbarItemFile("C:\\toolbar1", "iconshort.hpp", ""));
    EXPECT_FALSE(hub::readToolbarItemFile("C:\\toolbar1", "missing.hpp", ""));
    const auto old = hub::readToolbarItemFile("C:\\toolbar1", "icon.hpp", "");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->record.target, "C:\\a.exe");
    EXPECT_EQ(old->record.caption.substr(0, 3), "Old");
}

TEST_F(ToolbarItemFiles, FolderListsVisibleItemFilesInNameOrder) {
    const std::string folder = driveC + "/toolbar1";
    std::filesystem::create_directories(folder + "/dir.hpp");
    // The extension matches in either case, but it must be the whole extension. The folder
    // dir.hpp, the .hppx file and the name with a leading dot stay out.
    for (const char* name : {"b.hpp", "A.HPP", "10.hpp", "notes.txt", "x.hppx", ".hidden.hpp"})
        std::ofstream(folder + "/" + name) << "x";
    EXPECT_EQ(hub::toolbarItemNames("C:\\toolbar1"), (std::vector<std::string>{"10.hpp", "A.HPP", "b.hpp"}));
}

TEST(ToolbarItemRecord, CaptionsThatCanNameAnItemFile) {
    // A caption becomes a file name, so this check also refuses wildcards, quotes and control
    // characters such as the tab. isSingleComponent below serves names already on disk and refuses
    // those that are empty, are dots or hold a separator or colon.
    for (const char* good : {"Editor", "My tool 2", "Caf\xC3\xA9", "a.b"})
        EXPECT_TRUE(hub::isItemFileName(good)) << good;
    for (const char* bad :
         {"", ".", "..", "a\\b", "a/b", "..\\x", "c:x", "a*", "a?", "\"a\"", "<a>", "a|b", "a\tb"})
        EXPECT_FALSE(hub::isItemFileName(bad)) << bad;
    // An item file to remove may hold any character but a separator: "*.hpp" names one file.
    for (const char* one : {"*.hpp", "a?.hpp", "Editor.hpp"}) EXPECT_TRUE(hub::isSingleComponent(one)) << one;
    for (const char* not_one : {"", ".", "..", "..\\x.hpp", "a/b.hpp", "c:x.hpp"})
        EXPECT_FALSE(hub::isSingleComponent(not_one)) << not_one;
}

} // namespace
