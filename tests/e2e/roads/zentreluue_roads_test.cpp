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

} // namespace
