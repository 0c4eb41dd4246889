#pragma once
// What is open modally over the program's windows: message, input and colour boxes, popup menus
// and forms shown modally, the innermost last. Menu keys reach only the innermost modal form's
// window, and no window at all while a box is open.
namespace forms {
class Form;
}

namespace forms::detail {

class ModalScope {
public:
    explicit ModalScope(const Form* form); // nullptr: a box, which has no menus of its own
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

    const Form* form() const { return form_; }

private:
    const Form* form_;
};

// The innermost modal scope open now; nullptr when nothing modal is open.
const ModalScope* innermostModal();

} // namespace forms::detail
