/*
 * Checks codec::plainName against a table: what follows the last slash or backslash is kept,
 * refused characters each become an underscore, and an empty or dot-dot result becomes NONAME.DAT.
 */
#include "platform/codec/file_names.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(FileNames, PlainNameCutsFoldersAndRefusedCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"pic.jpg", "pic.jpg"},    {"../x", "x"},
        {"/etc/passwd", "passwd"}, {"C:\\x", "x"},
        {"C:x.bin", "C_x.bin"},    {"a<b>c|d\"e", "a_b_c_d_e"},
        {"tab\there", "tab_here"}, {"", "NONAME.DAT"},
        {"dir/", "NONAME.DAT"},    {"..", "NONAME.DAT"},
        {"sub\\..", "NONAME.DAT"}, {"name with blanks ", "name with blanks "},
    };
    for (const auto& [raw, expected] : cases) EXPECT_EQ(codec::plainName(raw), expected) << raw;
}

} // namespace
