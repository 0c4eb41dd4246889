#include "platform/forms/testing/key_rules.h"

#include "platform/forms/buttons.h"
#include "platform/forms/container.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/menu_keys.h"
#include "platform/forms/testing/input.h"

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

std::vector<std::string> escapeCancelFaults(Form& window) {
    std::vector<std::string> faults;
    if (!window.Visible()) window.Show();
    std::vector<Control*> all;
    collect(window, all);
    for (Control* k : all) {
        auto* cancel = dynamic_cast<CommandButton*>(k);
        if (!cancel || !isCancelCaption(cancel->Caption()) || !shown(*cancel) || !cancel->Enabled()) continue;
        int pressed = 0;
        auto own = cancel->Click.exchange([&pressed] { ++pressed; });
        // The focus on each windowed control beside the button that can take it (a control that
        // cannot is passed over), and on the button itself.
        Container& panel = cancel->Parent() ? *cancel->Parent() : static_cast<Container&>(window);
        for (Control* beside : panel.Controls()) {
            if (!shown(*beside) || !beside->Enabled() || beside->isWindowless() ||
                dynamic_cast<Container*>(beside))
                continue;
            if (auto* other = dynamic_cast<CommandButton*>(beside); other && other != cancel) continue;
            beside->SetFocus();
            pressed = 0;
            pressKeyInWindow(window, 27);
            if (pressed != 1 && window.ActiveControl() == beside)
                faults.push_back(
                    "Cancel in " + std::string(cancel->Parent() == &window ? "the window" : "a panel") +
                    ": Escape with the focus on the control at " + std::to_string(beside->Left()) + "," +
                    std::to_string(beside->Top()) + " pressed it " + std::to_string(pressed) + " times");
        }
        cancel->Click.exchange(std::move(own));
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

} // namespace forms::testing
