/*
 * Keeps a tree of menu items that register with their parent, and turns it into Qt menus. A change
 * to an item travels up through menusChanged from parent to parent until it reaches an owner that
 * handles it. fillQMenu builds the widgets from the tree and reports a chosen item through a
 * callback, and emptyQMenu clears them for another filling. Owners hold plain pointers and do not
 * delete their items.
 */
#include "platform/forms/menu.h"

#include "platform/forms/internal/qt.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace forms {

// Items may outlive their owner, so they are detached here; otherwise ~Menu would reach into a
// destroyed list.
MenuOwner::~MenuOwner() {
    for (Menu* m : items_) m->parent_ = nullptr;
}

Menu::Menu(MenuOwner* parent, const Props& props) : parent_(parent), p_(props) {
    if (parent_) {
        parent_->items_.push_back(this);
        parent_->menusChanged();
    }
}

// Leaves the list before the notice goes out, so an owner that reads Items() in response no longer
// meets this item.
Menu::~Menu() {
    if (parent_) {
        auto& items = parent_->items_;
        items.erase(std::remove(items.begin(), items.end(), this), items.end());
        parent_->menusChanged();
    }
}

// Does nothing unless both items have the same owner. With A, B, C, X, placing X after A gives A,
// X, B, C. The search comes after the erase because erasing shifts the elements and invalidates
// iterators.
void Menu::placeAfter(Menu& item, Menu& previous) {
    MenuOwner* owner = previous.parent_;
    if (!owner || item.parent_ != owner) return;
    auto& items = owner->items_;
    items.erase(std::remove(items.begin(), items.end(), &item), items.end());
    // After the previous element's last sibling of the same array, so elements stay together.
    auto it = std::find(items.begin(), items.end(), &previous);
    items.insert(it == items.end() ? items.end() : it + 1, &item);
    owner->menusChanged();
}

void Menu::menusChanged() {
    if (parent_) parent_->menusChanged();
}

void Menu::Caption(const std::string& v) {
    p_.Caption = v;
    menusChanged();
}
void Menu::Checked(bool v) {
    p_.Checked = v;
    menusChanged();
}
void Menu::Enabled(bool v) {
    p_.Enabled = v;
    menusChanged();
}
void Menu::Visible(bool v) {
    p_.Visible = v;
    menusChanged();
}

// "Save && E&xit" gives "Save & Exit"; a lone "&" at the end is dropped.
std::string Menu::plainCaption() const {
    std::string out;
    const std::string& c = p_.Caption;
    for (size_t i = 0; i < c.size(); ++i) {
        if (c[i] == '&') {
            if (i + 1 < c.size() && c[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += c[i];
    }
    return out;
}

namespace detail {

// Shortcut texts as designs write them: "F6", "Ctrl+O", or "^O" for Ctrl+O.
static QString shortcutText(const std::string& s) {
    if (s.size() == 2 && s[0] == '^') return QStringLiteral("Ctrl+") + QChar(s[1]);
    return qstr(s);
}

// Recurses for items that have sub-items; those only open and never reach `chosen`. A hidden item
// takes its whole subtree with it. The actions keep the plain Menu pointer, so they must not be
// triggered once that Menu is gone.
void fillQMenu(QMenu& target, Menu& source, const std::function<void(Menu*)>& chosen) {
    for (Menu* item : source.Items()) {
        if (!item->Visible()) continue;
        if (item->isSeparator()) {
            target.addSeparator();
            continue;
        }
        const QString caption = qstr(item->Caption());
        if (!item->Items().empty()) {
            QMenu* sub = target.addMenu(caption);
            sub->setEnabled(item->Enabled());
            fillQMenu(*sub, *item, chosen);
            continue;
        }
        // The key is shown beside the caption; pressing it is the form's to route (see
        // menuForKey), so that it works from whichever window shows these menus.
        QString text = caption;
        // Qt shows the text after a tab in the shortcut column without binding the key, as
        // setShortcut would.
        if (!item->Shortcut().empty())
            text += QLatin1Char('\t') +
                    QKeySequence(shortcutText(item->Shortcut())).toString(QKeySequence::NativeText);
        QAction* a = target.addAction(text);
        a->setEnabled(item->Enabled());
        // Only a checked item is made checkable; Qt would otherwise tick an unchecked one by
        // itself on a click, while the state belongs to Menu::Checked.
        a->setCheckable(item->Checked());
        a->setChecked(item->Checked());
        QObject::connect(a, &QAction::triggered, [item, chosen] { chosen(item); });
    }
}

namespace {

// clear() removes the actions but not the submenus that addMenu created as children, so these are
// deleted here or they would pile up with each refill. Submenus with another parent are left
// alone.
template <class MenuWidget>
void emptyMenuWidget(MenuWidget& menu, const QMenu* opening) {
    for (QAction* a : menu.actions()) {
        QMenu* sub = a->menu();
        if (!sub || sub->parent() != &menu) continue;
        // A submenu on screen, or the one about to open and not yet visible, must survive until it
        // hides. The queued connection puts the deletion after the hide has been handled.
        if (sub == opening || sub->isVisible())
            QObject::connect(sub, &QMenu::aboutToHide, sub, &QObject::deleteLater, Qt::QueuedConnection);
        else
            sub->deleteLater();
    }
    menu.clear();
}

} // namespace

void emptyQMenu(QMenu& menu, const QMenu* opening) { emptyMenuWidget(menu, opening); }

void emptyQMenu(QMenuBar& bar, const QMenu* opening) { emptyMenuWidget(bar, opening); }

} // namespace detail
} // namespace forms
