/*
 * Binds the two references first, because the control members' initialisers use them.
 */
#include "hub/drivebar/drive_bar_part.h"

namespace hub {

DriveBarPart::DriveBarPart(FormParts& parts, forms::PictureBox& surface) : parts_(parts), surface_(surface) {}

} // namespace hub
