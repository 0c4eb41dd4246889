/*
 * Checks how interpretCommandLine turns the start-up text into a folder, a name, captions, flags
 * and the next step, and how the suite's root is taken from the program folder. The function gets
 * the root and a length probe as arguments, so the tests touch no disk. One table runs whole
 * command lines and compares the common results; the last test looks at the switches and the
 * values the table has no column for. Many results are optional, and the tests keep "not set"
 * apart from "set to empty".
 */
#include "decoder/launcher/command_line.h"

#include "common/path_parts.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using decoder::interpretCommandLine;
using decoder::StartNext;

const std::string kRoot = "C:\\Program Files\\Torvane 2009";

// Files the probe knows: an empty ZIP and a text file; every other path cannot be measured.
std::optional<std::int64_t> probe(const std::string& path) {
    // A length of 0 and an unknown file are different answers: empty.zip is measured as 0 and
    // leaves the captions alone, while b.zip cannot be measured and is treated like a file with
    // content.
    static const std::map<std::string, std::int64_t> lengths = {{"C:\\in\\empty.zip", 0},
                                                                {"C:\\in\\a.txt", 12}};
    auto it = lengths.find(path);
    return it == lengths.end() ? std::nullopt : std::optional<std::int64_t>(it->second);
}

// A backslash at the end does not count as a level, so "C:\a\b\" gives "C:\a" and "C:\" gives
// nothing. The parent of a folder directly on the drive is "C:", without a backslash.
TEST(SuiteRoot, IsTheFolderAboveTheProgramFolder) {
    EXPECT_EQ(common::parentFolder("C:\\Program Files\\Torvane 2009\\system"), kRoot);
    EXPECT_EQ(common::parentFolder("C:\\system"), "C:");
    EXPECT_EQ(common::parentFolder("C:\\"), "");
    EXPECT_EQ(common::parentFolder("C:\\a\\b\\"), "C:\\a");
}

struct Case {
    const char* line;
    const char* dir;  // "-" unset
    const char* name; // "-" unset
    // Unlike the folder and the name, an unset label3 is compared as "", so the table cannot tell
    // unset from empty here.
    const char* label3;
    const char* apt1; // "-" captions stay as start-up set them
    bool option3;
    StartNext next;
};

