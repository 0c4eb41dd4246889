// The small decoder's main road through its real window: started as the hub starts it on a
// file, it decodes beside the file and ends.
#include "tests/e2e/harness/road_test.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class ZentreluueRoad : public e2e::RoadTest {};

TEST_F(ZentreluueRoad, DecodesBesideTheInputAndEnds) {
    const std::string main = std::string(FIXTURES) + "/hub/main_road/";
    const struct {
        const char* input;
        const char* output;
    } cases[] = {{"tables.uue", "tables.bin"},
                 {"holiday-post.txt", "holiday.jpg"},
                 {"invoice-mail.eml", "invoice.pdf"}};
    const std::string folder = driveC + "/my posts";
    fs::create_directories(folder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        fs::copy_file(main + c.input, folder + "/" + c.input);
        const pid_t z = start("zentreluue", {std::string("*C:\\my"), std::string("posts\\") + c.input});
        EXPECT_EQ(waitExit(z), 0) << outputOf(z);
        EXPECT_EQ(readFile(folder + "/" + c.output), readFile(main + "expected/" + c.output));
        EXPECT_EQ(readFile(folder + "/" + c.input), readFile(main + c.input)) << "the input changed";
    }
}

// A BinHex posting whose last line was cut, then a clean UUE file: the UUE file comes out whole
// and a box says the BinHex file was not written.
TEST_F(ZentreluueRoad, ABrokenBinHexIsToldAndTheFileAfterItDecoded) {
    const std::string fixture = std::string(FIXTURES) + "/codec/binhex-cut/";
    const std::string folder = driveC + "/my posts";
    fs::create_directories(folder);
    fs::copy_file(fixture + "binhex-cut-then-uue.txt", folder + "/cut then uue.txt");
    const std::string messages = scratch + "/messages.txt";
    const pid_t z = start("zentreluue", {std::string("*C:\\my"), std::string("posts\\cut then uue.txt")},
                          {{"TORVANE_FORMS_MESSAGES", messages}});
    EXPECT_TRUE(e2e::waitUntil([&] {
        return fs::exists(messages) &&
               readFile(messages).find("The BinHex data is damaged") != std::string::npos;
    })) << "no message about the BinHex file";
    shot("broken-binhex-message");
    EXPECT_TRUE(answer(z, "", "Return"));
    EXPECT_EQ(waitExit(z), 0) << outputOf(z);
    EXPECT_EQ(readFile(folder + "/next.bin"), readFile(fixture + "next.bin"));
    EXPECT_EQ(readFile(messages).find("next.bin"), std::string::npos) << readFile(messages);
}

} // namespace
