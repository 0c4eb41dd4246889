/*
 * Binds parts_ and panel_ before the header's initializers create the controls.
 */
#include "hub/merge/merge_panel_part.h"

namespace hub {

MergePanelPart::MergePanelPart(FormParts& parts, forms::PictureBox& panel) : parts_(parts), panel_(panel) {}

} // namespace hub
