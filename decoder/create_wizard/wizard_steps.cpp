/*
 * Decides what one press of the wizard's button does from the texts and values passed in, and
 * touches no control itself. nextStep reads state and mode back from the displayed texts, so the
 * stepText it returns is what moves the wizard on, and an empty one leaves it in the same state.
 * In step two it relies on checkName, which reduces the typed name through plainTypedName,
 * completes the ending and then asks taken.
 */
#include "decoder/create_wizard/wizard_steps.h"

#include "decoder/create_wizard/wizard_texts.h"

#include "platform/codec/file_names.h"
#include "platform/system/ascii_case.h"

namespace decoder {

namespace t = wizard_texts;

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string lastChars(const std::string& s, std::size_t n) {
    return s.size() > n ? s.substr(s.size() - n) : s;
}

} // namespace

WizardState wizardStateOf(const std::string& stepText) {
    // The openings of the step texts must keep matching these keys, down to the three spaces after
    // "Done."; a text shorter than eight characters is compared whole and gives Other.
    const std::string key = stepText.substr(0, 8);
    if (key == "Step One") return WizardState::StepOne;
    if (key == "Step Two") return WizardState::StepTwo;
    if (key == "Step Thr") return WizardState::StepThree;
    if (key == "Step Fou") return WizardState::StepFour;
    if (key == "Done.   ") return WizardState::Done;
    return WizardState::Other;
}

WizardMode wizardModeOf(const std::string& modeText) {
    return modeText == t::kZipMode ? WizardMode::Zip : WizardMode::Htx;
}

std::string wizardFolder(const std::string& dirPath) {
    return dirPath.size() == 3 ? dirPath.substr(0, 2) : dirPath;
}

std::string plainTypedName(const std::string& typed) {
    std::string name = typed;
    const std::size_t cut = name.find_last_of("\\/");
    if (cut != std::string::npos) name.erase(0, cut + 1);
    // "C:\docs\a.zip" has already lost its drive with the folder; this is for "C:a.zip", which has
    // no separator to cut at.
    if (name.size() >= 2 && name[1] == ':' && isAsciiLetter(name[0])) name.erase(0, 2);
    if (name.empty() || name == "." || name == "..") return {};
    return codec::plainName(name);
}

NameCheck checkName(const std::string& typed, WizardMode mode,
                    const std::function<bool(const std::string&)>& taken) {
    NameCheck out;
    std::string name = plainTypedName(typed);
    if (name.empty()) {
        out.message = mode == WizardMode::Zip ? t::kNoNameZip : t::kNoNameHtx;
        return out;
    }
    const std::string ending = sys::lowerAscii(lastChars(name, 4));
    if (mode == WizardMode::Zip) {
        // "pics" becomes "pics.zip", while "PICS.ZIP" is kept as typed.
        if (ending != ".zip") name += ".zip";
    } else {
        if (ending == ".zip") {
            out.verdict = NameVerdict::ZipInHtxMode;
            out.name = name;
            out.message = t::kZipInHtxMode;
            return out;
        }
        if (ending != ".htx") name += ".htx";
    }
    out.name = name;
    // Asked with the completed name, so in ZIP mode "pics" collides with an existing "pics.zip".
    if (taken(name)) {
        out.verdict = NameVerdict::Taken;
        out.message = std::string(t::kExistsBefore) + name + t::kExistsAfter;
        return out;
    }
    out.verdict = NameVerdict::Accepted;
    return out;
}

bool isBookName(const std::string& name) { return sys::lowerAscii(lastChars(name, 3)) == "htx"; }

std::string readerFileFolder(const std::string& firstPath) {
    const std::size_t cut = firstPath.rfind('\\');
    std::string folder = cut == std::string::npos ? std::string() : firstPath.substr(0, cut);
    // "C:\a.htm" is cut to "C:" and gets its backslash back; a path without a backslash gives an
    // empty folder.
    if (folder.size() == 2) folder += '\\';
    return folder;
}

WizardStep nextStep(const WizardInput& in, const std::function<bool(const std::string&)>& taken) {
    WizardStep out;
    const WizardMode mode = wizardModeOf(in.modeText);
    switch (wizardStateOf(in.stepText)) {
    case WizardState::StepOne:
        out.work = WizardWork::NamePage;
        out.folder = wizardFolder(in.dirPath);
        out.stepText = mode == WizardMode::Zip ? t::kStepTwoZip : t::kStepTwoHtx;
        return out;
    case WizardState::StepTwo: {
        const NameCheck check = checkName(in.typedName, mode, taken);
        out.name = check.name;
        if (check.verdict != NameVerdict::Accepted) {
            out.work = WizardWork::Refuse;
            out.message = check.message;
            // An empty or taken name is typed again; a ".zip" name stays to be mended.
            out.clearName = check.verdict == NameVerdict::Taken || check.verdict == NameVerdict::Empty;
            if (out.clearName) out.name.clear();
            // The name box gets the text as it was typed, not the plain name checkName made from
            // it.
            if (check.verdict == NameVerdict::ZipInHtxMode) out.name = in.typedName;
            return out;
        }
        out.work = WizardWork::FilesPage;
        out.stepText = mode == WizardMode::Zip ? t::kStepThreeZip : t::kStepThreeHtx;
        return out;
    }
    case WizardState::StepThree:
        if (in.pickedCount == 0) {
            out.work = WizardWork::Refuse;
            out.message = t::kNothingPicked;
            return out;
        }
        // LauncherChooserSide::wizardPicked sets its own step text after a pick, so this serves a
        // press that still finds step three although the list has rows.
        out.work = WizardWork::StepFourAgain;
        out.stepText = t::kStepFourUnknown;
        return out;
    case WizardState::StepFour:
        if (!isBookName(in.currentName)) {
            out.work = WizardWork::Zip;
        } else if (in.readerWidth == 0) {
            // No step text is set, so the state stays at step four, and the next press, once a
            // width is known, goes on to ZipBook.
            out.work = WizardWork::SizeReader;
            return out;
        } else {
            out.work = WizardWork::ZipBook;
        }
        out.stepText = t::kStepFive;
        return out;
    case WizardState::Done: out.work = WizardWork::Finish; return out;
    case WizardState::Other: return out;
    }
    return out;
}

} // namespace decoder
