/*
 * Plays a queue of expected dialogs against the ones the program opens. The expect calls append
 * steps; each dialog override logs what it was asked, then has next() take the front step and
 * check it. A mismatch is reported as a test failure and gets a fallback answer, so the program
 * under test carries on.
 */
#include "platform/forms/testing/scripted_dialogs.h"

#include "platform/forms/menu.h"
#include "platform/forms/password_box.h"

#include <gtest/gtest.h>

namespace forms::testing {

namespace {
// The names are indexed by the numeric value of Kind, so their order must follow that enum.
const char* kindName(int k) {
    static const char* names[] = {"message box", "input box", "colour chooser", "popup menu"};
    return names[k];
}

// Searches depth first and returns the first match. A hidden item is skipped with its whole
// submenu, and an item that has a submenu is searched but never chosen itself.
Menu* findItem(Menu& menu, const std::string& caption) {
    for (Menu* item : menu.Items()) {
        if (!item->Visible()) continue;
        if (item->plainCaption() == caption && item->Items().empty()) return item;
        if (Menu* inner = findItem(*item, caption)) return inner;
    }
    return nullptr;
}
} // namespace

ScriptedDialogs& ScriptedDialogs::expectMessage(const std::string& promptPart, int answer) {
    script_.push_back({Kind::Message, promptPart, answer, std::nullopt, std::nullopt, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectInput(const std::string& promptPart,
                                              std::optional<std::string> answer) {
    script_.push_back({Kind::Input, promptPart, 0, std::move(answer), std::nullopt, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectColour(std::optional<Colour> answer) {
    script_.push_back({Kind::Colour, "", 0, std::nullopt, answer, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectPopup(const std::string& itemCaption) {
    script_.push_back({Kind::Popup, itemCaption, 0, std::nullopt, std::nullopt, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::whileOpen(std::function<void()> action) {
    if (script_.empty())
        ADD_FAILURE() << "whileOpen without an expected dialog";
    else
        script_.back().whileOpen = std::move(action);
    return *this;
}

// Returns true only when the step fits the dialog. A step that doesn't fit is used up too, so the
// next dialog is held against the step after it.
bool ScriptedDialogs::next(Kind kind, const std::string& text, Step& step) {
    if (script_.empty()) {
        ADD_FAILURE() << "unexpected " << kindName(int(kind)) << ": \"" << text << "\"";
        return false;
    }
    step = script_.front();
    script_.pop_front();
    if (step.kind != kind) {
        ADD_FAILURE() << "expected " << kindName(int(step.kind)) << " (\"" << step.text << "\") but got "
                      << kindName(int(kind)) << ": \"" << text << "\"";
        return false;
    }
    // For a popup the step's text is the item to choose, not part of a prompt; popupMenu looks it
    // up.
    if (kind != Kind::Popup && text.find(step.text) == std::string::npos) {
        ADD_FAILURE() << "expected " << kindName(int(kind)) << " saying \"" << step.text
                      << "\" but it said \"" << text << "\"";
        return false;
    }
    // The step has already left the queue, so a dialog opened by this action takes the following
    // step.
    if (step.whileOpen) step.whileOpen();
    return true;
}

int ScriptedDialogs::messageBox(const MessageRequest& r) {
    seen_.push_back("message: " + r.title + " | " + r.prompt);
    lastMessage_ = r;
    Step step;
    // The low three bits hold the button set: vbYesNo with a question icon is 36, and 36 & 7 is 4.
    // That box has no Cancel, so it falls back to No.
    if (!next(Kind::Message, r.prompt, step))
        return (r.buttons & 7) == vbOKOnly ? vbOK : (r.buttons & 7) == vbYesNo ? vbNo : vbCancel;
    return step.answer;
}

std::optional<std::string> ScriptedDialogs::inputBox(const InputRequest& r) {
    // A password box is seen as "masked input".
    seen_.push_back((askingForPassword() ? "masked input: " : "input: ") + r.title + " | " + r.prompt);
    Step step;
    if (!next(Kind::Input, r.prompt, step)) return std::nullopt;
    return step.textAnswer;
}

std::optional<Colour> ScriptedDialogs::chooseColour(Colour) {
    seen_.push_back("colour");
    Step step;
    if (!next(Kind::Colour, "", step)) return std::nullopt;
    return step.colourAnswer;
}

Menu* ScriptedDialogs::popupMenu(Menu& menu, int screenXPx, int screenYPx) {
    seen_.push_back("popup: " + menu.plainCaption());
    popupPlaces_.push_back({screenXPx, screenYPx});
    Step step;
    // The text is tested second because next() fills in the step.
    if (!next(Kind::Popup, menu.plainCaption(), step) || step.text.empty()) return nullptr;
    Menu* item = findItem(menu, step.text);
    if (!item)
        ADD_FAILURE() << "popup menu \"" << menu.plainCaption() << "\" shows no item \"" << step.text << "\"";
    return item;
}

} // namespace forms::testing
