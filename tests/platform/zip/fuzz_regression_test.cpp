// Replays the inputs the fuzz target found (tests/fixtures/zip/fuzz/) through the same entry.
#include "platform/zip/fuzz/unzip_fuzz_entry.h"
#include "tests/support/suite_test.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

class UnzipFuzzRegression : public suite_test::SuiteTest {};

TEST_F(UnzipFuzzRegression, FoundInputsStayInsideTheirFolder) {
    int replayed = 0;
    for (const auto& file : fs::directory_iterator(ZIP_FIXTURES "/fuzz")) {
        const std::string bytes = readFile(file.path().string());
        // EXPECT lets the remaining inputs run after a failure, and the path printed names the
        // input that failed.
        EXPECT_TRUE(
            zip_fuzz::listAndExtract(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
            << file.path();
        ++replayed;
    }
    // Without this count an empty fixture folder would pass with nothing replayed.
    EXPECT_GT(replayed, 0);
}
