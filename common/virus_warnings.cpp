/*
 * Leads the user from a warning through yes/no questions to a deletion and perhaps the end of the
 * program. The dialogues show their texts first and then share one chain of questions, whose Flow
 * result tells the caller whether to carry on. Messages, questions, file removal and the program's
 * end all go through the WarningDialogs passed in, and no state is kept between calls.
 */
#include "common/virus_warnings.h"

#include "platform/system/ascii_case.h"

namespace common {

namespace t = warning_texts;

namespace {

// A path shorter than four characters is taken whole, as the substr start would otherwise wrap
// below zero.
std::string lastFourLowered(const std::string& path) {
    return sys::lowerAscii(path.size() >= 4 ? path.substr(path.size() - 4) : path);
}

// Without a source path the file came in no encoded file, and nothing more is asked about one.
Flow deletionQuestions(const std::string& path, DeletionTail tail, const std::string* sourcePath,
                       WarningDialogs& dialogs) {
    switch (askToDelete(path, tail, dialogs)) {
    case Deletion::Deleted:
    case Deletion::Failed:
        // The answer changes nothing: once the user has agreed to delete the file, the program
        // ends, whether or not either removal worked.
        if (sourcePath) (void)askToDeleteSource(*sourcePath, dialogs);
        dialogs.endProgram();
        return Flow::Ended;
    case Deletion::Declined: break;
    }
    // Reached only when deletion was declined; a second no is the one way to go on.
    if (!askToQuitNow(dialogs)) return Flow::GoOn;
    dialogs.endProgram();
    return Flow::Ended;
}

bool removeAndTell(const std::string& path, const char* doneText, WarningDialogs& dialogs) {
    // A returned text is the reason for failure; an empty optional means the file was removed.
    if (const std::optional<std::string> reason = dialogs.removeFile(path)) {
        dialogs.message(path + t::kNotDeleted + *reason);
        return false;
    }
    dialogs.message(path + doneText);
    return true;
}

} // namespace

// Tests the start of the last four characters, so one character must follow ".zl" in a longer
// path: "a.zl1" passes, while "a.zl" has the tail "a.zl" and fails.
bool hasZlEnding(const std::string& path) { return lastFourLowered(path).rfind(".zl", 0) == 0; }

// Never gives Zl or Runnable; a caller wanting those classes must choose them itself.
RiskClass riskyExtension(const std::string& path) {
    const std::string tail = lastFourLowered(path);
    if (tail == ".exe") return RiskClass::Exe;
    if (tail == ".pif") return RiskClass::Pif;
    if (tail == ".scr") return RiskClass::Scr;
    if (tail == ".vbs") return RiskClass::Vbs;
    return RiskClass::None;
}

const char* warningText(VirusMatch match) {
    return match == VirusMatch::Size ? t::kSizeMatch : t::kNameMatch;
}

const char* warningText(RiskClass risk) {
    switch (risk) {
    case RiskClass::None: return "";
    case RiskClass::Zl: return t::kZl;
    case RiskClass::Exe: return t::kExe;
    case RiskClass::Pif: return t::kPif;
    case RiskClass::Scr: return t::kScr;
    case RiskClass::Vbs: return t::kVbs;
    case RiskClass::Runnable: return t::kRunnable;
    }
    return "";
}

Deletion askToDelete(const std::string& path, DeletionTail tail, WarningDialogs& dialogs) {
    const char* tailText = tail == DeletionTail::Long ? t::kAskDeleteLong : t::kAskDeleteShort;
    if (!dialogs.askYesNo(t::kAskDeleteHead + path + tailText)) return Deletion::Declined;
    // Failed means the user agreed but the removal did not work, which callers can tell from
    // Declined.
    return removeAndTell(path, t::kDeleted, dialogs) ? Deletion::Deleted : Deletion::Failed;
}

// False covers both a no and a failed removal.
bool askToDeleteSource(const std::string& sourcePath, WarningDialogs& dialogs) {
    if (!dialogs.askYesNo(t::kAskSourceHead + sourcePath + t::kAskSourceTail)) return false;
    return removeAndTell(sourcePath, t::kSourceDeleted, dialogs);
}

bool askToQuitNow(WarningDialogs& dialogs) { return dialogs.askYesNo(t::kQuitNow); }

Flow listMatchDialogue(VirusMatch match, const std::string& path, const std::string& sourcePath,
                       WarningDialogs& dialogs) {
    dialogs.message(warningText(match));
    dialogs.message(t::kCaution);
    return deletionQuestions(path, DeletionTail::Short, &sourcePath, dialogs);
}

Flow listMatchDialogue(VirusMatch match, const std::string& path, WarningDialogs& dialogs) {
    dialogs.message(warningText(match));
    dialogs.message(t::kCaution);
    return deletionQuestions(path, DeletionTail::Short, nullptr, dialogs);
}

Flow riskDialogue(RiskClass risk, const std::string& path, const std::string& sourcePath,
                  WarningDialogs& dialogs) {
    if (risk == RiskClass::None) return Flow::GoOn;
    // This class has its own titled message and the long question, and skips the general caution.
    if (risk == RiskClass::Zl) {
        dialogs.message(t::kZl, t::kZlTitle);
        return deletionQuestions(path, DeletionTail::Long, &sourcePath, dialogs);
    }
    dialogs.message(warningText(risk));
    dialogs.message(t::kCaution);
    return deletionQuestions(path, DeletionTail::Short, &sourcePath, dialogs);
}

} // namespace common
