#include "platform/system/text_editor.h"

#include "platform/system/process_start.h"

namespace sys {

long openInTextEditor(const std::string& hostFile) {
    // Graphical editors of plain text; a terminal editor would need a terminal around it.
    return startFirstInstalled({"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "pluma", "xed",
                                "geany", "featherpad", "leafpad"},
                               {hostFile}, "");
}

} // namespace sys
