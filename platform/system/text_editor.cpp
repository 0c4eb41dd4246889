#include "platform/system/text_editor.h"

#include "platform/system/process_start.h"
#include "platform/system/program_lookup.h"

namespace sys {

namespace {

// Graphical editors of plain text; a terminal editor would need a terminal around it.
const char* const kTextEditors[] = {"gnome-text-editor", "gedit",  "kate", "kwrite",
                                    "mousepad",          "pluma",  "xed",  "geany",
                                    "featherpad",        "leafpad"};

} // namespace

long openInTextEditor(const std::string& hostFile) {
    for (const char* name : kTextEditors) {
        const std::string editor = findOnHostPath(name);
        if (!editor.empty()) return startProgram(editor, {hostFile}, "");
    }
    return 0;
}

} // namespace sys
