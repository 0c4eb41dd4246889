/*
 * Binds both references before the member initializers create the controls.
 */
#include "hub/toolbars/toolbar_part.h"

namespace hub {

ToolbarPart::ToolbarPart(FormParts& parts, forms::PictureBox& surface) : parts_(parts), surface_(surface) {}

} // namespace hub
