#pragma once
// The form's slots for its default and cancel buttons.
#include "platform/forms/form.h"

#include <QRegion>

namespace forms::detail {
CommandButton*& defaultButtonSlot(Form& f);
// The outline given by SetRoundRegion (empty: none).
const QRegion& formRegion(Form& f);
CommandButton*& cancelButtonSlot(Form& f);
} // namespace forms::detail
