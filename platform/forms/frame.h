/*
 * Declares a container with its own caption, colours, border and font. These live in one Props
 * value, which the getters read directly and the setters change.
 */
#pragma once
// Frame: a captioned border that holds controls; it clips them, and disabling it disables them.
#include "platform/forms/container.h"

namespace forms {

class Frame : public Container {
public:
    using Place = Rect;
    using Owner = Container;
    static constexpr bool kLoadHidden = true;
    struct Props {
        std::string Caption{};
        Colour BackColor = vbButtonFace;
        Colour ForeColor = vbButtonText;
        int BorderStyle = 1;
        forms::Font Font{};
        FORMS_COMMON_PROPS;
    };
    Frame(Container* parent, Rect at, const Props& props);

    const std::string& Caption() const { return p_.Caption; }
    void Caption(const std::string& v);
    Colour BackColor() const { return p_.BackColor; }
    void BackColor(Colour c);
    Colour ForeColor() const { return p_.ForeColor; }
    void ForeColor(Colour c);
    // Returns a copy, so later changes to the frame do not reach it.
    Props snapshot() const;

protected:
    // Points into p_, so the pointer is good only while the frame exists.
    forms::Font* fontSlot() override { return &p_.Font; }

private:
    Props p_;
};

} // namespace forms
