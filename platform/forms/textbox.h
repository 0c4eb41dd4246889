#pragma once
// TextBox: single-line or multi-line text entry. Multi-line text holds CR LF line ends.
#include "platform/forms/control.h"

namespace forms {

class TextBox : public Control {
public:
    using Place = Rect;
    using Owner = Container;
    static constexpr bool kLoadHidden = true;
    struct Props {
        std::string Text{};
        bool MultiLine = false;     // fixed once the box exists
        std::string PasswordChar{}; // "" or one character shown in place of each typed one
        bool Locked = false;
        int MaxLength = 0;
        int Alignment = vbLeftJustify;
        int ScrollBars = 0; // multi-line: 1 horizontal, 2 vertical, 3 both
        int BorderStyle = 1;
        Colour BackColor = vbWindowBackground;
        Colour ForeColor = vbWindowText;
        forms::Font Font{};
        FORMS_COMMON_PROPS;
    };
    TextBox(Container* parent, Rect at, const Props& props);

    const std::string& Text() const { return p_.Text; }
    // Change runs when the text changes, from code or from typing.
    void Text(const std::string& v);
    bool MultiLine() const { return p_.MultiLine; }
    bool Locked() const { return p_.Locked; }
    void Locked(bool v);
    const std::string& PasswordChar() const { return p_.PasswordChar; }
    void PasswordChar(const std::string& v);
    void BackColor(Colour c);
    Colour BackColor() const { return p_.BackColor; }
    void ForeColor(Colour c);
    Colour ForeColor() const { return p_.ForeColor; }
    // Selection in characters from the start of the text.
    int SelStart() const;
    void SelStart(int v);
    int SelLength() const;
    void SelLength(int v);
    std::string SelText() const;
    void SelText(const std::string& v);
    Props snapshot() const;

    Event<> Change;

protected:
    forms::Font* fontSlot() override { return &p_.Font; }

private:
    void showText();
    void fromWidget(const std::string& typed);
    Props p_;
    int selStart_ = 0, selLength_ = 0;
};

} // namespace forms
