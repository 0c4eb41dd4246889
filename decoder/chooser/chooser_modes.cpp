// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "decoder/chooser/chooser_modes.h"

#include "decoder/archives/listing.h"

#include <cctype>
#include <utility>

namespace decoder {

namespace {

// Ties a mode to the window caption that stands for it. The table is read both ways, so each mode
// and each caption may appear only once; with a duplicate, the first entry would win.
struct ModeCaption {
    ChooserMode mode;
    const char* caption;
};

const ModeCaption kCaptions[] = {
    {ChooserMode::Open,       "Select a file to open, view or decode"},
    {ChooserMode::Antivirus,  "Select the anti-virus program you wish to use"},
    {ChooserMode::NewZip,     "Select files to copy into a new ZIP file"},
    {ChooserMode::NewHtx,     "Select .htm or .html files to copy into a new HTX file"},
    {ChooserMode::AddToZip,   "Add files to zip"},
    {ChooserMode::EncodeUue,  "Create a UUE encoded file"},
    {ChooserMode::EncodeMime, "Create a MIME encoded file"},
    {ChooserMode::EncodeXxe,  "Create an XXEncoded file"},
    {ChooserMode::EncodeYenc, "Create a yEncoded file"},
};

// A name shorter than n comes back whole. The cast matters because tolower is undefined for
// negative char values, which accented letters can have.
std::string lowerTail(const std::string& name, std::size_t n) {
    std::string tail = name.size() >= n ? name.substr(name.size() - n) : name;
    for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
    return tail;
}

SelectDecision act(SelectAction action, std::string message = {}, bool archive = false, int kind = 0) {
    return {action, std::move(message), archive, kind};
}

// Left edges of the second and third tabs, in the same units as the x handed to stripTabAt.
constexpr int kMergeTabStart = 2475;
constexpr int kRecentTabStart = 5580;

} // namespace

// The match is exact, including case and punctuation, so a caption reworded elsewhere but not in
// the table turns its mode into Other.
ChooserMode chooserModeOf(const std::string& caption) {
    for (const ModeCaption& c : kCaptions)
        if (caption == c.caption) return c.mode;
    return ChooserMode::Other;
}

const char* captionOf(ChooserMode mode) {
    for (const ModeCaption& c : kCaptions)
        if (c.mode == mode) return c.caption;
    return "";
}

// Needs something before the extension: "A.PICS" passes, ".pics" alone does not.
bool isPicsName(const std::string& name) { return name.size() > 5 && lowerTail(name, 5) == ".pics"; }

// Three characters are taken to be a drive root such as "C:\", which already has its backslash.
std::string folderPrefixOf(const std::string& folder) { return folder.size() == 3 ? folder : folder + "\\"; }

// Each start belongs to the tab it opens: 2474 is the file page, 2475 the merge page and 5580
// gives None.
StripTab stripTabAt(float x) {
    if (x < kMergeTabStart) return StripTab::FilePage;
    if (x < kRecentTabStart) return StripTab::MergePage;
    return StripTab::None;
}

// Only decides; the caller carries out the returned action. The length matters in Open mode alone.
SelectDecision decideSelect(ChooserMode mode, const std::string& name, std::int64_t length) {
    namespace t = chooser_texts;
    switch (mode) {
    case ChooserMode::Open:
        if (name.empty()) return act(SelectAction::Refuse, t::kNoFileSelected);
        // Tested before the length, so an empty .pics file is still read as one and not reported
        // as empty.
        if (isPicsName(name)) return act(SelectAction::ReadPics);
        if (length == 0) return act(SelectAction::EmptyFile, t::kNoContents);
        return act(SelectAction::OfferFile, "", isArchiveName(name));
    case ChooserMode::Antivirus:
        if (name.empty()) return act(SelectAction::Refuse, t::kNoProgramSelected);
        return act(SelectAction::RecordAntivirus);
    // The archive modes do not look at the name, so an empty one is not refused here.
    case ChooserMode::NewZip:
    case ChooserMode::NewHtx: return act(SelectAction::NewArchive);
    case ChooserMode::AddToZip: return act(SelectAction::AddToArchive);
    case ChooserMode::EncodeUue:
    case ChooserMode::EncodeMime:
    case ChooserMode::EncodeXxe:
    case ChooserMode::EncodeYenc: {
        // With no file in focus there is nothing to encode: the folder itself is not handed on.
        if (name.empty()) return act(SelectAction::Refuse, t::kNoFileSelected);
        if (mode == ChooserMode::EncodeYenc) return act(SelectAction::EncodeYenc);
        // UUE gives 1, MIME 2 and XXE 4; ChooserWindow::encod casts such a number to EncodeKind,
        // so the values must agree with that enum.
        const int kind = mode == ChooserMode::EncodeUue ? 1 : mode == ChooserMode::EncodeMime ? 2 : 4;
        return act(SelectAction::EncodeLibrary, "", false, kind);
    }
    case ChooserMode::Other: break;
    }
    return act(SelectAction::Nothing);
}

} // namespace decoder
