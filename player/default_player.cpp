/*
 * Fills the shared association editor for one media type and has it save through a writer that
 * keys the association by program path.
 */
#include "player/default_player.h"

#include "common/regd.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/program_windows.h"

namespace player {

std::string defaultPlayerType(int item) {
    static constexpr const char* kTypes[] = {"Cd", "MP3", "WAV", "MID", "WMA"};
    return item >= 1 && item <= 5 ? kTypes[item - 1] : "";
}

bool PlayerAssociationWriter::write(const common::Association& association) {
    forms::MsgBox(association.programPath);
    // Works on a copy, as the caller's association is const and keeps its own identifier.
    common::Association byPath = association;
    byPath.identifier = association.programPath;
    return common::RegistryAssociationWriter().write(byPath);
}

void makeDefaultPlayer(int item, const std::string& appDir) {
    const std::string type = defaultPlayerType(item);
    if (type.empty()) return;
    forms::MsgBox(type);
    // Static, so that it outlives this call: the modeless editor can still be open after Show
    // returns.
    static PlayerAssociationWriter writer;
    common::Regd& editor = *common::regd;
    editor.useWriter(writer);
    editor.Text1.Text(appDir + "\\melvox.exe");
    editor.Text3.Text(type);
    editor.Show(forms::vbModeless, forms::Screen::ActiveForm());
}

} // namespace player
