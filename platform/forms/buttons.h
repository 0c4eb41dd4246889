#pragma once
// Buttons: CommandButton, CheckBox and OptionButton (grouped by their container).
#include "platform/forms/control.h"

namespace forms {

enum { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };
// A check box's Style: the usual box, or a push button that stays down while checked.
enum { vbButtonStandard = 0, vbButtonGraphical = 1 };

#define FORMS_BUTTON_PROPS                                                                                   \
    std::string Caption{};                                                                                   \
    forms::Colour BackColor = forms::vbButtonFace;                                                           \
    forms::Colour ForeColor = forms::vbButtonText;                                                           \
    forms::Font Font {}

// What the three buttons share: a caption, design props and their font.
template <class P>
class CaptionedButton : public Control {
public:
    using Place = Rect;
    using Owner = Container;
    using Props = P;
    static constexpr bool kLoadHidden = true;

    const std::string& Caption() const { return p_.Caption; }
    void Caption(const std::string& v);
    Colour BackColor() const { return p_.BackColor; }
    void BackColor(Colour c);
    Colour ForeColor() const { return p_.ForeColor; }
    void ForeColor(Colour c);
    Props snapshot() const;

protected:
    CaptionedButton(Container* parent, Rect at, const P& props);
    forms::Font* fontSlot() override { return &p_.Font; }
    P p_;
};

// Whether a button's caption is "Cancel" ("&Cancel" and any case too): the shown one is what
// Escape presses in a window without a cancel button.
bool isCancelCaption(const std::string& caption);

struct CommandButtonProps {
    FORMS_BUTTON_PROPS;
    bool Default = false; // Enter anywhere on the form presses it
    bool Cancel = false;  // Escape presses it
    FORMS_COMMON_PROPS;
};

class CommandButton : public CaptionedButton<CommandButtonProps> {
public:
    CommandButton(Container* parent, Rect at, const Props& props);
    ~CommandButton() override;

    bool Default() const;
    void Default(bool v);
    bool Cancel() const;
    void Cancel(bool v);
    // Setting Value to true clicks the button.
    void Value(bool v);
    Props snapshot() const;
};

struct CheckBoxProps {
    FORMS_BUTTON_PROPS;
    int Value = vbUnchecked;
    int Alignment = vbLeftJustify;
    int Style = vbButtonStandard;
    FORMS_COMMON_PROPS;
};

class CheckBox : public CaptionedButton<CheckBoxProps> {
public:
    CheckBox(Container* parent, Rect at, const Props& props);

    int Value() const { return p_.Value; }
    // Click runs when the value changes, from code or from the user.
    void Value(int v);
};

struct OptionButtonProps {
    FORMS_BUTTON_PROPS;
    bool Value = false;
    FORMS_COMMON_PROPS;
};

class OptionButton : public CaptionedButton<OptionButtonProps> {
public:
    OptionButton(Container* parent, Rect at, const Props& props);

    bool Value() const { return p_.Value; }
    // Setting true clears the other option buttons of the same container and runs Click.
    void Value(bool v);
};

} // namespace forms
