/*
 * Binds parts_ first, because the controls' member initialisers build through it.
 */
#include "hub/showfiles/show_files_part.h"

namespace hub {

ShowFilesPart::ShowFilesPart(FormParts& parts) : parts_(parts) {}

} // namespace hub
