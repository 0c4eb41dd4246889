#pragma once
// Message boxes, input boxes, the colour chooser and popup menus all go through one dialog
// service, which tests replace by a scripted answerer.
#include "platform/forms/colour.h"

#include <optional>
#include <string>

namespace forms {

class Menu;

// MsgBox buttons, icons and default button.
enum {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512
};
// MsgBox answers.
enum { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MessageRequest {
    std::string prompt;
    std::string title; // never empty: the program's title when the caller gave none
    int buttons = vbOKOnly;
};
struct InputRequest {
    std::string prompt;
    std::string title;
    std::string defaultText;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual int messageBox(const MessageRequest& request) = 0;
    virtual std::optional<std::string> inputBox(const InputRequest& request) = 0; // nullopt: Cancel
    virtual std::optional<Colour> chooseColour(Colour initial) = 0;               // nullopt: Cancel
    // Shows a submenu at a screen point (pixels) and returns the chosen item, nullptr for none.
    virtual Menu* popupMenu(Menu& menu, int screenXPx, int screenYPx) = 0;
};

DialogService& dialogs();
void setDialogService(DialogService* service); // nullptr: the real windows again

int MsgBox(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = "");
// The typed text; "" when cancelled.
std::string InputBox(const std::string& prompt, const std::string& title = "",
                     const std::string& defaultText = "");
// Lets the user pick a colour starting from colour; false (colour unchanged) when cancelled.
bool ChooseColour(Colour& colour);
// Pops up a submenu at a screen point in pixels and runs the chosen item's Click before
// returning. Returns whether an item was chosen.
bool TrackPopupMenu(Menu& menu, int screenXPx, int screenYPx);

} // namespace forms
