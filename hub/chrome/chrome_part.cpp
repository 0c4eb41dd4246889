/*
 * Binds parts_, which the class declares first because the controls' initialisers build through
 * it.
 */
#include "hub/chrome/chrome_part.h"

namespace hub {

ChromePart::ChromePart(FormParts& parts) : parts_(parts) {}

} // namespace hub
