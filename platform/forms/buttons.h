#pragma once
// Buttons: CommandButton, CheckBox and OptionButton (grouped by their container).
#include "platform/forms/control.h"

namespace forms {

enum { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

#define FORMS_BUTTON_PROPS                                                                          \
    std::string Caption{};                                                                            \
    forms::Colour BackColor = forms::vbButtonFace;                                                  \
    forms::Colour ForeColor = forms::vbButtonText;                                                  \
    forms::Font Font{}

class CommandButton : public Control {
public:
    using Place = Rect;
    using Owner = Container;
    static constexpr bool kLoadHidden = true;
    struct Props {
        FORMS_BUTTON_PROPS;
        bool Default = false; // Enter anywhere on the form presses it
        bool Cancel = false;  // Escape presses it
        FORMS_COMMON_PROPS;
    };
    CommandButton(Container* parent, Rect at, const Props& props);
    ~CommandButton() override;

    const std::string& Caption() const { return p_.Caption; }
    void Caption(const std::string& v);
    bool Default() const;
    void Default(bool v);
    bool Cancel() const;
    void Cancel(bool v);
    // Setting Value to true clicks the button.
    void Value(bool v);
    Props snapshot() const;

protected:
    const forms::Font* font() const override { return &p_.Font; }

private:
    Props p_;
};

class CheckBox : public Control {
public:
    using Place = Rect;
    using Owner = Container;
    static constexpr bool kLoadHidden = true;
    struct Props {
        FORMS_BUTTON_PROPS;
        int Value = vbUnchecked;
        int Alignment = vbLeftJustify;
        FORMS_COMMON_PROPS;
    };
    CheckBox(Container* parent, Rect at, const Props& props);

    const std::string& Caption() const { return p_.Caption; }
    void Caption(const std::string& v);
    int Value() const { return p_.Value; }
    // Click runs when the value changes, from code or from the user.
    void Value(int v);
    Props snapshot() const;

protected:
    const forms::Font* font() const override { return &p_.Font; }

private:
    Props p_;
};

class OptionButton : public Control {
public:
    using Place = Rect;
    using Owner = Container;
    static constexpr bool kLoadHidden = true;
    struct Props {
        FORMS_BUTTON_PROPS;
        bool Value = false;
        FORMS_COMMON_PROPS;
    };
    OptionButton(Container* parent, Rect at, const Props& props);

    const std::string& Caption() const { return p_.Caption; }
    void Caption(const std::string& v);
    bool Value() const { return p_.Value; }
    // Setting true clears the other option buttons of the same container and runs Click.
    void Value(bool v);
    Props snapshot() const;

protected:
    const forms::Font* font() const override { return &p_.Font; }

private:
    Props p_;
};

} // namespace forms
