#include "platform/forms/testing/key_rules.h"

#include "platform/forms/buttons.h"
#include "platform/forms/container.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/frame.h"
#include "platform/forms/internal/first_focus.h"
#include "platform/forms/internal/form_state.h"
#include "platform/forms/internal/modal_state.h"
#include "platform/forms/internal/qt.h"
#include "platform/forms/label.h"
#include "platform/forms/lists.h"
#include "platform/forms/menu_keys.h"
#include "platform/forms/testing/input.h"
#include "platform/forms/textbox.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace forms::testing {

namespace {

// Every key a design could show beside a caption, with every modifier mix.
std::vector<ShortcutKey> allKeys() {
    std::vector<int> codes;
    for (int c = 'A'; c <= 'Z'; ++c) codes.push_back(c);
    for (int c = '0'; c <= '9'; ++c) codes.push_back(c);
    for (int f = 112; f <= 123; ++f) codes.push_back(f);
    for (int named : {8, 9, 27, 32, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46}) codes.push_back(named);
    std::vector<ShortcutKey> keys;
    for (int code : codes)
        for (int shift = 0; shift <= (vbShiftMask | vbCtrlMask | vbAltMask); ++shift) {
            const bool plainTyping =
                (shift & (vbCtrlMask | vbAltMask)) == 0 && code < 112 && code != 46 && code != 45;
            if (!plainTyping) keys.push_back({code, shift});
        }
    return keys;
}

std::string keyName(ShortcutKey key) {
    std::string name;
    if (key.shift & vbCtrlMask) name += "Ctrl+";
    if (key.shift & vbShiftMask) name += "Shift+";
    if (key.shift & vbAltMask) name += "Alt+";
    if (key.keyCode >= 112 && key.keyCode <= 135) return name + "F" + std::to_string(key.keyCode - 111);
    if ((key.keyCode >= 'A' && key.keyCode <= 'Z') || (key.keyCode >= '0' && key.keyCode <= '9'))
        return name + char(key.keyCode);
    return name + "key " + std::to_string(key.keyCode);
}

struct Found {
    ShortcutKey key;
    Menu* item;
};

std::vector<Found> chosenItems(Form& window) {
    std::vector<Found> found;
    for (ShortcutKey key : allKeys())
        if (Menu* item = windowMenuForKey(window, key)) found.push_back({key, item});
    return found;
}

// A plain window shown modally over the program's windows.
class ModalStandIn : public Form {
public:
    ModalStandIn() : Form({.Caption = "modal", .Width = 2400, .Height = 1200}) {}
};

} // namespace

std::vector<std::string> windowShortcuts(Form& window) {
    std::vector<std::string> names;
    for (const Found& f : chosenItems(window)) names.push_back(keyName(f.key));
    return names;
}

std::vector<std::string> menuKeyRuleFaults(Form& window, ScriptedDialogs& dialogs) {
    std::vector<std::string> faults;
    if (!window.Visible()) window.Show();
    for (const Found& f : chosenItems(window)) {
        int chosen = 0;
        auto own = f.item->Click.exchange([&chosen] { ++chosen; });
        const auto press = [&] { pressKeyInWindow(window, f.key.keyCode, f.key.shift); };
        const struct {
            const char* route;
            int expected;
            std::function<void()> act;
        } rows[] = {
            {"press", 1, press},
            {"held key", 1, [&] { holdKeyInWindow(window, f.key.keyCode, f.key.shift, 20); }},
            {"under a message box", 0,
             [&] {
                 dialogs.expectMessage("over the window").whileOpen(press);
                 MsgBox("over the window");
             }},
            {"under an input box", 0,
             [&] {
                 dialogs.expectInput("over the window", std::nullopt).whileOpen(press);
                 InputBox("over the window");
             }},
            {"under a modal window", 0,
             [&] {
                 auto* modal = new ModalStandIn;
                 post([modal, press] {
                     press();
                     Unload(*modal);
                 });
                 modal->Show(vbModal);
             }},
        };
        for (const auto& row : rows) {
            chosen = 0;
            row.act();
            if (chosen != row.expected)
                faults.push_back(keyName(f.key) + " (" + f.item->plainCaption() + "): " + row.route +
                                 ": chose it " + std::to_string(chosen) + " times, not " +
                                 std::to_string(row.expected));
        }
        f.item->Click.exchange(std::move(own));
    }
    return faults;
}

