// What counts as a file that runs when it is opened.
#include "common/risky_target.h"

#include "tests/support/suite_test.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class RiskyTarget : public suite_test::SuiteTest {};

TEST_F(RiskyTarget, ByExtensionExecutableBitOrFirstBytes) {
    // A row that expects true is meant to rest on one sign: setup.EXE is empty, so only its
    // upper-case extension can count.
    const struct {
        const char* name;
        // Ends at the first NUL, so no row can hold one; the ELF literal is split because \x7fE
        // would read as a single hex escape.
        const char* bytes;
        bool executableBit;
        bool runs;
    } cases[] = {
        {"notes.txt", "plain words", false, false},
        {"photo.jpg", "\xff\xd8\xff", false, false},
        {"setup.EXE", "", false, true},
        {"start.desktop", "[Desktop Entry]", false, true},
        {"tool.sh", "echo", false, true},
        {"readme", "#!/bin/sh\necho", false, true},
        {"program",
         "\x7f"
         "ELF\x02",
         false, true},
        {"old", "MZ\x90", false, true},
        {"plain", "words", true, true},
    };
    for (const auto& c : cases) {
        const std::string path = scratch + "/" + c.name;
        writeFile(path, c.bytes);
        // Adds to the mode writeFile left, so plain differs from notes.txt by this bit.
        if (c.executableBit) fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
        EXPECT_EQ(common::runsWhenOpened(path, c.name), c.runs) << c.name;
    }
    // No such file was written, so the name alone must decide.
    EXPECT_TRUE(common::runsWhenOpened(scratch + "/missing.bat", "missing.bat"));
    EXPECT_FALSE(common::runsWhenOpened(scratch + "/missing", "missing"));
}

} // namespace
