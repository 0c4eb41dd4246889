/*
 * Turns the stored text of a toolbar item into an action and a target, one way for clicks and one
 * for drops. Both compare the stored text with fixed old paths, exchange the old desktop and
 * documents folders for the profile's, put the root directory in place of a leading "*", and then
 * decide by the text's ending or name, the first match winning. The disk is not read here: a click
 * asks the caller's probe about files.
 */
#include "hub/launch/launch_target.h"

#include "platform/system/ascii_case.h"

namespace hub {

namespace {

// Paths that old item files hold, compared in lower case.
constexpr const char* kOldCalculator = "c:\\windows\\calc.exe";
constexpr const char* kCalculator = "c:\\windows\\system32\\calc.exe";
constexpr const char* kOldMediaPlayer = "c:\\windows\\mplayer.exe";
constexpr const char* kMediaPlayer = "c:\\program files\\windows media player\\wmplayer.exe";
constexpr const char* kOldDesktop = "c:\\windows\\desktop\\";
constexpr const char* kOldDocuments = "c:\\my documents\\";
constexpr const char* kOldPaint = "pbrush.exe";
constexpr const char* kPaint = "c:\\windows\\system32\\mspaint.exe";
constexpr const char* kSuitePlayerItem = "*\\system\\brenlite.exe";

// Two browsers' install paths: a missing one is offered for download. The page offered lists
// the browsers there are, so the user picks one.
const char* const kKnownBrowsers[] = {
    "c:\\program files\\netscape\\communicator\\program\\netscape.exe",
    "c:\\program files\\netscape\\communicator\\program\\sendto32.exe",
    "c:\\program files\\internet explorer\\iexplore.exe",
};
constexpr const char* kBrowserPage = "https://en.wikipedia.org/wiki/List_of_web_browsers";

// Windows's own programs that a target may name bare; the desktop finds their stand-ins.
const char* const kBareProgramNames[] = {"notepad.exe",  "pbrush.exe",   "calc.exe", "cdplayer.exe",
                                         "explorer.exe", "sndrec32.exe", "write.exe"};

bool endsWith(const std::string& text, char c) { return !text.empty() && text.back() == c; }

// The desktop and documents folders of old item files, in the user's profile where there is
// one; the target as it is otherwise.
std::string profileFolder(const std::string& target, const TargetPlaces& places) {
    const std::string lower = sys::lowerAscii(target);
    const std::string& root = places.profileRoot;
    if (root.empty()) return target;
    const bool usersFolder = root.size() > 3 && (root[3] == 'u' || root[3] == 'U');
    if (lower == kOldDesktop)
        return usersFolder ? root + "\\desktop\\" : root + places.userName + "\\desktop\\";
    if (lower == kOldDocuments)
        return usersFolder ? root + "\\documents\\" : root + places.userName + "\\my documents\\";
    return target;
}

// With the root "c:\hub", "*\games\" becomes "c:\hub\games\"; the text after the star supplies the
// backslash between them.
std::string underRoot(const std::string& target, const TargetPlaces& places) {
    return !target.empty() && target[0] == '*' ? places.rootDir + target.substr(1) : target;
}

} // namespace

// The final backslash is what makes both resolvers take the home item for a folder.
std::string homeItemTarget(const std::string& rootDir) { return rootDir + "\\"; }

ClickLaunch resolveClick(const std::string& stored, const TargetPlaces& places,
                         const NonEmptyFileProbe& nonEmptyFile) {
    const std::string lower = sys::lowerAscii(stored);
    if (lower == kOldCalculator) return {ClickAction::StartProgram, kCalculator};
    if (lower == kOldMediaPlayer) return {ClickAction::StartProgram, kMediaPlayer};
    // Tested on the stored text, because underRoot replaces the star this path begins with.
    if (lower == kSuitePlayerItem) return {ClickAction::StartMediaPlayer, ""};
    const std::string target = underRoot(profileFolder(stored, places), places);
    if (!target.empty() && target[0] == '?') return {ClickAction::Dial, ""};
    if (endsWith(target, '\\')) return {ClickAction::ShowFolder, target.substr(0, target.size() - 1)};
    // A file that is there wins over the tables below, so a known browser is offered for download
    // only when it is missing or empty.
    if (nonEmptyFile(target)) return {ClickAction::OpenByType, target};
    if (endsWith(target, '/')) return {ClickAction::OpenAddress, target};
    const std::string lowerTarget = sys::lowerAscii(target);
    for (const char* browser : kKnownBrowsers)
        if (lowerTarget == browser) return {ClickAction::OfferDownload, target, kBrowserPage};
    for (const char* name : kBareProgramNames)
        if (lowerTarget == name) return {ClickAction::OpenProgramName, target};
    return {ClickAction::NotFound, target};
}

DropLaunch resolveDrop(const std::string& stored, const TargetPlaces& places) {
    std::string target = stored;
    const std::string lower = sys::lowerAscii(stored);
    if (lower == kOldMediaPlayer) target = kMediaPlayer;
    // Without a profile root the bare name stays; it still ends in "exe" and is started as a
    // program.
    if (lower == kOldPaint && !places.profileRoot.empty()) target = kPaint;
    if (lower == kSuitePlayerItem) return {DropAction::PlaylistFace, ""};
    target = underRoot(profileFolder(target, places), places);
    if (endsWith(target, '\\')) return {DropAction::CopyMoveTo, target};
    // The length is tested first because size() - 3 would wrap around on a shorter text.
    if (target.size() < 3 || sys::lowerAscii(target.substr(target.size() - 3)) != "exe")
        return {DropAction::OpenEach, target};
    return {DropAction::StartProgram, target};
}

DropEntries entriesForDrop(int view, DragKind kind) {
    const bool control = kind == DragKind::Control;
    switch (view) {
    case 1: return control ? DropEntries::MarkedLabels : DropEntries::None;
    case 2: return control ? DropEntries::PressedShort : DropEntries::PressedLong;
    case 3:
    case 4: return control ? DropEntries::None : DropEntries::SelectedRows;
    // View 5 and unknown view numbers start nothing, however the entries were dragged.
    default: return DropEntries::None;
    }
}

bool isShownFolderTarget(const std::string& stored, const std::string& currentDir) {
    return sys::lowerAscii(stored) == sys::lowerAscii(currentDir + "\\");
}

} // namespace hub