namespace {

void collect(Container& c, std::vector<Control*>& out) {
    for (Control* k : c.Controls()) {
        out.push_back(k);
        if (auto* sub = dynamic_cast<Container*>(k)) collect(*sub, out);
    }
}

bool shown(Control& c) {
    for (Control* k = &c; k; k = k->Parent())
        if (!k->Visible()) return false;
    return true;
}

} // namespace

std::string focusName(Form& window);

namespace {

// A button the user sees: shown, and no panel shown over it hides it.
bool inSight(CommandButton& b) {
    const detail::Peer* peer = detail::Access::peer(b);
    return shown(b) && peer && peer->widget && !detail::coveredByPanel(*peer->widget);
}

// While alive, the window's Cancels (and its cancel button) count their presses instead of
// acting, so a press on any of them leaves the window as it is.
class CancelPresses {
public:
    explicit CancelPresses(Form& window, const std::vector<Control*>& all) {
        for (Control* k : all)
            if (auto* b = dynamic_cast<CommandButton*>(k);
                b && isCancelCaption(b->Caption()) && shown(*b) && b->Enabled())
                cancels.push_back(b);
        if (CommandButton* own = window.cancelButton();
            own && std::find(cancels.begin(), cancels.end(), own) == cancels.end())
            standIn(*own);
        for (CommandButton* b : cancels) standIn(*b);
    }
    ~CancelPresses() {
        for (auto restore = restores_.rbegin(); restore != restores_.rend(); ++restore) (*restore)();
    }
    CancelPresses(const CancelPresses&) = delete;
    CancelPresses& operator=(const CancelPresses&) = delete;
    void clear() { presses_.clear(); }
    int of(CommandButton* b) const {
        const auto found = presses_.find(b);
        return found == presses_.end() ? 0 : found->second;
    }
    std::vector<CommandButton*> cancels; // the shown, enabled Cancels

private:
    void standIn(CommandButton& b) {
        auto own = b.Click.exchange([this, &b] { ++presses_[&b]; });
        restores_.push_back([&b, own = std::move(own)]() mutable { b.Click.exchange(std::move(own)); });
    }
    std::map<CommandButton*, int> presses_;
    std::vector<std::function<void()>> restores_;
};

// Escape pressed as the window opens, with the focus where the window put it, presses one of the
// Cancels the user sees.
void escapeAsItOpens(Form& window, CancelPresses& presses, std::vector<std::string>& faults) {
    int seen = 0, unseen = 0;
    for (CommandButton* b : presses.cancels)
        if (inSight(*b)) ++seen;
    if (seen == 0) return;
    presses.clear();
    pressKeyInWindow(window, 27);
    seen = 0;
    for (CommandButton* b : presses.cancels) (inSight(*b) ? seen : unseen) += presses.of(b);
    if (seen != 1)
        faults.push_back(
            "Cancel as the window opens: Escape with the focus on " + focusName(window) +
            " pressed a Cancel in sight " + std::to_string(seen) + " times" +
            (unseen ? " and one hidden under a panel " + std::to_string(unseen) + " times" : ""));
}

} // namespace

std::vector<std::string> escapeCancelFaults(Form& window) {
    std::vector<std::string> faults;
    if (!window.Visible()) window.Show();
    std::vector<Control*> all;
    collect(window, all);
    CancelPresses presses(window, all);
    escapeAsItOpens(window, presses, faults);
    for (CommandButton* cancel : presses.cancels) {
        if (!inSight(*cancel)) continue;
        // The focus on each windowed control beside the button that can take it (a control that
        // cannot is passed over), and on the button itself.
        Container& panel = cancel->Parent() ? *cancel->Parent() : static_cast<Container&>(window);
        for (Control* beside : panel.Controls()) {
            if (!shown(*beside) || !beside->Enabled() || beside->isWindowless() ||
                dynamic_cast<Container*>(beside))
                continue;
            if (auto* other = dynamic_cast<CommandButton*>(beside); other && other != cancel) continue;
            beside->SetFocus();
            presses.clear();
            pressKeyInWindow(window, 27);
            const int pressed = presses.of(cancel);
            if (pressed != 1 && window.ActiveControl() == beside)
                faults.push_back(
                    "Cancel in " + std::string(cancel->Parent() == &window ? "the window" : "a panel") +
                    ": Escape with the focus on the control at " + std::to_string(beside->Left()) + "," +
                    std::to_string(beside->Top()) + " pressed it " + std::to_string(pressed) + " times");
        }
    }
    return faults;
}

