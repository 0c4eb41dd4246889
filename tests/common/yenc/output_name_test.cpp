#include "common/yenc/output_name.h"

#include <gtest/gtest.h>

namespace {

TEST(OutputName, PlainNameCutsFoldersAndRefusedCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"pic.jpg", "pic.jpg"},          {"../x", "x"},
        {"/etc/passwd", "passwd"},       {"C:\\x", "x"},
        {"C:x.bin", "C_x.bin"},          {"a<b>c|d\"e", "a_b_c_d_e"},
        {"tab\there", "tab_here"},       {"", "NONAME.DAT"},
        {"dir/", "NONAME.DAT"},          {"..", "NONAME.DAT"},
        {"sub\\..", "NONAME.DAT"},       {"name with blanks ", "name with blanks "},
    };
    for (const auto& [raw, expected] : cases) EXPECT_EQ(yenc::plainName(raw), expected) << raw;
}

TEST(OutputName, DashAGoesBeforeTheExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"pic.jpg", "pic-a.jpg"}, {"pic-a.jpg", "pic-a-a.jpg"}, {"a.b.c", "a.b-a.c"},
        {"README", "README-a"},   {"name.", "name.-a"},         {".profile", "-a.profile"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(yenc::withDashA(name), expected) << name;
}

} // namespace
