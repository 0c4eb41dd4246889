#pragma once
// The pictures of the chooser's title strip, drawn on a canvas the window keeps hidden: two tabs
// (the file page up to 2475 twips, the merge page up to 5580) and the recent-folders tab.
#include "platform/forms/forms.h"

namespace decoder {

forms::Picture drawStripTabs(forms::PictureBox& canvas);
forms::Picture drawStripRecent(forms::PictureBox& canvas);

} // namespace decoder
