#pragma once
// Icons of files and folders as the desktop shows them: by type from the icon theme (the
// MIME type's icon, then its generic one, then a plain file or folder picture), and for icon
// files and programs the icon they hold.
#include "platform/forms/picture.h"

#include <string>

namespace forms {

class DrawingSurface;

enum { kSmallIconSize = 16, kLargeIconSize = 32 };

// The icon of a file or folder (a Windows path; it need not exist, its name then decides) at
// 16 or 32 pixels square. Never empty.
Picture shellIcon(const std::string& windowsPath, int sizePx = kSmallIconSize);

// The index-th icon held in an .ico file or a program (.exe, .dll); empty where there is none.
Picture ExtractIcon(const std::string& windowsPath, int index = 0);

// Draws an icon at (x, y) of a form or picture box (in its scale) at the icon's own size, as
// the shell draws a small or large icon into a window.
void DrawIcon(DrawingSurface& target, const Picture& icon, double x, double y);

} // namespace forms
