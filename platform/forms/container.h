#pragma once
// A control that holds other controls: forms, picture boxes and frames. It keeps its children
// in z-order (back to front) and paints its windowless children.
#include "platform/forms/control.h"

#include <vector>

namespace forms {

class Container : public Control {
public:
    const std::vector<Control*>& Controls() const { return children_; }

protected:
    Container(Container* parent, Rect at, const CommonProps& common);
    ~Container() override;

private:
    friend class Control;
    friend struct detail::Access;
    std::vector<Control*> children_; // back to front
};

} // namespace forms