namespace {

// The letter after a single '&' ("&&" is a plain '&'), upper case; 0 for none.
char mnemonicOf(const std::string& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        const char c = caption[i + 1];
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return 0;
}

std::optional<std::string> captionOf(Control& k) {
    if (auto* b = dynamic_cast<CommandButton*>(&k)) return b->Caption();
    if (auto* b = dynamic_cast<CheckBox*>(&k)) return b->Caption();
    if (auto* b = dynamic_cast<OptionButton*>(&k)) return b->Caption();
    if (auto* l = dynamic_cast<Label*>(&k)) return l->Caption();
    if (auto* f = dynamic_cast<Frame*>(&k)) return f->Caption();
    return std::nullopt;
}

} // namespace

std::vector<std::string> sharedMnemonics(Form& window) {
    std::vector<Control*> all;
    collect(window, all);
    std::map<char, std::vector<std::string>> byLetter;
    for (Control* k : all) {
        const std::optional<std::string> caption = captionOf(*k);
        if (!caption || !shown(*k)) continue;
        if (const char letter = mnemonicOf(*caption)) byLetter[letter].push_back(*caption);
    }
    std::vector<std::string> faults;
    for (const auto& [letter, captions] : byLetter) {
        if (captions.size() < 2) continue;
        std::string line = std::string(1, letter) + ":";
        for (const std::string& caption : captions) line += " " + caption.substr(0, 12) + ",";
        line.pop_back();
        faults.push_back(line);
    }
    return faults;
}

namespace {

// While alive, no handler of the window runs: the control's own events (clicks, keys, focus and
// the mouse buttons) and the menu items' clicks are counted instead, each by its address.
class HandlerCounts {
public:
    HandlerCounts(Form& window, const std::vector<Control*>& all) {
        std::vector<Control*> every = all;
        every.push_back(&window);
        for (Control* c : every) {
            standIn(c->Click);
            standIn(c->DblClick);
            standIn(c->GotFocus);
            standIn(c->LostFocus);
            standIn(c->KeyDown);
            standIn(c->KeyUp);
            standIn(c->KeyPress);
            standIn(c->MouseDown);
            standIn(c->MouseUp);
        }
        if (auto* menus = dynamic_cast<MenuOwner*>(&window)) standInMenus(*menus);
        // The items its keys choose from the menus of another form (a hidden menu holder).
        for (const Found& f : chosenItems(window)) standIn(f.item->Click);
    }
    ~HandlerCounts() {
        for (auto restore = restores_.rbegin(); restore != restores_.rend(); ++restore) (*restore)();
    }
    HandlerCounts(const HandlerCounts&) = delete;
    HandlerCounts& operator=(const HandlerCounts&) = delete;
    std::map<const void*, int>& counts() { return counts_; }

private:
    template <class... A>
    void standIn(Event<A...>& e) {
        if (!e) return;
        auto own = e.exchange([this, &e](A...) { ++counts_[&e]; });
        restores_.push_back([&e, own = std::move(own)]() mutable { e.exchange(std::move(own)); });
    }
    void standInMenus(const MenuOwner& menus) {
        for (Menu* item : menus.Items()) {
            standIn(item->Click);
            standInMenus(*item);
        }
    }
    std::map<const void*, int> counts_;
    std::vector<std::function<void()>> restores_;
};

std::string placeOf(Control& c) { return std::to_string(c.Left()) + "," + std::to_string(c.Top()); }

std::string nameOf(Control& c) {
    std::string kind = "control";
    if (dynamic_cast<CommandButton*>(&c))
        kind = "button";
    else if (dynamic_cast<TextBox*>(&c))
        kind = "text box";
    else if (dynamic_cast<ListBox*>(&c))
        kind = "list";
    else if (dynamic_cast<ComboBox*>(&c))
        kind = "combo box";
    else if (dynamic_cast<CheckBox*>(&c) || dynamic_cast<OptionButton*>(&c))
        kind = "option";
    else if (dynamic_cast<Form*>(&c))
        return "the window";
    std::string name = "the " + kind + " at " + placeOf(c);
    if (const std::optional<std::string> caption = captionOf(c); caption && !caption->empty())
        name += " (" + *caption + ")";
    return name;
}

} // namespace

// The control the keyboard is on now, by the window's own record or the toolkit's.
std::string focusName(Form& window) {
    if (Control* active = window.ActiveControl()) return nameOf(*active);
    return "no control";
}

