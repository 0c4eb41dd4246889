/*
 * Binds parts_ and surface_ first, as the header's control initializers use them.
 */
#include "hub/listing/listing_part.h"

namespace hub {

ListingPart::ListingPart(FormParts& parts, BrowserView& view, forms::PictureBox& surface)
    : parts_(parts), surface_(surface), browser(view) {}

} // namespace hub
