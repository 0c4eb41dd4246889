#include "common/user_name.h"

#include <gtest/gtest.h>

namespace {

TEST(UserName, TakesTheBufferUpToItsFirstNul) {
    std::string buffer(80, ' ');
    buffer.replace(0, 5, std::string("anna\0", 5));
    EXPECT_EQ(common::userNameFromBuffer(buffer), "anna");
}

TEST(UserName, BufferWithoutNulGivesNothing) {
    // A name of 80 characters or more leaves no room for the NUL.
    EXPECT_EQ(common::userNameFromBuffer(std::string(80, 'x')), "");
    EXPECT_EQ(common::userNameFromBuffer(std::string(80, ' ')), "");
}

} // namespace
