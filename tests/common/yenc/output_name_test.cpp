/*
 * Checks where yenc::withDashA puts its "-a": before the last dot, so "a.b.c" becomes "a.b-a.c",
 * or at the end without one.
 */
#include "common/yenc/output_name.h"

#include <gtest/gtest.h>

namespace {

TEST(OutputName, DashAGoesBeforeTheExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"pic.jpg", "pic-a.jpg"}, {"pic-a.jpg", "pic-a-a.jpg"}, {"a.b.c", "a.b-a.c"},
        {"README", "README-a"},   {"name.", "name.-a"},         {".profile", "-a.profile"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(yenc::withDashA(name), expected) << name;
}

} // namespace
