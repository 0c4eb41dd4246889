// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// Hostile archives: whatever an entry says, nothing is written outside the destination and no
// partial file is left behind; the harmless entry beside it is still extracted.
#include "tests/platform/zip/zip_test_support.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace zip_test;
using zipio::UnzipResult;
namespace fs = std::filesystem;

namespace {

struct HostileCase {
    const char* what;
    RawEntry entry;
    UnzipResult expected;
    // Plants something in the world before the extraction; returns the extra paths it made.
    std::function<std::vector<std::string>(const std::string& world)> plant;
    std::vector<RawEntry> more = {}; // further hostile entries after the first
    bool harmlessWritten = true;     // false: the whole extraction is refused before writing
};

std::vector<std::string> nothingPlanted(const std::string&) { return {}; }

} // namespace

class HostileArchive : public suite_test::SuiteTest {};

TEST_F(HostileArchive, NothingLandsOutsideTheDestination) {
    const std::string zeros(20'000'000, '\0');
    const std::vector<HostileCase> cases = {
        {"parent", {.name = "../x", .data = "evil"}, UnzipResult::EntriesSkipped, nothingPlanted},
        {"absolute", {.name = "/etc/x-from-zip", .data = "evil"}, UnzipResult::EntriesSkipped, nothingPlanted},
        {"climbing", {.name = "a/../../x", .data = "evil"}, UnzipResult::EntriesSkipped, nothingPlanted},
        {"drive", {.name = "C:\\x", .data = "evil"}, UnzipResult::EntriesSkipped, nothingPlanted},
        {"backslash parent", {.name = "..\\x", .data = "evil"}, UnzipResult::EntriesSkipped, nothingPlanted},
        {"empty name", {.name = "", .data = "evil"}, UnzipResult::EntriesSkipped, nothingPlanted},
        {"NUL in name", {.name = std::string("a\0/../../x", 10), .data = "evil"}, UnzipResult::EntriesSkipped,
         nothingPlanted},
        {"link entry", {.name = "link", .data = "../outside", .unixMode = 0120777}, UnzipResult::EntriesSkipped,
         nothingPlanted},
        {"link folder planted",
         {.name = "sub/x", .data = "evil"},
         UnzipResult::WriteFailed,
         [](const std::string& world) {
             fs::create_directory_symlink(world + "/outside", world + "/dest/sub");
             return std::vector<std::string>{"dest/sub"};
         }},
        {"link file planted",
         {.name = "f", .data = "new"},
         UnzipResult::Ok,
         [](const std::string& world) {
             fs::create_symlink(world + "/outside/keep.txt", world + "/dest/f");
             return std::vector<std::string>{"dest/f"};
         }},
        {"overlapping data", {.name = "big", .data = std::string(1000, 'z')}, UnzipResult::EntriesSkipped,
         nothingPlanted, {{.name = "twin", .sharesHeaderOf = 1}}},
        {"bomb", {.name = "bomb", .data = zeros, .method = Method::Deflate}, UnzipResult::LimitReached,
         nothingPlanted, {}, false},
        {"size lie", {.name = "lie", .data = std::string(1000, 'z'), .declaredSize = 10}, UnzipResult::DamagedEntry,
         nothingPlanted},
        {"bad CRC", {.name = "crc", .data = std::string(1000, 'z'), .crc = 1234}, UnzipResult::DamagedEntry,
         nothingPlanted},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string world = scratch + "/" + std::string(c.what);
        fs::create_directories(world + "/dest");
        writeFile(world + "/outside/keep.txt", "keep");
        std::vector<std::string> before = treeOf(world);
        for (const std::string& planted : c.plant(world)) before.push_back(planted);
        const std::string archive = world + "/a.zip";
        std::vector<RawEntry> entries = {{.name = "ok.txt", .data = "fine"}, c.entry};
        entries.insert(entries.end(), c.more.begin(), c.more.end());
        writeFile(archive, rawArchive(entries));
        before.push_back("a.zip");
        if (c.harmlessWritten) before.push_back("dest/ok.txt");
        std::sort(before.begin(), before.end());

        Caller caller(zipio::UnzipLimits{.ratioFloorBytes = 1'000'000, .ratio = 10, .totalBytes = 8'000'000'000});
        const std::vector<std::string> names = caller.names(archive);
        ASSERT_EQ(names.size(), entries.size());
        EXPECT_EQ(caller.extract(archive, names, world + "/dest"), c.expected);

        std::vector<std::string> after = treeOf(world);
        std::erase(after, "dest/f"); // the planted link replaced by the extracted file, or still there
        std::erase(before, "dest/f");
        EXPECT_EQ(after, before);
        if (c.harmlessWritten) {
            EXPECT_EQ(readFile(world + "/dest/ok.txt"), "fine");
        }
        EXPECT_EQ(readFile(world + "/outside/keep.txt"), "keep");
        EXPECT_FALSE(fs::exists("/etc/x-from-zip"));
    }
    // A link already at a file's name is replaced by the file, never written through.
    EXPECT_FALSE(fs::is_symlink(scratch + "/link file planted/dest/f"));
    EXPECT_EQ(readFile(scratch + "/link file planted/dest/f"), "new");
}
