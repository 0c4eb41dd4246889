#pragma once
// Label: text painted on its container (windowless), optionally sized to its caption.
#include "platform/forms/control.h"

namespace forms {

enum { vbTransparent = 0, vbOpaque = 1 };

class Label : public Control {
public:
    using Place = Rect;
    using Owner = Container;
    static constexpr bool kLoadHidden = true;
    struct Props {
        std::string Caption{};
        Colour BackColor = vbButtonFace;
        Colour ForeColor = vbButtonText;
        int BackStyle = vbOpaque;
        int BorderStyle = 0; // 1: a single sunken border
        int Alignment = vbLeftJustify;
        bool AutoSize = false;
        bool WordWrap = false;
        bool UseMnemonic = true; // "&" underlines the next letter, "&&" shows one "&"
        forms::Font Font{};
        FORMS_COMMON_PROPS;
    };

    Label(Container* parent, Rect at, const Props& props);

    const std::string& Caption() const { return p_.Caption; }
    void Caption(const std::string& v);
    Colour BackColor() const { return p_.BackColor; }
    void BackColor(Colour c);
    Colour ForeColor() const { return p_.ForeColor; }
    void ForeColor(Colour c);
    int BackStyle() const { return p_.BackStyle; }
    void BackStyle(int v);
    int BorderStyle() const { return p_.BorderStyle; }
    void BorderStyle(int v);
    int Alignment() const { return p_.Alignment; }
    void Alignment(int v);
    bool AutoSize() const { return p_.AutoSize; }
    void AutoSize(bool v);
    bool WordWrap() const { return p_.WordWrap; }
    void WordWrap(bool v);

    Props snapshot() const;

    Event<> Change; // the caption changed

protected:
    void paint(detail::Painter& p) override;
    forms::Font* fontSlot() override { return &p_.Font; }
    void fontChanged() override;

private:
    void fitToCaption();
    Props p_;
    // Where the caption's text lies, worked out again only when what it depends on changed: an
    // animation repaints the points around a label many times a second, and laying text out is
    // what a label's repaint costs.
    struct Ink {
        std::string caption;
        forms::Font font;
        int left = 0, top = 0, width = 0, height = 0, flags = 0; // the box the text was laid out in
        int inkLeft = 0, inkTop = 0, inkWidth = 0, inkHeight = 0;
        bool known = false;
    };
    Ink ink_;
};

} // namespace forms
