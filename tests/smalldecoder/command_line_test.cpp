/*
 * Checks how the decoder's single command-line argument is turned into a request. A table feeds
 * parseArgument and compares the action, folder, names and encoding kind it gives back; a second
 * test passes parsed requests on to encodeWouldReplaceInput.
 */
#include "smalldecoder/command_line.h"

#include <gtest/gtest.h>

namespace {

using smalldecoder::Action;

// The output name is cut at the first dot, while the shown name swaps the last three characters:
// report.old.txt gives report.MME but report.old.mme. Without a dot, README gives plain HQX and
// REAhqx.
TEST(CommandLine, ArgumentsTable) {
    const struct {
        const char* argument;
        Action action;
        bool dotStuffed;
        const char* folder;
        const char* name;
        const char* output;
        const char* shown;
        int kind;
    } cases[] = {
        {"*C:\\x.uue", Action::Decode, false, "C:\\", "x.uue", "", "x.uue", 0},
        {"&D:\\news\\post 1.txt", Action::Decode, true, "D:\\news", "post 1.txt", "", "post 1.txt", 0},
        {"*$%D:\\mail\\photo.jpg", Action::Encode, false, "D:\\mail", "photo.jpg", "photo.UUE", "photo.uue",
         1},
        {"*$1D:\\mail\\report.old.txt", Action::Encode, false, "D:\\mail", "report.old.txt", "report.MME",
         "report.old.mme", 2},
        {"*$2D:\\mail\\README", Action::Encode, false, "D:\\mail", "README", "HQX", "REAhqx", 3},
        {"&$3D:\\mail\\a.b.c", Action::Encode, true, "D:\\mail", "a.b.c", "a.XXE", "a.xxe", 4},
        {"*$%C:\\x.jpg", Action::Encode, false, "C:\\", "x.jpg", "x.UUE", "x.uue", 1},
        {"*$3C:\\ab", Action::Encode, false, "C:\\", "ab", "XXE", "xxe", 4},
        {"*C:\\dir\\", Action::Decode, false, "C:\\", "dir\\", "", "dir\\", 0},
        {"*", Action::EndSilently, false, "", "", "", "", 0},
        {"&", Action::EndSilently, true, "", "", "", "", 0},
        {"C:\\x.uue", Action::Refuse, false, "", "", "", "", 0},
        {"", Action::Refuse, false, "", "", "", "", 0},
    };
    for (const auto& c : cases) {
        const auto request = smalldecoder::parseArgument(c.argument);
        EXPECT_EQ(request.action, c.action) << c.argument;
        // Requests that neither decode nor encode are checked for their action alone, so the other
        // columns of those rows are not compared.
        if (request.action != Action::Decode && request.action != Action::Encode) continue;
        EXPECT_EQ(request.dotStuffed, c.dotStuffed) << c.argument;
        EXPECT_EQ(request.parts.folder, c.folder) << c.argument;
        EXPECT_EQ(request.parts.name, c.name) << c.argument;
        EXPECT_EQ(request.outputName, c.output) << c.argument;
        EXPECT_EQ(request.shownName, c.shown) << c.argument;
        EXPECT_EQ(request.kind ? request.kind->code : 0, c.kind) << c.argument;
    }
}

TEST(CommandLine, EncodingOverTheInputIsNoticed) {
    EXPECT_TRUE(smalldecoder::encodeWouldReplaceInput(smalldecoder::parseArgument("*$%C:\\a.UUE")));
    // The output would be a.UUE, which differs from the input only in case and still counts as the
    // same file.
    EXPECT_TRUE(smalldecoder::encodeWouldReplaceInput(smalldecoder::parseArgument("*$%C:\\a.uue")));
    EXPECT_FALSE(smalldecoder::encodeWouldReplaceInput(smalldecoder::parseArgument("*$1C:\\a.uue")));
}

} // namespace
