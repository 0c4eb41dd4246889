#pragma once
// The rules a window keeps for keys. Every menu shortcut of a window keeps these, tried on each item the window's keys choose
// (found from its menus as they stand): a press chooses the item once; a held key chooses it
// once, the keyboard's repeats do nothing; no key chooses it while a message box, an input box, a
// popup menu or a modal window is open over the window. The items' own handlers do not run: a
// counter stands in for each while it is tried.
#include "platform/forms/form.h"
#include "platform/forms/menu_keys.h"
#include "platform/forms/testing/scripted_dialogs.h"

#include <string>
#include <vector>

namespace forms::testing {

// The shortcut texts ("F6", "Ctrl+O") of the items the window's keys choose now.
std::vector<std::string> windowShortcuts(Form& window);

// One line per broken rule ("F6 (Decode): held key: chose it 21 times"); empty when every item
// keeps them. The window is shown; dialogs answers the boxes the rules open.
std::vector<std::string> menuKeyRuleFaults(Form& window, ScriptedDialogs& dialogs);

// Escape pressed in a window showing a "Cancel" button presses it: first as the window opens,
// with the focus where the window put it, one Cancel the user sees (none hidden under a panel);
// then one line per shown Cancel that Escape missed, with the focus on each control of its panel
// in turn ("Cancel in a panel: Escape with the focus on the control at 120,480 pressed it 0
// times"); the buttons' own handlers do not run.
std::vector<std::string> escapeCancelFaults(Form& window);

// The keys the tables below try: Enter, Space, Escape, Tab, the erasing and insert keys, the
// function keys, letters and digits, alone and with Ctrl, Alt and Shift mixes (the keys that move,
// arrows, pages, Home and End, repeat as users expect and are left out).
std::vector<ShortcutKey> triedKeys();

// A key held down acts once, for every key, button, list and box of the window: with the focus on
// each shown control that takes it, each tried key held with `repeats` repeats runs each handler of
// the window (the program's own keys, a focused or default button, a list row, a menu item) once
// at most; typing in a text box is left out. The handlers do not run: a count stands in for each.
// One line per fault ("Return held on the list at 120,480: DblClick of the list at 120,480 ran 7 times").
std::vector<std::string> heldKeyFaults(Form& window, int repeats = 6);

// While a box is up over the window (a message box, an input box, a modal window), no key pressed
// in it with the focus on any of its controls and no click or double click on any of its shown
// controls runs a handler or moves the focus. A click on a window the toolkit holds under a modal
// window never arrives, as under the window system, so the clicks are tried only where nothing
// holds the window. One line per fault ("under a message box: F4 on the button at 0,0 ran Click
// of the menu item \"Exit\"").
std::vector<std::string> underBoxFaults(Form& window, ScriptedDialogs& dialogs);

// The same for a window of the program shown over the owner now (`over` names it in the lines).
std::vector<std::string> underWindowFaults(Form& owner, const std::string& over);

// Every rule above at once for one window, as it shows now: its Cancel's Escape (first, as the
// window opens), its menu keys, its held keys and the boxes over it; each line led by its rule
// ("held: …", "box: …").
std::vector<std::string> keyRuleFaults(Form& window, ScriptedDialogs& dialogs);

// Alt and a letter goes to one control: one line per letter that the window's shown captions
// (buttons, check and option boxes, labels, frames) give to more than one ("M: &Move, &Make").
std::vector<std::string> sharedMnemonics(Form& window);

} // namespace forms::testing
