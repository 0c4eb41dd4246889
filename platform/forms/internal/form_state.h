#pragma once
// The form's slots for its default and cancel buttons.
#include "platform/forms/form.h"

namespace forms::detail {
CommandButton*& defaultButtonSlot(Form& f);
CommandButton*& cancelButtonSlot(Form& f);
} // namespace forms::detail
