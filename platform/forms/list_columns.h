#pragma once
// A list box whose items are rows of fields in fixed columns.
#include "platform/forms/lists.h"

#include <vector>

namespace forms {

// Like SetTabStops (dialog units: quarters of the font's average character width), but each
// '\t'-separated field starts at its own stop whatever the fields before it hold (names with
// combining marks, pictographs or right-to-left letters included), and a field wider than its
// column is cut with an ellipsis at the next stop; the last field runs to the row's end.
void SetFixedColumns(ListBox& list, const std::vector<int>& dialogUnits);

} // namespace forms
