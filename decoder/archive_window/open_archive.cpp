#include "decoder/archive_window/open_archive.h"

#include "decoder/archives/listing.h"

#include "common/virus_list.h"
#include "platform/system/ascii_case.h"

namespace decoder {

namespace {

// The listing only tells whether an entry is encrypted; its rows go nowhere.
class Unshown : public ListingView {
public:
    void Clear() override {}
    void AddItem(const std::string&) override {}
    void totals(const std::string&, const std::string&) override {}
};

} // namespace

Opening openarchive(NewZip& zip, Session& session, const std::string& commandLine, OpeningDialogs& dialogs) {
    session.encryptedFlag = 0;
    session.zipPassword.clear();
    const std::string path = archivePathOf(session);
    // A book reader that closed gave the launcher back: its windows close to it again.
    if (commandLine.empty() || commandLine == "?" || session.archiveWindowMode == 3)
        session.archiveWindowMode = 1;

    if (isArchiveName(session.currentName)) {
        Unshown unshown;
        const ListingOutcome listed = listarchiveview(zip, session, unshown);
        if (listed != ListingOutcome::Listed) {
            dialogs.message(unlistableText(path, listed), "");
            return Opening::Refused;
        }
        if (session.encryptedFlag == 1) {
            const std::string answer = dialogs.askPassword(kPasswordPrompt);
            if (answer.empty()) {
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
