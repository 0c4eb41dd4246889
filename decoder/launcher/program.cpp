/*
 * Keeps one pointer to the running program, which it does not own, so the Program must outlive its
 * use or be taken back with nullptr.
 */
#include "decoder/launcher/program.h"

#include "platform/forms/dialogs.h"

#include <stdexcept>

namespace decoder {

namespace {

Program* running = nullptr;

} // namespace

Program& program() {
    if (!running) throw std::logic_error("the decoder program was not handed over");
    return *running;
}

void useProgram(Program* p) { running = p; }

LauncherCalls& calls() {
    static LauncherCalls none;
    return running && running->calls ? *running->calls : none;
}

void clearWorkFolderTelling(const std::string& folder) {
    const ClearedFolder cleared = clearWorkFolder(folder, program().zip.extractedFiles);
    if (!cleared.kept.empty()) forms::MsgBox(keptFilesText(folder, cleared.kept));
}

} // namespace decoder
