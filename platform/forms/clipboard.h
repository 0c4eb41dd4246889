#pragma once
// The system clipboard: text and pictures, shared with other programs.
#include "platform/forms/drag.h"
#include "platform/forms/picture.h"

#include <string>

namespace forms {

namespace Clipboard {
// Empties the clipboard.
void Clear();
// Puts text on the clipboard, replacing whatever was there.
void SetText(const std::string& text);
// The clipboard's text ("" when it holds none).
std::string GetText();
// Puts a picture on the clipboard, replacing whatever was there.
void SetData(const Picture& picture);
// The clipboard's picture (empty when it holds none).
Picture GetData();
// Whether the clipboard holds the format: vbCFText, vbCFBitmap (or vbCFDIB), vbCFFiles.
bool GetFormat(int format);
} // namespace Clipboard

} // namespace forms
