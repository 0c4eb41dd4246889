#pragma once
// ListView: rows with a text, a small icon from an image list and sub-items, shown as a report
// with column headers (lvwReport) or as a flow of small icons (lvwSmallIcon). The rows live in
// a ListRows store that the window reads through a model, so a view of 100,000 rows is filled
// in one pass and the window catches up once, on its next turn of the event loop.
#include "platform/forms/control.h"
#include "platform/forms/listview_rows.h"

#include <cstdint>
#include <string>
#include <vector>

namespace forms {

class ImageList;
class ListView;

enum { lvwIcon = 0, lvwSmallIcon = 1, lvwList = 2, lvwReport = 3 };
enum { lvwColumnLeft = 0, lvwColumnRight = 1, lvwColumnCenter = 2 };

struct ColumnHeader {
    std::string Text;
    int Width = 1440; // twips; 0 hides the column (it still holds its sub-items)
    int Alignment = lvwColumnLeft;
};

// One row of a list view, by handle: valid until the row is removed or the rows cleared.
// An empty ListItem (no row, or a row gone) reads as empty texts and ignores writes.
class ListItem {
public:
    ListItem() = default;
    explicit operator bool() const { return rows() != nullptr; }
    bool operator==(const ListItem& o) const {
        return view_ == o.view_ && id_ == o.id_ && generation_ == o.generation_;
    }

    // Position in the current order, from 1 (0 for no row).
    int Index() const;
    std::string Text() const;
    void Text(const std::string& v);
    std::string Key() const;
    std::string SmallIcon() const;
    void SmallIcon(const std::string& imageKey);
    std::string Tag() const;
    void Tag(const std::string& v);
    // Sub-item n (1 for the second column and on).
    std::string SubItems(int n) const;
    void SubItems(int n, const std::string& v);
    bool Selected() const;
    void Selected(bool on);
    // Scrolls the view so the row shows.
    void EnsureVisible();

private:
    friend class ListView;
    friend class ListItems;
    ListItem(ListView* view, ListRows::Id id);
    // The rows holding this row, nullptr when the row is gone.
    ListRows* rows() const;
    ListView* view_ = nullptr;
    ListRows::Id id_ = ListRows::kNone;
    std::uint32_t generation_ = 0;
};

// The column headers of a list view, counted from 1.
class ColumnHeaders {
public:
    // Adds a column at the end (or before column `index`, from 1); returns its index.
    int Add(const std::string& text, int widthTwips = 1440, int alignment = lvwColumnLeft, int index = 0);
    int Count() const { return int(columns_.size()); }
    void Clear();
    const ColumnHeader& Item(int index) const;
    void Text(int index, const std::string& text);
    void Width(int index, int widthTwips);

private:
    friend class ListView;
    explicit ColumnHeaders(ListView& view) : view_(view) {}
    ListView& view_;
    std::vector<ColumnHeader> columns_;
};

// The rows of a list view, counted from 1 in display order.
class ListItems {
public:
    // Adds a row before row `index` (0: at the end; with sorting on, it takes its sorted place).
    // A key already in use gives an empty ListItem and Err 35602.
    ListItem Add(int index = 0, const std::string& key = {}, const std::string& text = {},
                 const std::string& smallIcon = {});
    int Count() const { return rows_.count(); }
    void Clear();
    bool Remove(int index);
    bool Remove(const std::string& key);
    ListItem Item(int index);
    ListItem Item(const std::string& key);
    ListItem operator()(int index) { return Item(index); }

private:
    friend class ListView;
    friend class ListItem;
    explicit ListItems(ListView& view) : view_(view) {}
    ListView& view_;
    ListRows rows_;
};

class ListView : public Control {
public:
    using Place = Rect;
    using Owner = Container;
    static constexpr bool kLoadHidden = true;
    struct Props {
        int View = lvwReport;
        bool Sorted = false;
        int SortKey = 0;
        int SortOrder = lvwAscending;
        bool FullRowSelect = false;
        bool MultiSelect = false;
        bool HideColumnHeaders = false;
        bool GridLines = false;
        Colour BackColor = vbWindowBackground;
        Colour ForeColor = vbWindowText;
        forms::Font Font{};
        FORMS_COMMON_PROPS;
    };
    ListView(Container* parent, Rect at, const Props& props);
    ~ListView() override;

    forms::ColumnHeaders& ColumnHeaders() { return columns_; }
    forms::ListItems& ListItems() { return items_; }
    // The image list whose keys the rows' SmallIcon name (not owned; nullptr for none).
    void SmallIcons(const ImageList* images);
    const ImageList* SmallIcons() const { return smallIcons_; }

    int View() const { return p_.View; }
    void View(int style);
    bool Sorted() const { return p_.Sorted; }
    void Sorted(bool on);
    int SortKey() const { return p_.SortKey; }
    void SortKey(int key);
    int SortOrder() const { return p_.SortOrder; }
    void SortOrder(int order);
    bool FullRowSelect() const { return p_.FullRowSelect; }
    void FullRowSelect(bool on);
    bool MultiSelect() const { return p_.MultiSelect; }
    void MultiSelect(bool on);
    bool HideColumnHeaders() const { return p_.HideColumnHeaders; }
    void HideColumnHeaders(bool on);
    Colour BackColor() const { return p_.BackColor; }
    void BackColor(Colour c);
    Colour ForeColor() const { return p_.ForeColor; }
    void ForeColor(Colour c);

    // The current (focused) row, which is the selected one in single selection; empty for none.
    ListItem SelectedItem();
    void SelectedItem(const ListItem& item);
    // Selected rows in display order.
    std::vector<ListItem> selectedItems();
    // Selects exactly the rows marked, by display position from 0 (rows past the marks are not
    // selected), in one step however many rows there are. The current row stays.
    void selectRows(const std::vector<bool>& selected);
    // The row at a point of the rows' area (twips, as MouseDown gives it); empty for none.
    ListItem HitTest(float x, float y);

    Props snapshot() const;

    Event<ListItem> ItemClick;
    Event<int> ColumnClick; // the column's index, from 1

protected:
    forms::Font* fontSlot() override { return &p_.Font; }

private:
    friend class ListItem;
    friend class forms::ColumnHeaders;
    friend class forms::ListItems;
    struct Window;
    void rowsChanged();                // rows added, removed, cleared or re-sorted
    void rowChanged(ListRows::Id row); // one row's texts or icon
    void selectionChanged(ListRows::Id row);
    void showRowsSelection(); // the view's selection set to the rows' own
    void columnsChanged();
    void applySort();
    void setViewColour(int paletteRole, Colour c);
    Props p_;
    forms::ColumnHeaders columns_{*this};
    forms::ListItems items_{*this};
    const ImageList* smallIcons_ = nullptr;
    ListRows::Id current_ = ListRows::kNone;
    Window* window_ = nullptr; // owned by the widget tree
};

} // namespace forms
