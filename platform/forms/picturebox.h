#pragma once
// PictureBox: a windowed container that can be drawn on (see DrawingSurface).
#include "platform/forms/form.h"

namespace forms {

class PictureBox : public DrawingSurface {
public:
    using Place = Rect;
    using Owner = Container;
    static constexpr bool kLoadHidden = true;
    struct Props {
        FORMS_SURFACE_PROPS(forms::vbButtonFace);
        int BorderStyle = 1; // 1: sunken border around the drawing area
        bool AutoSize = false;
        FORMS_COMMON_PROPS;
    };

    PictureBox(Container* parent, Rect at, const Props& props);

    int BorderStyle() const { return border_; }
    bool AutoSize() const { return autoSize_; }
    void AutoSize(bool v);
    void Picture(const forms::Picture& pic);
    forms::Picture Picture() const { return DrawingSurface::Picture(); }
    void Move(int left, int top = kKeep, int width = kKeep, int height = kKeep) override;

    Props snapshot() const;

private:
    void fitToPicture();
    int border_;
    bool autoSize_;
};

} // namespace forms