namespace {

void nameMenus(const MenuOwner& menus, std::map<const void*, std::string>& names) {
    for (Menu* item : menus.Items()) {
        names[&item->Click] = "the menu item \"" + item->plainCaption() + "\"";
        nameMenus(*item, names);
    }
}

// Which handler an event's address is, for the fault lines.
std::map<const void*, std::string> handlerNames(Form& window, const std::vector<Control*>& all) {
    std::map<const void*, std::string> names;
    std::vector<Control*> every = all;
    every.push_back(&window);
    for (Control* c : every) {
        const std::string of = " of " + nameOf(*c);
        for (const auto& [event, name] :
             std::initializer_list<std::pair<const void*, const char*>>{{&c->Click, "Click"},
                                                                        {&c->DblClick, "DblClick"},
                                                                        {&c->KeyDown, "KeyDown"},
                                                                        {&c->KeyUp, "KeyUp"},
                                                                        {&c->KeyPress, "KeyPress"},
                                                                        {&c->GotFocus, "GotFocus"},
                                                                        {&c->LostFocus, "LostFocus"},
                                                                        {&c->MouseDown, "MouseDown"},
                                                                        {&c->MouseUp, "MouseUp"}})
            names[event] = name + of;
    }
    if (auto* menus = dynamic_cast<MenuOwner*>(&window)) nameMenus(*menus, names);
    return names;
}

std::string handlerName(const std::map<const void*, std::string>& names, const void* event) {
    const auto found = names.find(event);
    return found == names.end() ? "a handler of the program" : found->second;
}

// The shown, enabled controls of the window with a window of their own: the ones the focus can go to.
std::vector<Control*> focusTargets(const std::vector<Control*>& all) {
    std::vector<Control*> targets;
    for (Control* k : all)
        if (!k->isWindowless() && shown(*k) && k->Enabled() && !dynamic_cast<Container*>(k))
            targets.push_back(k);
    return targets;
}

// Typing in a box that takes text repeats as users expect.
bool typesInto(Control& c, ShortcutKey key) {
    bool multiLine = false;
    if (auto* box = dynamic_cast<TextBox*>(&c)) {
        if (box->Locked()) return false;
        multiLine = box->MultiLine();
    } else if (auto* combo = dynamic_cast<ComboBox*>(&c)) {
        if (combo->Style() == vbComboDropdownList) return false;
    } else {
        return false;
    }
    if (key.shift & (vbCtrlMask | vbAltMask)) return false;
    const int k = key.keyCode;
    return (k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9') || k == 32 || k == 8 || k == 46 ||
           (k == 13 && multiLine);
}

// A menu or a list's drop-down a key opened goes again, so the next key reaches the window.
void closePopups() {
    for (int i = 0; i < 8 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
}

// A button's Alt letter clicks a moment after the press (the toolkit shows it pressed first):
// those clicks land before the next count starts.
void letDelayedClicksLand() { QTest::qWait(150); }

bool focusOn(Form& window, Control* target) {
    target->SetFocus();
    return window.ActiveControl() == target;
}

} // namespace

std::vector<ShortcutKey> triedKeys() {
    std::vector<ShortcutKey> keys;
    for (int code : {13, 32, 27, 9, 8, 46, 45}) keys.push_back({code, 0});
    for (int f = 112; f <= 123; ++f)
        for (int shift : {0, int(vbShiftMask), int(vbCtrlMask)}) keys.push_back({f, shift});
    for (int c = 'A'; c <= 'Z'; ++c)
        for (int shift : {0, int(vbCtrlMask), int(vbAltMask)}) keys.push_back({c, shift});
    for (int c = '0'; c <= '9'; ++c) keys.push_back({c, 0});
    keys.push_back({46, vbShiftMask});
    keys.push_back({45, vbShiftMask});
    keys.push_back({45, vbCtrlMask});
    keys.push_back({13, vbCtrlMask});
    return keys;
}

std::vector<std::string> heldKeyFaults(Form& window, int repeats) {
    std::vector<std::string> faults;
    if (!window.Visible()) window.Show();
    std::vector<Control*> all;
    collect(window, all);
    const auto names = handlerNames(window, all);
    HandlerCounts counts(window, all);
    for (Control* target : focusTargets(all)) {
        for (ShortcutKey key : triedKeys()) {
            if (typesInto(*target, key)) continue;
            if (!focusOn(window, target)) break;
            counts.counts().clear();
            holdKeyInWindow(window, key.keyCode, key.shift, repeats);
            closePopups();
            for (const auto& [event, times] : counts.counts())
                if (times > 1)
                    faults.push_back(keyName(key) + " held on " + nameOf(*target) + ": " +
                                     handlerName(names, event) + " ran " + std::to_string(times) + " times");
        }
        letDelayedClicksLand();
    }
    return faults;
}

namespace {

// Opens a box over the window, runs the function while it is up, and closes it.
using BoxOpener = std::function<void(const std::function<void()>&)>;

// Whether the toolkit holds the window under a modal window (a box, a modal window, a window
// shown over it), as it does the window system's clicks; a scripted box stands for a message or
// input box, which holds every window of the program.
bool heldByAModalWindow(Form& window) {
    if (const detail::ModalScope* scope = detail::innermostModal(); scope && !scope->form()) return true;
    const detail::Peer* peer = detail::Access::peer(window);
    QWindow* handle = peer && peer->widget ? peer->widget->window()->windowHandle() : nullptr;
    return handle && QGuiApplicationPrivate::instance()->isWindowBlocked(handle);
}

// Each key with the focus on each control, set before the box opens (a box leaves it where it
// was), then a click and a double click on each shown control: whatever ran under the box.
void idleFaults(Form& window, const std::string& box, const BoxOpener& open,
                std::vector<std::string>& faults) {
    std::vector<Control*> all;
    collect(window, all);
    const auto names = handlerNames(window, all);
    letDelayedClicksLand();
    HandlerCounts counts(window, all);
    const auto report = [&](const std::string& what) {
        for (const auto& entry : counts.counts())
            faults.push_back("under " + box + ": " + what + " ran " + handlerName(names, entry.first));
        counts.counts().clear();
    };
    for (Control* target : focusTargets(all)) {
        if (!focusOn(window, target)) continue;
        open([&] {
            counts.counts().clear();
            for (ShortcutKey key : triedKeys()) {
                pressKeyInWindow(window, key.keyCode, key.shift);
                closePopups();
                report(keyName(key) + " with the focus on " + nameOf(*target));
            }
        });
    }
    open([&] {
        counts.counts().clear();
        // The window system drops the clicks on a window a modal window holds: where nothing
        // holds it, a click reaches it and must leave everything as it was.
        if (heldByAModalWindow(window)) return;
        for (Control* k : all) {
            if (!shown(*k)) continue;
            // A click under a box leaves the keyboard where it was, in the window and for the toolkit.
            Control* const focus = window.ActiveControl();
            const QWidget* const focused = QApplication::focusWidget();
            click(*k);
            report("a click on " + nameOf(*k));
            doubleClick(*k);
            report("a double click on " + nameOf(*k));
            if (window.ActiveControl() != focus || QApplication::focusWidget() != focused)
                faults.push_back("under " + box + ": a click on " + nameOf(*k) + " moved the focus to " +
                                 (window.ActiveControl() ? nameOf(*window.ActiveControl()) : "no control"));
        }
    });
}

} // namespace

std::vector<std::string> underBoxFaults(Form& window, ScriptedDialogs& dialogs) {
    std::vector<std::string> faults;
    if (!window.Visible()) window.Show();
    idleFaults(
        window, "a message box",
        [&](const std::function<void()>& meanwhile) {
            dialogs.expectMessage("over the window").whileOpen(meanwhile);
            MsgBox("over the window");
        },
        faults);
    idleFaults(
        window, "an input box",
        [&](const std::function<void()>& meanwhile) {
            dialogs.expectInput("over the window", std::nullopt).whileOpen(meanwhile);
            InputBox("over the window");
        },
        faults);
    idleFaults(
        window, "a modal window",
        [&](const std::function<void()>& meanwhile) {
            auto* modal = new ModalStandIn;
            post([modal, meanwhile] {
                meanwhile();
                Unload(*modal);
            });
            modal->Show(vbModal);
        },
        faults);
    return faults;
}

std::vector<std::string> underWindowFaults(Form& owner, const std::string& over) {
    std::vector<std::string> faults;
    idleFaults(
        owner, over, [](const std::function<void()>& meanwhile) { meanwhile(); }, faults);
    return faults;
}

std::vector<std::string> keyRuleFaults(Form& window, ScriptedDialogs& dialogs) {
    std::vector<std::string> faults;
    const auto add = [&](const char* rule, const std::vector<std::string>& lines) {
        for (const std::string& line : lines) faults.push_back(std::string(rule) + ": " + line);
    };
    add("escape", escapeCancelFaults(window)); // first: Escape as the window opens
    add("menu keys", menuKeyRuleFaults(window, dialogs));
    add("held", heldKeyFaults(window));
    add("box", underBoxFaults(window, dialogs));
    return faults;
}

} // namespace forms::testing
