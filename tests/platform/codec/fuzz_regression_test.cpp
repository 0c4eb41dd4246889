// Replays the inputs the fuzz targets found (tests/fixtures/codec/fuzz/<decoder>/) through the
// same entries, under the normal build.
#include "platform/codec/fuzz/fuzz_entries.h"
#include "tests/platform/codec/codec_test_support.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(CodecFuzzRegression, FoundInputsDecodeSafely) {
    const fs::path root = codec_test::fixturePath("fuzz");
    int replayed = 0;
    for (const auto& folder : fs::directory_iterator(root)) {
        // The folder's name picks the decoder entry, so a folder that matches no entry ends the
        // test here instead of leaving its inputs unplayed.
        auto entry = codec_fuzz::entryNamed(folder.path().filename().string());
        ASSERT_NE(entry, nullptr) << folder.path();
        for (const auto& file : fs::directory_iterator(folder.path())) {
            std::string bytes = codec_test::readFile(file.path().string());
            EXPECT_TRUE(entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
                << file.path();
            ++replayed;
        }
    }
    // With no input files the loops above check nothing, so this count keeps an empty fixture
    // folder from passing.
    EXPECT_GT(replayed, 0);
}
