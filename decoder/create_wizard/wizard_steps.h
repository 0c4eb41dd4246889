#pragma once
// The create wizard's step logic, apart from the launcher's page it runs on. The state is the
// first eight characters of the step text, the mode is read from the mode text, and each press
// of "Next >" gives what the page does next: a message, the next page, a zip job or the end.
#include <functional>
#include <string>

namespace decoder {

enum class WizardState { StepOne, StepTwo, StepThree, StepFour, Done, Other };
enum class WizardMode { Zip, Htx };

WizardState wizardStateOf(const std::string& stepText);
// The ZIP text gives ZIP mode; any other text counts as HTX mode.
WizardMode wizardModeOf(const std::string& modeText);

// The folder a new archive goes into: a drive root ("C:\") is cut to the drive ("C:").
std::string wizardFolder(const std::string& dirPath);

// A typed name cut to a plain name: no drive, no folder, no "." or "..", the characters
// Windows refuses replaced by "_". Empty when nothing usable is left.
std::string plainTypedName(const std::string& typed);

// The name as step two checks it: ".zip" or ".htx" appended as the mode asks, ".zip" refused
// in HTX mode, a name already taken in the folder refused.
enum class NameVerdict { Accepted, Empty, ZipInHtxMode, Taken };
struct NameCheck {
    NameVerdict verdict = NameVerdict::Empty;
    std::string name;    // the completed name (also what the name box shows)
    std::string message; // for a refusal
};
// `taken` says whether a file of that name is already in the chosen folder.
NameCheck checkName(const std::string& typed, WizardMode mode,
                    const std::function<bool(const std::string&)>& taken);

// What a press of "Next >" (later "&Finish") does.
enum class WizardWork {
    Nothing,       // any other state
    Refuse,        // `message` shown; the step stays
    NamePage,      // the folder is chosen: `folder` becomes workDir and currentDir
    FilesPage,     // the name is accepted: `name` becomes currentName
    StepFourAgain, // nothing was picked through the chooser: step four's own text
    SizeReader,    // an HTX book's first step four: the reader opens to be sized
    Zip,           // the picked files go into the archive
    ZipBook,       // index.r29 is written and zipped last, after the picked files
    Finish,        // the page closes and the new archive is shown
};

struct WizardInput {
    std::string stepText;    // `Label4`
    std::string modeText;    // `Label2`
    std::string dirPath;     // `Dir1`'s path
    std::string typedName;   // `Text2`
    int pickedCount = 0;     // rows of `List1`
    std::string currentName; // the archive's name
    int readerWidth = 0;
};

struct WizardStep {
    WizardWork work = WizardWork::Nothing;
    std::string message;
    std::string stepText; // `Label4` afterwards; empty keeps it
    std::string folder;   // NamePage
    std::string name;     // FilesPage, and the name box's text after step two
    bool clearName = false;
};

WizardStep nextStep(const WizardInput& in, const std::function<bool(const std::string&)>& taken);

// True when the archive's name makes it an HTX book (its last three characters, any case).
bool isBookName(const std::string& name);

// The folder of the book's first file, where index.r29 is written: the text before the last
// "\", a bare drive getting its "\".
std::string readerFileFolder(const std::string& firstPath);

} // namespace decoder
