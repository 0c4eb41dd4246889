#pragma once
// ListBox and ComboBox. Both keep their items in a ListModel, so a hidden list box serves as a
// data store; setting ListIndex runs Click when it changes.
#include "platform/forms/control.h"
#include "platform/forms/list_model.h"

#include <vector>

namespace forms {

enum { vbMultiSelectNone = 0, vbMultiSelectSimple = 1, vbMultiSelectExtended = 2 };
enum { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };

#define FORMS_LIST_PROPS                                                                                     \
    std::vector<std::string> List{};                                                                         \
    bool Sorted = false;                                                                                     \
    forms::Colour BackColor = forms::vbWindowBackground;                                                     \
    forms::Colour ForeColor = forms::vbWindowText;                                                           \
    forms::Font Font {}

// Item operations shared by list and combo boxes.
class ListControl : public Control {
public:
    void AddItem(const std::string& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return model_.count(); }
    std::string List(int index) const { return model_.text(index); }
    void List(int index, const std::string& text);
    long ItemData(int index) const { return model_.itemData(index); }
    void ItemData(int index, long value) { model_.setItemData(index, value); }
    int ListIndex() const { return model_.listIndex(); }
    virtual void ListIndex(int index) = 0;
    int NewIndex() const { return model_.newIndex(); }
    Colour BackColor() const { return back_; }
    void BackColor(Colour c);
    Colour ForeColor() const { return fore_; }
    void ForeColor(Colour c);
    bool Sorted() const { return model_.sorted(); }
    const ListModel& model() const { return model_; }

protected:
    ListControl(Container* parent, Rect at, const CommonProps& common, bool sorted, Colour back, Colour fore)
        : Control(parent, at, common), model_(sorted), back_(back), fore_(fore) {}
    void showColours();
    // The window follows the model item by item (cheap for long lists that are never shown).
    virtual void inserted(int at) = 0;
    virtual void removed(int at) = 0;
    virtual void cleared() = 0;
    virtual void retexted(int at) = 0;
    ListModel model_;
    Colour back_, fore_;
};

class ListBox : public ListControl {
public:
    using Place = Rect;
    using Owner = Container;
    static constexpr bool kLoadHidden = true;
    struct Props {
        FORMS_LIST_PROPS;
        int MultiSelect = vbMultiSelectNone;
        // 0: one column scrolling down. n: items run down and on into the next column, n columns
        // across the box, scrolling sideways.
        int Columns = 0;
        FORMS_COMMON_PROPS;
    };
    ListBox(Container* parent, Rect at, const Props& props);

    void ListIndex(int index) override;
    using ListControl::ListIndex;
    bool Selected(int index) const { return model_.selected(index); }
    void Selected(int index, bool on);
    int SelCount() const { return model_.selCount(); }
    int TopIndex() const { return model_.topIndex(); }
    void TopIndex(int index);
    int MultiSelect() const { return p_.MultiSelect; }
    int Columns() const { return p_.Columns; }
    // The selected item's text ("" for none).
    std::string Text() const { return model_.text(model_.listIndex()); }
    // Tab stops in dialog units (a quarter of the average character width), as the list box
    // message sets them; items show '\t' aligned to them.
    void SetTabStops(const std::vector<int>& dialogUnits);
    Props snapshot() const;

    Event<> Scroll; // the user scrolled the list: TopIndex tells where it stands now

protected:
    forms::Font* fontSlot() override { return &p_.Font; }
    void inserted(int at) override;
    void removed(int at) override;
    void cleared() override;
    void retexted(int at) override;

private:
    class ItemsModel;
    void userSelected();
    void showSelection();
    void catchUp();
    Props p_;
    bool syncing_ = false;
    ItemsModel* items_ = nullptr; // owned by the view
};

// The stops a list box keeps for tabs unless told otherwise: one every 32 dialog units.
std::vector<int> defaultTabStops();

class ComboBox : public ListControl {
public:
    using Place = Rect;
    using Owner = Container;
    static constexpr bool kLoadHidden = true;
    struct Props {
        FORMS_LIST_PROPS;
        std::string Text{};
        int Style = vbComboDropdown;
        FORMS_COMMON_PROPS;
    };
    ComboBox(Container* parent, Rect at, const Props& props);

    void ListIndex(int index) override;
    using ListControl::ListIndex;
    const std::string& Text() const { return text_; }
    // Style 0: any text, Change runs; style 2: the matching item becomes the selection.
    void Text(const std::string& v);
    int Style() const { return p_.Style; }
    Props snapshot() const;

    Event<> Change;

protected:
    forms::Font* fontSlot() override { return &p_.Font; }
    void inserted(int at) override;
    void removed(int at) override;
    void cleared() override;
    void retexted(int at) override;

private:
    void showText();
    Props p_;
    std::string text_;
};

} // namespace forms
