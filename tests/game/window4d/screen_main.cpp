// The 4D window sizes itself to the screen, so these tests run on an offscreen screen of a known
// size: 1280 x 1024 unless HEXARO_TEST_SCREEN names another ("1024x768").
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    int width = 1280, height = 1024;
    if (const char* size = std::getenv("HEXARO_TEST_SCREEN")) std::sscanf(size, "%dx%d", &width, &height);
    const std::string config = "/tmp/hexaro_screen_" + std::to_string(getpid()) + ".json";
    {
        std::ofstream out(config);
        out << R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": )" << width << R"(, "height": )"
            << height << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    }
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::remove(config.c_str());
    return result;
}
