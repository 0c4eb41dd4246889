#pragma once
// The routines both programs keep beside their unzip records: the reset before every call and
// the count of a list's selected rows.
#include "platform/zip/unzip_records.h"

#include <concepts>

namespace common {

// The title the reset puts into the string record's last field.
inline constexpr const char* unzipStatusTitle = "UnZIP Status";

// Fills the command record with its reset values (size 142, function 9, entry index -1, -1 at 48
// and 52, the mode word 14, 0 elsewhere; offsets 56 and 110 left as they are), zeroes the status
// record and blanks the string record's fields, the status title in the last.
void resetunzipcmd(zipio::UnzipCommandRecord& command, zipio::UnzipStrings& strings,
                   zipio::ZipStatus& status);

// Any list-like control: a row count and a selected flag per row.
template <class List>
concept SelectableRows = requires(const List& list, int row) {
    { list.ListCount() } -> std::convertible_to<int>;
    { list.Selected(row) } -> std::convertible_to<bool>;
};

// The number of selected rows. A full int, so lists of more than 32,767 rows count right.
template <SelectableRows List>
int countselected(const List& list) {
    int n = 0;
    const int rows = list.ListCount();
    for (int row = 0; row < rows; ++row)
        if (list.Selected(row)) ++n;
    return n;
}

} // namespace common
