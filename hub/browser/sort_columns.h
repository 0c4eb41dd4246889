#pragma once
// Sorting the listing by a column of the list view: which hidden key each column sorts by,
// and which column each of the menus' sort orders stands for.
namespace hub {

struct ColumnSort {
    int sortMethod = 0; // 0 name, 1 type, 2 date, 3 size
    int sortKey = 0;    // the sub-item compared (0 the row's text)
};

// The sort of a column header (1 "Name", 2 "Size", 3 "Type", 4 "Modified"); false for any other.
bool columnSort(int column, ColumnSort& out);

// The column of a stored sort order (0 name, 1 type, 2 date, 3 size): 1, 3, 4, 2; 0 for any other.
int columnOfSortMethod(int sortMethod);

} // namespace hub
