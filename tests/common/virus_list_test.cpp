// The virus-name list: size and name items, in file order.
#include "common/virus_list.h"

#include "tests/support/suite_test.h"

#include <filesystem>

namespace {

using common::SizeItems;
using common::VirusMatch;

class VirusList : public suite_test::SuiteTest {
protected:
    std::vector<VirusMatch> matches(const std::string& list, const std::string& name,
                                    std::optional<std::uint64_t> length,
                                    SizeItems sizes = SizeItems::Checked) {
        writeFile(driveC + "/viri.dat", list);
        return common::virusListMatches("C:\\viri.dat", name, length, sizes);
    }
};

TEST_F(VirusList, MatchesItemsInFileOrder) {
    const auto S = VirusMatch::Size;
    const auto N = VirusMatch::Name;
    const struct Case {
        const char* list;
        const char* name;
        std::optional<std::uint64_t> length;
        std::vector<VirusMatch> expected;
    } cases[] = {
        {"", "photo.exe", 10, {}},
        {"=1234\r\n", "a.zip", 1234, {S}},
        {"=1234\r\n", "a.zip", 1235, {}},
        {"=1233.5\r\n=1234.5\r\n", "a.zip", 1234, {S, S}}, // halves round to even
        {"=abc\r\n", "empty", 0, {S}},                     // no number reads as 0
        {"=abc\r\n", "a.zip", 7, {}},
        {"photo.exe\r\n", "photo.exe", 5, {N}},       // the caller lower-cases Photo.EXE
        {"Photo.exe\r\n", "photo.exe", 5, {}},        // the list holds lower case
        {"a.pif,photo.exe\r\n", "photo.exe", 5, {N}}, // two names on one line
        {"a.pif,\"photo.exe\"\r\n", "a.pif", 5, {N}},
        {"photo.exe\r\n=5\r\n", "photo.exe", 5, {N, S}}, // a file matching two items
        {"=5\r\nphoto.exe\r\n", "photo.exe", 5, {S, N}},
        {"=5\r\n=0\r\n", "gone.exe", std::nullopt, {}}, // a missing file has no size
    };
    for (const Case& c : cases)
        EXPECT_EQ(matches(c.list, c.name, c.length), c.expected) << c.list << " / " << c.name;
}

TEST_F(VirusList, SizeItemsCanBeSwitchedOff) {
    EXPECT_EQ(matches("=5\r\nphoto.exe\r\n=5\r\n", "photo.exe", 5, SizeItems::Skipped),
              std::vector<VirusMatch>{VirusMatch::Name});
}

TEST_F(VirusList, AMissingListIsCreatedEmpty) {
    EXPECT_TRUE(common::virusListMatches("C:\\viri.dat", "a.exe", 1, SizeItems::Checked).empty());
    EXPECT_TRUE(std::filesystem::exists(driveC + "/viri.dat"));
    EXPECT_EQ(readFile(driveC + "/viri.dat"), "");
    // A list that cannot be created matches nothing.
    EXPECT_TRUE(
        common::virusListMatches("C:\\no such folder\\viri.dat", "a.exe", 1, SizeItems::Checked).empty());
}

} // namespace
