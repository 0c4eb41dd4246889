/*
 * Turns the command line into a CommandLineOutcome that the caller then applies; its one look at
 * the disk goes through the fileLength probe passed in. Outer quotes come off first, then the
 * switches are tested in turn on what is left, so "/un /vi C:\a.zip" sets both openArchive and
 * viewOnlyStart. What remains is taken as the path of the current file.
 */
#include "decoder/launcher/command_line.h"

#include "common/path_parts.h"
#include "platform/system/ascii_case.h"

namespace decoder {

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A switch and the one separator after it come off; a line of the switch alone stays as it is.
void dropSwitch(std::string& s) {
    // "/un C:\a.zip" becomes "C:\a.zip".
    if (s.size() >= 4) s.erase(0, 4);
}

bool archiveName(const std::string& s) {
    const std::string tail = sys::lowerAscii(s.size() > 3 ? s.substr(s.size() - 3) : s);
    return tail == "zip" || tail == "htx";
}

} // namespace

CommandLineOutcome interpretCommandLine(const std::string& line, const std::string& suiteRoot,
                                        const FileLengthProbe& fileLength) {
    CommandLineOutcome out;
    std::string s = line == "?" ? std::string() : line;
    if (s.empty()) out.archiveWindowMode = 1;

    if (!s.empty() && s.back() == '"') s.pop_back();
    if (!s.empty() && s.front() == '"') s.erase(0, 1);

    const bool offerContents = archiveName(s);

    if (startsWith(s, "/un")) {
        dropSwitch(s);
        out.openArchive = true;
    }
    if (startsWith(s, "/ue")) {
        out.openWizard = true;
        out.workDir = suiteRoot + "\\system\\temp";
        out.next = StartNext::EndAfterWizard;
        return out;
    }
    if (startsWith(s, "/vi")) {
        dropSwitch(s);
        out.viewOnlyStart = 1;
    }
    // This also catches a line that held nothing but quotes or a switch with its separator, and it
    // takes back an openArchive set above.
    if (s.empty()) {
        out.hideOptionsLabel = true;
        out.openArchive = false;
        out.next = StartNext::EndBare;
        return out;
    }

    const common::PathParts parts = common::splitPath(s);
    out.currentDir = parts.folder;
    out.currentName = parts.name;
    // A path of 55 characters is shown whole, one of 56 by its name only.
    out.label3 = s.size() < kLongPathLength ? s : parts.name;

    // A file that cannot be measured counts as one with contents.
    const std::optional<std::int64_t> length = fileLength(s);
    if (!length || *length != 0) {
        out.apt1 = kDecodePrefix + parts.name;
        out.apt2 = kScanPrefix + parts.name;
        out.apt3 = kContentsCaption;
        out.showOption3 = offerContents;
    }
    out.workDir = parts.folder;
    out.showContents = out.viewOnlyStart.has_value();
    return out;
}

} // namespace decoder
