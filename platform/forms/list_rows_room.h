#pragma once
// The room a list box's rows have: when its rows are wider than the box it shows a sideways
// scroll bar, which takes its height from the rows. A window that must show a number of rows
// whole makes room for that bar.
namespace forms {

class ListBox;

// The height (twips) of the sideways scroll bar the box's rows ask for as they stand now; 0 when
// they fit across.
int sidewaysBarHeight(ListBox& box);

// How many rows the box shows whole as it is laid out (above its sideways bar when that shows).
int rowsShownWhole(ListBox& box);

} // namespace forms
