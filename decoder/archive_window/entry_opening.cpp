/*
 * Decides what happens when a row is opened, and carries out the warnings on the way. openentry
 * first finds the entry's own copy, then goes through the virus-name list, and only then chooses
 * by the name's ending between the editor, a type warning and the shell. Each warning runs through
 * warningDialogue, whose result tells whether to continue. Once that is Ended, the copy may be
 * deleted or the window closing, so nothing more may be done with the entry.
 */
#include "decoder/archive_window/entry_opening.h"

#include "decoder/archive_window/entry_copies.h"
#include "decoder/archive_window/visible_rows.h"

#include "common/risky_target.h"
#include "common/virus_list.h"
#include "platform/system/ascii_case.h"
#include "platform/system/path_join.h"

#include <sys/stat.h>

namespace decoder {

namespace t = common::warning_texts;

namespace {

std::optional<std::uint64_t> lengthOf(const std::string& hostPath) {
    struct stat st {};
    if (::stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

// The ending may include the dot: "read.me" gives ".me", which is why that form is compared in
// openentry. A name shorter than three characters is used whole.
std::string lastThreeLowered(const std::string& name) {
    return sys::lowerAscii(name.size() >= 3 ? name.substr(name.size() - 3) : name);
}

// The window's own warning: the warning and the caution, then deleting the copy (and then the
// archive, and the program ends) or quitting (the window repacks and closes). GoOn lets the
// caller open the copy.
common::Flow warningDialogue(const char* firstText, const std::string& copy, const EntryPlace& place,
                             EntryOpeningView& view) {
    view.message(firstText);
    view.message(t::kCaution);
    // Any answer but Declined leads to the end of the program; the question about the archive only
    // decides whether that file goes too.
    if (common::askToDelete(copy, common::DeletionTail::Short, view) != common::Deletion::Declined) {
        if (view.askYesNo(t::kAskSourceHead + place.archivePath + t::kAskSourceTail)) {
            // removeFile gives a reason when it failed and nothing when the file is gone.
            if (const std::optional<std::string> reason = view.removeFile(place.archivePath))
                view.message(place.archivePath + t::kNotDeleted + *reason);
            else
                view.message(place.archivePath + t::kSourceDeleted);
            // The window is closed even if the archive could not be removed, and endProgram
            // follows in both cases.
            view.repackexit();
        }
        view.endProgram();
        return common::Flow::Ended;
    }
    if (!common::askToQuitNow(view)) return common::Flow::GoOn;
    view.repackexit();
    return common::Flow::Ended;
}

// The three known endings come first because they have texts of their own; the general test then
// looks at the file as well as its name. A null result means no warning is due.
const char* typeWarning(const std::string& lastThree, const std::string& host, const std::string& name) {
    if (lastThree == "exe") return t::kExe;
    if (lastThree == "pif") return t::kPif;
    if (lastThree == "scr") return t::kScr;
    if (common::runsWhenOpened(host, name)) return t::kRunnable;
    return nullptr;
}

} // namespace

std::string notExtractedText(const std::string& entryName) {
    return entryName +
           " was not extracted from this ZIP file (or its copy is gone), so there is no copy of it "
           "to open.";
}

EntryOpened openentry(const std::string& row, const EntryPlace& place, EntryOpeningView& view) {
    const std::string name = entryNameOfRow(row);
    // The empty test has to come first, as front() needs at least one character.
    if (name.empty() || name == " " || name.front() == '*') return EntryOpened::Nothing;
    const std::optional<OwnCopy> copy = ownCopy(place.workDir, name, place.extracted);
    if (!copy) {
        view.message(notExtractedText(name));
        return EntryOpened::NotExtracted;
    }

    const std::string listPath = sys::joinPath(place.programDir, common::kVirusListName);
    // A name can match several times, and the user has to go on past each warning before the copy
    // is opened. The length compared is that of the copy on the disk.
    for (const common::VirusMatch match :
         common::virusListMatches(listPath, name, lengthOf(copy->host), common::SizeItems::Checked))
        if (warningDialogue(common::warningText(match), copy->path, place, view) == common::Flow::Ended)
            return EntryOpened::Stopped;

    const std::string lastThree = lastThreeLowered(name);
    // Text endings are settled before the type warnings, so such a copy is handed to the editor
    // and never to the shell.
    if (lastThree == "txt" || lastThree == ".me" || lastThree == "diz") {
        view.startEditor(copy->path);
        return EntryOpened::Editor;
    }
    if (const char* warning = typeWarning(lastThree, copy->host, name)) {
        if (warningDialogue(warning, copy->path, place, view) == common::Flow::Ended)
            return EntryOpened::Stopped;
        // Opening would run it (the desktop starts a launcher or a script it is handed).
        return EntryOpened::ProgramKept;
    }
    view.shellOpen(copy->path, place.workDir);
    return EntryOpened::Shell;
}

} // namespace decoder
