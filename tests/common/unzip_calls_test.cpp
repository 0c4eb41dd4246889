/*
 * Checks that resetting an unzip command overwrites old values in its three records, and that
 * selected rows are counted through a list's ListCount and Selected alone, with a plain struct in
 * place of a real list.
 */
#include "common/unzip_calls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using zipio::UnzipField;

TEST(ResetUnzipCmd, FillsTheRecordsWithTheirResetValues) {
    zipio::UnzipCommandRecord command;
    zipio::UnzipStrings strings;
    zipio::ZipStatus status;
    // Filling with 77, which is no reset value, tells a field that was reset from one left alone.
    // The 32-bit write at 108 also covers 110, so 110 gets its own 77 afterwards.
    for (std::size_t offset = 0; offset < zipio::UnzipCommandRecord::byteSize; offset += 4)
        command.setInt32At(offset, 77);
    command.setInt16At(110, 77);
    strings.set(UnzipField::ArchivePath, "C:\\old.zip");
    strings.set(UnzipField::Password, "secret");
    status.setField(0, 5);
    status.setField(3, 5);

    common::resetunzipcmd(command, strings, status);

    // Offset 56 keeps its 77 because the reset does not touch it; offsets missing from this table
    // and from the 16-bit checks below are not tested.
    const std::vector<std::pair<std::size_t, std::int32_t>> expected = {
        {0, 142}, {4, 9},   {8, 0},  {12, 0}, {16, 0}, {20, -1}, {24, 0},  {36, 0},  {44, 0}, {48, -1},
        {52, -1}, {56, 77}, {60, 0}, {76, 0}, {88, 0}, {92, 0},  {104, 0}, {112, 0}, {140, 0}};
    for (const auto& [offset, value] : expected)
        EXPECT_EQ(command.int32At(offset), value) << "offset " << offset;
    EXPECT_EQ(command.int16At(108), 14);
    EXPECT_EQ(command.int16At(110), 77); // the padding after the mode word is left as it was
    for (int i = 0; i < 4; ++i) EXPECT_EQ(status.field(i), 0);
    for (UnzipField f : {UnzipField::ArchivePath, UnzipField::ItemList, UnzipField::Destination,
                         UnzipField::Spare, UnzipField::Password})
        EXPECT_EQ(strings.raw(f), std::string(zipio::UnzipStrings::widthOf(f), ' '));
    // The title is padded with blanks to 12 + 248 = 260 characters.
    EXPECT_EQ(strings.raw(UnzipField::StatusTitle), "UnZIP Status" + std::string(248, ' '));
}

namespace {

struct FakeList {
    std::vector<bool> flags;
    int ListCount() const { return static_cast<int>(flags.size()); }
    bool Selected(int row) const { return flags[static_cast<std::size_t>(row)]; }
};

} // namespace

TEST(CountSelected, CountsTheSelectedRowsOfAnyList) {
    EXPECT_EQ(common::countselected(FakeList{}), 0);
    EXPECT_EQ(common::countselected(FakeList{{false, false}}), 0);
    EXPECT_EQ(common::countselected(FakeList{{true, false, true}}), 2);
    // 40000 is above 32767, so a count kept in a signed 16-bit number would fail here.
    EXPECT_EQ(common::countselected(FakeList{std::vector<bool>(40000, true)}), 40000);
}