TEST(CommandLine, FormsAndEdgeCases) {
    const std::string longPath =
        "C:\\a folder with a rather long name\\below it\\file123.txt"; // 56 characters
    // The case depends on this exact length: at 56 characters label3 shows only the file name, at
    // 55 it still shows the whole path. The assertion stops an edit of the text from moving the
    // limit unnoticed.
    ASSERT_EQ(longPath.size(), 56u);
    const std::string shorter = longPath.substr(0, 55);
    // Quotes are dropped at either end, paired or not. Switches are case-sensitive and "/UE" is
    // taken as a file name, as are "/un" and "/vi" with nothing after them. A folder carries no
    // closing backslash except for the drive's root, "C:\". Shell characters stay plain text in
    // the name. Option3 appears for .ZIP and .htx names, but not for an archive of length 0.
    const Case cases[] = {
        {"C:\\in\\a.txt", "C:\\in", "a.txt", "C:\\in\\a.txt", "Decode/open a.txt", false,
         StartNext::Continue},
        {"\"C:\\in\\a.txt\"", "C:\\in", "a.txt", "C:\\in\\a.txt", "Decode/open a.txt", false,
         StartNext::Continue},
        {"\"C:\\in\\a.txt", "C:\\in", "a.txt", "C:\\in\\a.txt", "Decode/open a.txt", false,
         StartNext::Continue},
        {"C:\\in\\a.txt\"", "C:\\in", "a.txt", "C:\\in\\a.txt", "Decode/open a.txt", false,
         StartNext::Continue},
        {"C:\\in\\b.ZIP", "C:\\in", "b.ZIP", "C:\\in\\b.ZIP", "Decode/open b.ZIP", true, StartNext::Continue},
        {"C:\\in\\book.htx", "C:\\in", "book.htx", "C:\\in\\book.htx", "Decode/open book.htx", true,
         StartNext::Continue},
        {"C:\\in\\empty.zip", "C:\\in", "empty.zip", "C:\\in\\empty.zip", "-", false, StartNext::Continue},
        {longPath.c_str(), "C:\\a folder with a rather long name\\below it", "file123.txt", "file123.txt",
         "Decode/open file123.txt", false, StartNext::Continue},
        {shorter.c_str(), "C:\\a folder with a rather long name\\below it", "file123.tx",
         "C:\\a folder with a rather long name\\below it\\file123.tx", "Decode/open file123.tx", false,
         StartNext::Continue},
        {"notes.txt", "", "notes.txt", "notes.txt", "Decode/open notes.txt", false, StartNext::Continue},
        {"C:\\boot.txt", "C:\\", "boot.txt", "C:\\boot.txt", "Decode/open boot.txt", false,
         StartNext::Continue},
        {"/UE", "", "/UE", "/UE", "Decode/open /UE", false, StartNext::Continue},
        {"/un", "", "/un", "/un", "Decode/open /un", false, StartNext::Continue},
        {"/vi", "", "/vi", "/vi", "Decode/open /vi", false, StartNext::Continue},
        {"/un C:\\in\\b.zip", "C:\\in", "b.zip", "C:\\in\\b.zip", "Decode/open b.zip", true,
         StartNext::Continue},
        {"?", "-", "-", "", "-", false, StartNext::EndBare},
        {"/ue", "-", "-", "", "-", false, StartNext::EndAfterWizard},
        {"/ue anything", "-", "-", "", "-", false, StartNext::EndAfterWizard},
        {"a;b|c $(rm -rf x) `id`", "", "a;b|c $(rm -rf x) `id`", "a;b|c $(rm -rf x) `id`",
         "Decode/open a;b|c $(rm -rf x) `id`", false, StartNext::Continue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto out = interpretCommandLine(c.line, kRoot, probe);
        EXPECT_EQ(out.next, c.next);
        EXPECT_EQ(out.currentDir.value_or("-"), c.dir);
        EXPECT_EQ(out.currentName.value_or("-"), c.name);
        EXPECT_EQ(out.label3.value_or(""), c.label3);
        EXPECT_EQ(out.apt1.value_or("-"), c.apt1);
        EXPECT_EQ(out.showOption3, c.option3);
        // The work folder is compared only for lines that continue, because "/ue" sets it to the
        // suite's temp folder while the current folder stays unset.
        if (out.next == StartNext::Continue) {
            EXPECT_EQ(out.workDir.value_or("-"), c.dir) << "the work folder is the file's folder";
        }
        // The two captions are set together, so apt2 is read on the strength of apt1.
        if (out.apt1) {
            EXPECT_EQ(*out.apt2, "Virus Scan " + std::string(c.name));
        }
    }
}

TEST(CommandLine, SwitchesSetTheirVariablesAndCalls) {
    const auto bare = interpretCommandLine("?", kRoot, probe);
    EXPECT_EQ(bare.archiveWindowMode, 1);
    EXPECT_TRUE(bare.hideOptionsLabel);

    // The wizard start takes its work folder from the root passed in, here kRoot with
    // "\system\temp" added.
    const auto wizard = interpretCommandLine("/ue", kRoot, probe);
    EXPECT_TRUE(wizard.openWizard);
    EXPECT_EQ(wizard.workDir, kRoot + "\\system\\temp");
    EXPECT_FALSE(wizard.archiveWindowMode);

    const auto open = interpretCommandLine("/un C:\\in\\b.zip", kRoot, probe);
    EXPECT_TRUE(open.openArchive);
    EXPECT_FALSE(open.showContents);

    const auto view = interpretCommandLine("/vi C:\\in\\b.zip", kRoot, probe);
    EXPECT_EQ(view.viewOnlyStart, 1);
    EXPECT_TRUE(view.showContents);
    EXPECT_EQ(view.currentName, "b.zip");

    // The switch alone keeps its text, and "/vi" still marks the view-only start.
    EXPECT_EQ(interpretCommandLine("/vi", kRoot, probe).viewOnlyStart, 1);
    // Compare this with the next case: "/un" has no separator, so the text stays as a name and the
    // archive flag is set, whereas "/un " is cut down to an empty text and sets no flag.
    EXPECT_TRUE(interpretCommandLine("/un", kRoot, probe).openArchive);
    // A switch with only its separator leaves nothing: start-up ends as a bare start.
    const auto empty = interpretCommandLine("/un ", kRoot, probe);
    EXPECT_EQ(empty.next, StartNext::EndBare);
    EXPECT_FALSE(empty.openArchive);
    // A lone quote comes to nothing as well, but is not the "?" form.
    EXPECT_FALSE(interpretCommandLine("\"", kRoot, probe).archiveWindowMode);
}

} // namespace
