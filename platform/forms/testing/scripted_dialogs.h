#pragma once
// A dialog service for tests: every message box, input box, colour chooser and popup menu must
// have been expected, in order; each expectation checks the dialog's text and gives the answer.
// An unexpected dialog fails the running test and is answered with Cancel (or nothing).
#include "platform/forms/dialogs.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace forms::testing {

class ScriptedDialogs : public DialogService {
public:
    // The next dialog is a message box whose prompt contains promptPart; it is answered so.
    ScriptedDialogs& expectMessage(const std::string& promptPart, int answer = vbOK);
    // The next dialog is an input box whose prompt contains promptPart; nullopt cancels it.
    ScriptedDialogs& expectInput(const std::string& promptPart, std::optional<std::string> answer);
    ScriptedDialogs& expectColour(std::optional<Colour> answer);
    // The next popup menu: the item whose caption (without "&") is itemCaption is chosen;
    // "" closes the menu without a choice.
    ScriptedDialogs& expectPopup(const std::string& itemCaption);
    // Runs `action` while the last expected dialog is open, before it is answered (a key the
    // user presses meanwhile).
    ScriptedDialogs& whileOpen(std::function<void()> action);

    // Whether every expected dialog came.
    bool allAnswered() const { return script_.empty(); }
    // Every dialog seen so far, as "kind: title | text".
    const std::vector<std::string>& seen() const { return seen_; }
    // Where each popup menu so far was asked to open, in screen pixels.
    struct Place {
        int x = 0, y = 0;
        bool operator==(const Place&) const = default;
    };
    const std::vector<Place>& popupPlaces() const { return popupPlaces_; }
    // The last message box request, for tests that check title and buttons.
    const MessageRequest& lastMessage() const { return lastMessage_; }

    int messageBox(const MessageRequest& request) override;
    std::optional<std::string> inputBox(const InputRequest& request) override;
    std::optional<Colour> chooseColour(Colour initial) override;
    Menu* popupMenu(Menu& menu, int screenXPx, int screenYPx) override;

private:
    enum class Kind { Message, Input, Colour, Popup };
    struct Step {
        Kind kind;
        std::string text;
        int answer = 0;
        std::optional<std::string> textAnswer;
        std::optional<forms::Colour> colourAnswer;
        std::function<void()> whileOpen;
    };
    bool next(Kind kind, const std::string& text, Step& step);
    std::deque<Step> script_;
    std::vector<std::string> seen_;
    std::vector<Place> popupPlaces_;
    MessageRequest lastMessage_;
};

} // namespace forms::testing
