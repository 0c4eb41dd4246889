#pragma once
// The rules a window keeps for keys. Every menu shortcut of a window keeps these, tried on each item the window's keys choose
// (found from its menus as they stand): a press chooses the item once; a held key chooses it
// once, the keyboard's repeats do nothing; no key chooses it while a message box, an input box, a
// popup menu or a modal window is open over the window. The items' own handlers do not run: a
// counter stands in for each while it is tried.
#include "platform/forms/form.h"
#include "platform/forms/testing/scripted_dialogs.h"

#include <string>
#include <vector>

namespace forms::testing {

// The shortcut texts ("F6", "Ctrl+O") of the items the window's keys choose now.
std::vector<std::string> windowShortcuts(Form& window);

// One line per broken rule ("F6 (Decode): held key: chose it 21 times"); empty when every item
// keeps them. The window is shown; dialogs answers the boxes the rules open.
std::vector<std::string> menuKeyRuleFaults(Form& window, ScriptedDialogs& dialogs);

// Escape pressed in a window showing a "Cancel" button presses it: one line per shown Cancel
// that Escape missed, with the focus on each control of its panel in turn ("Cancel in a panel:
// Escape with the focus on the control at 120,480 pressed it 0 times"); the buttons' own
// handlers do not run.
std::vector<std::string> escapeCancelFaults(Form& window);

// Alt and a letter goes to one control: one line per letter that the window's shown captions
// (buttons, check and option boxes, labels, frames) give to more than one ("M: &Move, &Make").
std::vector<std::string> sharedMnemonics(Form& window);

} // namespace forms::testing
