#pragma once
// Image: a picture painted on its container (windowless). Without Stretch the control takes the
// picture's size; a border draws the pressed look of picture buttons.
#include "platform/forms/control.h"
#include "platform/forms/picture.h"

namespace forms {

class Image : public Control {
public:
    using Place = Rect;
    using Owner = Container;
    static constexpr bool kLoadHidden = true;
    struct Props {
        forms::Picture Picture{};
        bool Stretch = false;
        int BorderStyle = 0;
        FORMS_COMMON_PROPS;
    };

    Image(Container* parent, Rect at, const Props& props);

    forms::Picture Picture() const { return p_.Picture; }
    void Picture(const forms::Picture& pic);
    bool Stretch() const { return p_.Stretch; }
    void Stretch(bool v);
    int BorderStyle() const { return p_.BorderStyle; }
    void BorderStyle(int v);

    Props snapshot() const;

protected:
    void paint(detail::Painter& p) override;

private:
    void fitToPicture();
    Props p_;
};

} // namespace forms
