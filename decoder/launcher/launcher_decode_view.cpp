/*
 * Carries out on the launcher's controls what a decode asks of its view: status text, progress
 * strip, results list, messages and dialogs. Most methods pass straight on to one control or one
 * call. Progress is drawn by moving the black cover Picture6 to the right inside Picture5, which
 * uncovers the coloured strip from its left end.
 */
#include "decoder/launcher/launcher_decode_view.h"

#include "decoder/launcher/command_line.h"
#include "decoder/launcher/decode_trouble_window.h"
#include "decoder/launcher/folder_link_window.h"
#include "decoder/launcher/launcher_window.h"

#include "platform/forms/app.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/open_failure.h"
#include "platform/system/shell_open.h"

#include <cmath>

namespace decoder {

void LauncherDecodeView::showAndRepaint() {
    w_.Show();
    w_.Refresh();
}

void LauncherDecodeView::statusLabel(const std::string& text) { w_.Label3.Caption(text); }

void LauncherDecodeView::resetMousePointer() { forms::Screen::MousePointer(0); }

void LauncherDecodeView::stripAtPanelLeft() { w_.Picture5.Left(0); }

void LauncherDecodeView::stripVisible(bool visible) { w_.Picture5.Visible(visible); }

void LauncherDecodeView::coverLeft(float twips) {
    // A repaint stops the decode for a while; a few dozen a second show the progress as well.
    const auto now = std::chrono::steady_clock::now();
    // The first call draws at once because lastRepaint_ is still empty. A later call within the
    // interval is dropped together with its position, not put off: after a draw at 0 ms, a call at
    // 30 ms changes nothing and one at 40 ms draws.
    if (lastRepaint_ && now - *lastRepaint_ < kRepaintEvery) return;
    lastRepaint_ = now;
    w_.Picture6.Left(static_cast<int>(std::lround(twips)));
    w_.Picture5.Refresh();
}

// The names come in list order, so a position in the returned vector is also the index that
// replaceResult takes.
std::vector<std::string> LauncherDecodeView::results() const {
    std::vector<std::string> names;
    for (int i = 0; i < w_.List3.ListCount(); ++i) names.push_back(w_.List3.List(i));
    return names;
}

void LauncherDecodeView::addResult(const std::string& name) { w_.List3.AddItem(name); }

void LauncherDecodeView::replaceResult(int index, const std::string& name) { w_.List3.List(index, name); }

void LauncherDecodeView::redrawResultsPanel() {
    w_.Picture2.Visible(false);
    w_.Picture2.Visible(true);
    w_.Picture1.Visible(true);
}

// The third option's button and label are left as they are: this resets the first two option
// labels, the path label and the results panel.
void LauncherDecodeView::noFileState() {
    w_.Picture2.Visible(false);
    w_.apt[1].Caption(kSelectCaption);
    w_.apt[2].Caption(kCreateCaption);
    w_.Label3.Caption("");
}

void LauncherDecodeView::message(const std::string& text) { forms::MsgBox(text); }

bool LauncherDecodeView::askYesNo(const std::string& text) {
    return forms::MsgBox(text, forms::vbYesNo) == forms::vbYes;
}

void LauncherDecodeView::openDocument(const std::string& path) {
    forms::reportOpen(sys::ShellExecuteA("", path, "", "c:\\", 1), path, "    ");
}

void LauncherDecodeView::endProgram() { forms::End(); }

void LauncherDecodeView::troubleWindow() { decodeTroubleWindow->Show(); }

void LauncherDecodeView::namingDialog(const std::string& label) { showNamingDialog(label); }

} // namespace decoder
