#include "decoder/archive_window/open_archive.h"

#include "decoder/archives/listing.h"

#include "common/virus_list.h"
#include "platform/system/ascii_case.h"
#include "platform/system/drives.h"
#include "platform/zip/archive_file_source.h"
#include "platform/zip/open_archive.h"

namespace decoder {

namespace {

// The listing only tells whether an entry is encrypted; its rows go nowhere.
class Unshown : public ListingView {
public:
    void Clear() override {}
    void AddItem(const std::string&) override {}
    void totals(const std::string&, const std::string&) override {}
};

// Whether some file of the archive is not encrypted.
bool holdsPlainFiles(const std::string& host) {
    const std::unique_ptr<zipio::OpenArchive> archive = zipio::OpenArchive::open(host);
    for (std::uint64_t i = 0; archive && i < archive->entryCount(); ++i)
        if (const auto facts = archive->facts(i); facts && !facts->folder && !facts->encrypted) return true;
    return false;
}

} // namespace

Opening openarchive(NewZip& zip, Session& session, const std::string& commandLine, OpeningDialogs& dialogs) {
    session.encryptedFlag = 0;
    session.zipPassword.clear();
    const std::string path = archivePathOf(session);
    // A book reader that closed gave the launcher back: its windows close to it again.
    if (commandLine.empty() || commandLine == "?" || session.archiveWindowMode == 3)
        session.archiveWindowMode = 1;

    if (isArchiveName(session.currentName)) {
        // A save killed midway left its unfinished new archive beside this one.
        (void)zipio::removeStaleNewArchives(sys::toHostPath(session.currentDir));
        Unshown unshown;
        const ListingOutcome listed = listarchiveview(zip, session, unshown);
        if (listed != ListingOutcome::Listed) {
            dialogs.message(unlistableText(path, listed), "");
            return Opening::Refused;
        }
        if (session.encryptedFlag == 1) {
            const std::string answer = dialogs.askPassword(kPasswordPrompt);
            // Without a password the plain entries of an archive that has some are still
            // extracted; the extraction names the encrypted ones it left out.
            if (answer.empty() && !holdsPlainFiles(sys::toHostPath(path))) {
                dialogs.endProgram();
                return Opening::Ended;
            }
            session.zipPassword = answer;
        }
    }

    const std::string listPath = session.programDir + "\\" + common::kVirusListName;
    for (common::VirusMatch match : common::virusListMatches(listPath, sys::lowerAscii(session.currentName),
                                                             std::nullopt, common::SizeItems::Skipped))
        if (common::listMatchDialogue(match, path, dialogs) == common::Flow::Ended) return Opening::Ended;
    return Opening::LoadWindow;
}

} // namespace decoder
