/*
 * Checks the one-line link format, a target and a caption joined by "^", from the text itself up
 * to files on disk. The plain tests split items, build lines and expand the leading markers
 * without touching the disk. The file tests then write links into a folder of the scratch C:
 * drive, compare the raw bytes, read them back, and make sure refused links leave nothing there.
 */
#include "common/hyperlink.h"

#include "tests/support/suite_test.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The first caret separates, so a caption may hold further ones: "C:\a\^b^c" gives the caption
// "b^c". Without a caret the whole item is the target and the caption is empty.
TEST(Hyperlink, SplitsAtTheFirstCaret) {
    struct Case {
        const char* item;
        const char* target;
        const char* caption;
    } const cases[] = {
        {"rt$\\Inbox\\^Inbox", "rt$\\Inbox\\", "Inbox"},
        {"C:\\a\\^b^c", "C:\\a\\", "b^c"},
        {"C:\\no caption\\", "C:\\no caption\\", ""},
        {"^only caption", "", "only caption"},
    };
    for (const auto& c : cases) {
        const common::Hyperlink link = common::splitHyperlinkItem(c.item);
        EXPECT_EQ(link.target, c.target) << c.item;
        EXPECT_EQ(link.caption, c.caption) << c.item;
    }
    EXPECT_EQ(common::hyperlinkLine("c:\\windows\\media\\", "Media"), "c:\\windows\\media\\^Media\r\n");
}

TEST(Hyperlink, ExpandsTheMarkers) {
    // In this setup the profile root is the parent of all profiles, so "!\" needs the user name
    // added: the root plus "anna" plus the rest.
    const common::MarkerBases xp{"C:\\Program Files\\Torvane 2009\\system", "C:\\Program Files\\Torvane 2009",
                                 "C:\\documents and settings\\", "anna"};
    common::MarkerBases win98 = xp;
    // With no profile root there is nothing to put in place of "!", and the target must come back
    // unchanged.
    win98.profileRoot.clear();
    common::MarkerBases vista = xp;
    // Here the root is already the user's own folder, so "anna" must not be added a second time.
    vista.profileRoot = "C:\\users\\anna";

    struct Case {
        const common::MarkerBases* bases;
        const char* target;
        const char* expanded;
    } const cases[] = {
        {&xp, "hd$\\toolbar1\\", "C:\\Program Files\\Torvane 2009\\system\\toolbar1\\"},
        {&xp, "rt$\\Inbox\\", "C:\\Program Files\\Torvane 2009\\Inbox\\"},
        {&xp, "!\\My Documents\\", "C:\\documents and settings\\anna\\My Documents\\"},
        {&vista, "!\\Documents\\", "C:\\users\\anna\\Documents\\"},
        {&win98, "!\\My Documents\\", "!\\My Documents\\"},
        {&xp, "c:\\windows\\media\\welcome.wav", "c:\\windows\\media\\welcome.wav"},
        {&xp, "x:\\hd$\\", "x:\\hd$\\"}, // only a leading marker counts
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::expandHyperlinkTarget(c.target, *c.bases), c.expanded) << c.target;
}

class HyperlinkFileTest : public suite_test::SuiteTest {};

TEST_F(HyperlinkFileTest, HyperlinkFileRoundTrip) {
    std::filesystem::create_directories(driveC + "/links");
    ASSERT_TRUE(common::writeHyperlinkFile("C:\\links", "rt$\\Inbox\\", "Inbox"));
    EXPECT_EQ(readFile(driveC + "/links/Inbox.hyp"), "rt$\\Inbox\\^Inbox\r\n");
    const common::Hyperlink link = common::readHyperlinkFile("C:\\links\\Inbox.hyp");
    EXPECT_EQ(link.target, "rt$\\Inbox\\");
    EXPECT_EQ(link.caption, "Inbox");

    // The first line is read whole: a comma belongs to the target.
    writeFile(driveC + "/links/old.hyp", "C:\\data,old\\^Old data\r\n");
    EXPECT_EQ(common::readHyperlinkFile("C:\\links\\old.hyp").target, "C:\\data,old\\");
    EXPECT_EQ(common::readHyperlinkFile("C:\\links\\old.hyp").caption, "Old data");
    // A missing file gives an empty target, which callers can test for.
    EXPECT_EQ(common::readHyperlinkFile("C:\\links\\missing.hyp").target, "");

    // In a drive root the name follows the root's backslash directly.
    ASSERT_TRUE(common::writeHyperlinkFile("C:\\", "C:\\links\\", "Links"));
    // Joining with a backslash regardless would give "C:\\Links.hyp" for a root.
    EXPECT_EQ(readFile(driveC + "/Links.hyp"), "C:\\links\\^Links\r\n");
}

TEST_F(HyperlinkFileTest, HyperlinkCaptionMustStayInTheFolder) {
    std::filesystem::create_directories(driveC + "/links");
    EXPECT_FALSE(common::writeHyperlinkFile("C:\\links", "C:\\x\\", "..\\escape"));
    // The caption follows the first "^", so only the target may not hold one.
    EXPECT_FALSE(common::writeHyperlinkFile("C:\\links", "C:\\x^y\\", "xy"));
    // Had the caption been used as a path, "..\escape" would have landed one level above the links
    // folder, in the drive root.
    EXPECT_FALSE(std::filesystem::exists(driveC + "/escape.hyp"));
    EXPECT_TRUE(std::filesystem::is_empty(driveC + "/links"));
}

} // namespace
