/*
 * Maps list view columns to sort orders and back through two tables that must stay inverses:
 * column 2 gives method 3, and kColumns[3] gives column 2 again.
 */
#include "hub/browser/sort_columns.h"

#include "hub/browser/listing_row.h"

namespace hub {

bool columnSort(int column, ColumnSort& out) {
    switch (column) {
    case 1: out = {0, 0}; return true;
    case 2: out = {3, kSizeKey}; return true;
    case 3: out = {1, kTypeText}; return true;
    case 4: out = {2, kDateKey}; return true;
    default: return false;
    }
}

int columnOfSortMethod(int sortMethod) {
    static constexpr int kColumns[4] = {1, 3, 4, 2};
    return sortMethod >= 0 && sortMethod <= 3 ? kColumns[sortMethod] : 0;
}

} // namespace hub
