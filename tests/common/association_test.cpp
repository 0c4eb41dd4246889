/*
 * Checks the steps that make a program the opener of an extension, from splitting and vetting
 * names to the registry entries a write leaves. The name helpers are plain functions and are
 * tested without a fixture. The registry cases write through one writer and read the entries back
 * by key, so a second write can be seen to replace or spare the first's.
 */
#include "common/association.h"

#include "platform/system/drives.h"
#include "platform/system/registry.h"
#include "tests/common/registry_value.h"
#include "tests/support/suite_test.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

TEST(Association, FolderPrefixAndExtension) {
    EXPECT_EQ(common::folderPrefix("C:\\"), "C:\\");
    EXPECT_EQ(common::folderPrefix("C:\\tools"), "C:\\tools\\");

    // A final period begins no extension, so "notes." has none, while in "a.." the period before
    // it does and leaves ".". The letters' case is kept.
    const struct {
        const char* name;
        std::optional<std::string> extension;
    } cases[] = {
        {"a.tar.gz", "gz"}, {"PAGE.HTM", "HTM"},     {"readme", std::nullopt}, {"notes.", std::nullopt},
        {"a..", "."},       {".profile", "profile"}, {"", std::nullopt},       {"x", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(common::extensionAfterLastPeriod(c.name), c.extension) << c.name;
}

TEST(Association, OnlyPlainKeyNamesAreExtensions) {
    for (const char* good : {"zip", "ZIP", "tar-gz", "a.b", "ync"})
        EXPECT_TRUE(common::isPlainExtension(good)) << good;
    // A backslash separates registry keys, so "a\\b" would reach a subkey instead of naming one
    // key.
    for (const char* bad : {"", "a\\b", "..\\x", "a/b", "a b", "a\"b", "a\tb", "a\x7f"})
        EXPECT_FALSE(common::isPlainExtension(bad)) << bad;
}

class RegistryAssociation : public suite_test::SuiteTest {
protected:
    common::RegistryAssociationWriter writer;
};

TEST_F(RegistryAssociation, WritesTheThreeEntriesQuoted) {
    // The fields are the program's path, its identifier, its icon and the extension. The path has
    // a space, so the command must quote it to stay one argument; the icon entry stays unquoted.
    ASSERT_TRUE(writer.write({"C:\\My Tools\\edit.exe", "edit.exe", "", "TXT"}));
    EXPECT_EQ(classesRootValue(".txt"), "edit.exe");
    EXPECT_EQ(classesRootValue("edit.exe\\shell\\open\\command"), "\"C:\\My Tools\\edit.exe\" \"%1\"");
    EXPECT_EQ(classesRootValue("edit.exe\\DefaultIcon"), "C:\\My Tools\\edit.exe")
        << "no icon: the program's own";

    // Another edit.exe elsewhere shares the identifier: its command and icon replace the first's.
    ASSERT_TRUE(writer.write({"C:\\other\\edit.exe", "edit.exe", "C:\\other\\e.ico", "log"}));
    EXPECT_EQ(classesRootValue(".log"), "edit.exe");
    EXPECT_EQ(classesRootValue(".txt"), "edit.exe");
    EXPECT_EQ(classesRootValue("edit.exe\\shell\\open\\command"), "\"C:\\other\\edit.exe\" \"%1\"");
    EXPECT_EQ(classesRootValue("edit.exe\\DefaultIcon"), "C:\\other\\e.ico");
}

// A registry file that cannot be replaced (a folder stands in its place) fails the first write.
TEST_F(RegistryAssociation, AFailedWriteStopsAndReportsIt) {
    fs::create_directories(sys::toHostPath("C:\\WINDOWS\\registry.reg"));
    EXPECT_FALSE(writer.write({"C:\\x\\edit.exe", "edit.exe", "", "txt"}));
}

} // namespace
