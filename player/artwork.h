#pragma once
// The main window's own pictures, drawn in code: the title area, the main and play-bar
// pictures, the window buttons and the transport buttons.
#include "platform/forms/picture.h"

namespace player {

enum class Transport { Stop = 0, Pause = 1, Play = 2, Next = 3, FullWindow = 4, Close = 5 };
enum class WindowButton { Minimise = 0, PlayBar = 1, End = 3 };

forms::Picture titlePicture();   // Image5, 344 x 28 pixels
forms::Picture mainPicture();    // Image4, 338 x 192
forms::Picture playBarPicture(); // Image1, 217 x 23
forms::Picture windowButtonPicture(WindowButton button);
forms::Picture transportPicture(Transport button);
// The CD icon, 25 x 25 pixels: frame 0 rests, frames 1 to 17 turn its shine by 20 degrees each.
forms::Picture cdPicture(int frame);

// The playlist editor's pictures: the pointer while a song is dragged (over the new order or
// elsewhere), and the three folder shortcuts.
enum class DragLook { Elsewhere, OverNewOrder };
enum class FolderShortcut { Desktop = 1, Documents = 2, Recent = 3 };
forms::Picture dragPicture(DragLook look);
forms::Picture shortcutPicture(FolderShortcut shortcut);

} // namespace player
