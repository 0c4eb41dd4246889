#pragma once
// Menus: a form's tree of menu items. The visible top-level items of a shown form make its menu
// bar; any submenu, also of a hidden form, can pop up at a point (Form::PopupMenu,
// TrackPopupMenu). "-" as a caption makes a separator, "&" marks the access key.
#include "platform/forms/event.h"

#include <string>
#include <vector>

namespace forms {

template <class T>
class ControlArray;
class Menu;
class Form;

class MenuOwner {
public:
    const std::vector<Menu*>& Items() const { return items_; }
    virtual ~MenuOwner();

protected:
    MenuOwner() = default;
    virtual void menusChanged() {}

private:
    friend class Menu;
    std::vector<Menu*> items_;
};

class Menu : public MenuOwner {
public:
    struct NoPlace {};
    using Place = NoPlace;
    using Owner = MenuOwner;
    struct Props {
        std::string Caption{};
        std::string Shortcut{}; // as shown beside the caption: "F6", "Ctrl+O"
        bool Checked = false;
        bool Enabled = true;
        bool Visible = true;
        std::string Tag{};
        bool WindowList = false; // in a frame's child: the list of the frame's child windows
    };
    static constexpr bool kLoadHidden = false;

    Menu(MenuOwner* parent, const Props& props);
    Menu(MenuOwner* parent, NoPlace, const Props& props) : Menu(parent, props) {}
    ~Menu() override;

    const std::string& Caption() const { return p_.Caption; }
    void Caption(const std::string& v);
    const std::string& Shortcut() const { return p_.Shortcut; }
    bool Checked() const { return p_.Checked; }
    void Checked(bool v);
    bool Enabled() const { return p_.Enabled; }
    void Enabled(bool v);
    bool Visible() const { return p_.Visible; }
    void Visible(bool v);
    const std::string& Tag() const { return p_.Tag; }
    bool WindowList() const { return p_.WindowList; }
    void Tag(const std::string& v) { p_.Tag = v; }
    int Index() const { return index_; }
    MenuOwner* Parent() const { return parent_; }
    bool isSeparator() const { return p_.Caption == "-"; }
    // The item's caption without access-key marks ("&&" stays as one "&").
    std::string plainCaption() const;

    Props snapshot() const { return p_; }
    Place place() const { return {}; }
    static void placeAfter(Menu& item, Menu& previous);

    Event<> Click;

protected:
    void menusChanged() override;

private:
    template <class T>
    friend class ControlArray;
    friend class MenuOwner;
    MenuOwner* parent_;
    Props p_;
    int index_ = -1;
};

} // namespace forms
