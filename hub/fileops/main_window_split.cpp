// The splitter: the selected file of the shown folder broken into numbered pieces beside it
// (common/part_merge/file_splitter.h), then the listing refreshed so that they show.
#include "common/part_merge/file_splitter.h"
#include "hub/fileops/merge_texts.h"
#include "hub/shell/main_window.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/host_paths.h"
#include "platform/runtime/numbers.h"
#include "platform/system/current_dir.h"
#include "platform/system/path_join.h"

namespace hub {
namespace {

std::string hostPathHere(const std::string& name) {
    std::string host;
    return rt::hostPathOf(sys::joinPath(sys::CurDir(), name), host) ? host : std::string{};
}

} // namespace

void MainWindow::splitfile() {
    const std::string name = selectedName();
    if (name.empty() || name[0] == '*') return;
    const std::string answer =
        forms::InputBox("Approximate size for each piece of the broken up file?", "How small?", "1400000");
    if (answer.empty()) return;
    const double size = rt::roundHalfEven(rt::val(answer));
    const std::int64_t length = rt::fileLen(sys::joinPath(sys::CurDir(), name));
    if (double(length) <= size) return; // nothing to split (a folder and a missing file read as 0)
    if (part_merge::pieceThreshold(std::int64_t(size), name.size()) <= 0) {
        forms::MsgBox("Each piece must be larger than " + std::to_string(58 + name.size()) +
                      " bytes: every piece of " + name + " begins with a header of about that size.");
        return;
    }
    forms::Screen::MousePointer(forms::vbHourglass);
    const part_merge::SplitResult split =
        part_merge::splitIntoPieces({name, hostPathHere(name)}, std::int64_t(size), hostPathHere);
    forms::Screen::MousePointer(forms::vbDefault);
    if (!split.outcome.ok()) {
        forms::MsgBox(stopText(split.outcome, split.outcome.name));
        return;
    }
    txtOpenSave.Text("");
    refreshlist();
}

} // namespace hub
