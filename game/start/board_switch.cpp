#include "game/start/board_switch.h"

#include "platform/forms/dialogs.h"

#include <map>

namespace game::boards {

namespace {

std::map<Board, std::function<void()>>& openers() {
    static std::map<Board, std::function<void()>> table;
    return table;
}

} // namespace

void setOpener(Board board, std::function<void()> open) { openers()[board] = std::move(open); }

void programsEntry(forms::Form& window, int entry) {
    if (entry != static_cast<int>(Board::Squared3D) && entry != static_cast<int>(Board::Basic4D)) {
        forms::MsgBox(kLevelMissing);
        return;
    }
    const auto opener = openers().find(static_cast<Board>(entry));
    if (opener == openers().end() || !opener->second) return;
    // Both steps in this one handler: the program keeps running in between, as it ends only once
    // its event loop finds no window loaded.
    if (!forms::Unload(window)) return;
    opener->second();
}

} // namespace game::boards
