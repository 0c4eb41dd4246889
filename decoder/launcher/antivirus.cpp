/*
 * Finds the user's scanner, starts it on one file and words the outcome. antivirusProgram supplies
 * the name, startAntivirus turns it and the file into host paths and reports a ScanStart, and
 * scanStartText makes that a message for the user.
 */
#include "decoder/launcher/antivirus.h"

#include "decoder/launcher/panel_texts.h"

#include "common/list_file.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/path_join.h"
#include "platform/system/process_start.h"
#include "platform/system/program_lookup.h"

namespace decoder {

std::string antivirusProgram(const std::string& programDir) {
    const std::string list = sys::joinPath(programDir, kAntivirusListName);
    common::touchFile(list);
    const std::vector<std::string> items = common::readListItems(list, 1);
    // A single blank counts as no scanner, just like an empty list.
    if (items.empty() || items.front() == " ") return "";
    return items.front();
}

ScanStart startAntivirus(const std::string& program, const std::string& file) {
    const std::string host = sys::findProgram(program);
    if (host.empty()) return ScanStart::Missing;
    // A scanner on this system reads host paths; the name goes as one argument whatever it holds.
    const std::string fileHost = sys::toHostPath(sys::absolutePath(file));
    // When the file has no host path, its name is passed as given. A result of 0 means that no
    // process was started.
    if (sys::startProgram(host, {fileHost.empty() ? file : fileHost}, sys::toHostPath(sys::CurDir())) == 0)
        return ScanStart::NotStarted;
    return ScanStart::Started;
}

std::string scanStartText(ScanStart start, const std::string& program) {
    switch (start) {
    case ScanStart::Started: return "";
    case ScanStart::Missing: return panel_texts::kScannerHead + program + panel_texts::kScannerMissing;
    case ScanStart::NotStarted: return panel_texts::kScannerHead + program + panel_texts::kScannerNotStarted;
    }
    // Reached only by a value outside the enumeration.
    return "";
}

} // namespace decoder
