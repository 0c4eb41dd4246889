/*
 * Exercises the registry calls against the file that stores them, registry.reg in the Windows
 * directory. Values are written through one handle, which is closed, and read through another, so
 * a passing read cannot rest on state kept in the first handle. Error codes are checked beside the
 * results, and one test edits the file directly to stand for a second program.
 */
#include "platform/system/drives.h"
#include "platform/system/registry.h"
#include "tests/support/suite_test.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace sys;

namespace {

class RegistryTest : public suite_test::SuiteTest {};

TEST_F(RegistryTest, AssociationRoundTripThroughTheFile) {
    const std::string command = "\"C:\\Program Files\\Torvane 2009\\system\\melvox.exe\" \"%1\"";
    HKEY ext = 0, prog = 0;
    ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, ".mp3", &ext), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueA(ext, "", REG_SZ, "melvox.mp3"), ERROR_SUCCESS);
    ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, "melvox.mp3", &prog), ERROR_SUCCESS);
    // The second argument is a path below prog: the keys shell, open and command do not exist yet
    // and are created on the way. DefaultIcon on the next step works the same with one level.
    ASSERT_EQ(RegSetValueA(prog, "shell\\open\\command", REG_SZ, command), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueA(prog, "DefaultIcon", REG_SZ, "C:\\x\\melvox.exe,0"), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(ext), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(prog), ERROR_SUCCESS);
    // A closed handle is dead at once, so closing it twice is an error and not a silent success.
    EXPECT_EQ(RegCloseKey(prog), ERROR_INVALID_HANDLE);

    // Another program sees the file as written: read it back through fresh handles, names in
    // another case.
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyA(HKEY_CLASSES_ROOT, "MELVOX.MP3\\Shell\\Open\\Command", &key), ERROR_SUCCESS);
    std::string text;
    unsigned long type = 0;
    ASSERT_EQ(RegQueryValueExA(key, "", &type, &text), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(text, command);
    RegCloseKey(key);

    // Creating an existing key opens it and keeps its values.
    ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, ".MP3", &key), ERROR_SUCCESS);
    ASSERT_EQ(RegQueryValueExA(key, "", nullptr, &text), ERROR_SUCCESS);
    EXPECT_EQ(text, "melvox.mp3");
    RegCloseKey(key);

    std::string file = readFile(toHostPath("C:\\WINDOWS\\registry.reg"));
    EXPECT_NE(file.find("[HKEY_CLASSES_ROOT\\melvox.mp3\\shell\\open\\command]"), std::string::npos);
}

TEST_F(RegistryTest, MissingKeysAndValues) {
    HKEY key = 0;
    EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "RemoteAccess", &key), ERROR_FILE_NOT_FOUND);

    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "RemoteAccess", &key), ERROR_SUCCESS);
    std::string text = "unchanged";
    EXPECT_EQ(RegQueryValueExA(key, "Default", nullptr, &text), ERROR_FILE_NOT_FOUND);
    // A failed query must leave the output string alone, so callers can put a default in it
    // beforehand.
    EXPECT_EQ(text, "unchanged");
    // Quotes and backslashes inside the value must survive being written to the text file and read
    // back.
    ASSERT_EQ(RegSetValueExA(key, "Default", REG_SZ, "My ISP \"fast\" \\ line"), ERROR_SUCCESS);
    RegCloseKey(key);

    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "remoteaccess", &key), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExA(key, "default", nullptr, &text), ERROR_SUCCESS);
    EXPECT_EQ(text, "My ISP \"fast\" \\ line");
    // RegSetValueA takes only REG_SZ here; another type is refused before anything is stored.
    EXPECT_EQ(RegSetValueA(key, "", 4 /* a number */, "x"), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);

    EXPECT_EQ(RegQueryValueExA(0x1234567, "", nullptr, &text), ERROR_INVALID_HANDLE);
    // With an empty subkey this would set a value on the root key itself, which is denied.
    EXPECT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, "", REG_SZ, "x"), ERROR_ACCESS_DENIED);
}

// Readings are kept between calls only while the file is unchanged: a file another program
// rewrote, even in place, is read again.
TEST_F(RegistryTest, AFileChangedByAnotherProgramIsReadAgain) {
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, ".one", &key), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueA(key, "", REG_SZ, "first"), ERROR_SUCCESS);
    RegCloseKey(key);
    const std::string file = toHostPath("C:\\WINDOWS\\registry.reg");
    std::string text = readFile(file);
    const auto at = text.find(".one");
    ASSERT_NE(at, std::string::npos);
    // Both names are four characters long, so the file keeps its size. A check for changes that
    // compared sizes alone would go on serving the old reading.
    text.replace(at, 4, ".two");
    // The temporary stream closes at the end of this statement, so the new text is in the file
    // before the next registry call.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

    EXPECT_EQ(RegOpenKeyA(HKEY_CLASSES_ROOT, ".one", &key), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegOpenKeyA(HKEY_CLASSES_ROOT, ".two", &key), ERROR_SUCCESS);
    std::string value;
    EXPECT_EQ(RegQueryValueExA(key, "", nullptr, &value), ERROR_SUCCESS);
    EXPECT_EQ(value, "first");
    RegCloseKey(key);
}

} // namespace
