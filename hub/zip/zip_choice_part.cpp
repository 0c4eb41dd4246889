/*
 * Binds both references, which the controls' member initializers then use.
 */
#include "hub/zip/zip_choice_part.h"

namespace hub {

ZipChoicePart::ZipChoicePart(FormParts& parts, forms::PictureBox& surface)
    : parts_(parts), surface_(surface) {}

} // namespace hub
