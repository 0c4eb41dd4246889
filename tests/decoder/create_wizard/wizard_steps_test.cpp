// The create wizard's step logic: states by the step text, the name rules of step two, the
// step-four rounds of an HTX book, the chooser's picking rule and the reader geometry file.
#include "decoder/books/htx_pages.h"
#include "decoder/create_wizard/reader_size_file.h"
#include "decoder/create_wizard/wizard_picks.h"
#include "decoder/create_wizard/wizard_steps.h"
#include "decoder/create_wizard/wizard_texts.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace decoder;
namespace t = wizard_texts;

// Stands in for the question whether a name is already used in the output folder: every name is
// free.
const auto nothingTaken = [](const std::string&) { return false; };

// Sets only the two texts that select the state and the mode; the other inputs keep their defaults
// until a test fills them in.
WizardInput at(const std::string& step, const std::string& mode) {
    WizardInput in;
    in.stepText = step;
    in.modeText = mode;
    return in;
}

// The wizard keeps its state in the text on screen, so rewording the start of a step text can
// change the logic. Both step-four texts give the same state, while "Done." is not enough for Done
// and step five has no state of its own.
TEST(WizardSteps, StateIsTheStepTextsFirstEightCharacters) {
    const struct {
        const char* text;
        WizardState state;
    } cases[] = {
        {t::kStepOne, WizardState::StepOne},
        {t::kStepTwoHtx, WizardState::StepTwo},
        {t::kStepThreeZip, WizardState::StepThree},
        {t::kStepFourPicked, WizardState::StepFour},
        {t::kStepFourUnknown, WizardState::StepFour},
        {t::kDone, WizardState::Done},
        {"Done.", WizardState::Other},
        {t::kStepFive, WizardState::Other},
        {"", WizardState::Other},
    };
    for (const auto& c : cases) EXPECT_EQ(wizardStateOf(c.text), c.state) << c.text;
    EXPECT_EQ(wizardModeOf(t::kZipMode), WizardMode::Zip);
    EXPECT_EQ(wizardModeOf(t::kHtxMode), WizardMode::Htx);
    // HTX is the fallback for a mode text that is not the ZIP one.
    EXPECT_EQ(wizardModeOf("anything else"), WizardMode::Htx);
}

TEST(WizardSteps, StepOneKeepsTheFolderAndCutsADriveRoot) {
    // "C:\" loses its backslash and becomes "C:", while a deeper folder is kept as it is.
    for (const auto& [dir, folder] : {std::pair{"C:\\", "C:"}, std::pair{"C:\\zips", "C:\\zips"}}) {
        WizardInput in = at(t::kStepOne, t::kZipMode);
        in.dirPath = dir;
        const WizardStep step = nextStep(in, nothingTaken);
        EXPECT_EQ(step.work, WizardWork::NamePage);
        EXPECT_EQ(step.folder, folder);
        EXPECT_EQ(step.stepText, t::kStepTwoZip);
    }
    EXPECT_EQ(nextStep(at(t::kStepOne, t::kHtxMode), nothingTaken).stepText, t::kStepTwoHtx);
}

TEST(WizardSteps, StepTwoCompletesOrRefusesTheName) {
    const std::string exists = std::string(t::kExistsBefore) + "old.zip" + t::kExistsAfter;
    // The name is cut to its last part, so "..\..\etc\x" leaves "x", and characters such as * and
    // ? become underscores. Then the mode's ending is added unless it is there in either case:
    // "notes.htx" in ZIP mode becomes "notes.htx.zip". A refusal empties the name box, except for
    // a .zip name in HTX mode, which stays to be corrected.
    const struct {
        const char* mode;
        const char* typed;
        WizardWork work;
        const char* name; // the name box afterwards
        std::string message;
    } cases[] = {
        {t::kZipMode, "report", WizardWork::FilesPage, "report.zip", ""},
        {t::kZipMode, "Report.ZIP", WizardWork::FilesPage, "Report.ZIP", ""},
        {t::kZipMode, "notes.htx", WizardWork::FilesPage, "notes.htx.zip", ""},
        {t::kHtxMode, "book", WizardWork::FilesPage, "book.htx", ""},
        {t::kHtxMode, "Book.HTX", WizardWork::FilesPage, "Book.HTX", ""},
        {t::kHtxMode, "book.zip", WizardWork::Refuse, "book.zip", t::kZipInHtxMode},
        {t::kZipMode, "", WizardWork::Refuse, "", t::kNoNameZip},
        {t::kHtxMode, "", WizardWork::Refuse, "", t::kNoNameHtx},
        {t::kZipMode, "sub\\..", WizardWork::Refuse, "", t::kNoNameZip},
        {t::kZipMode, "C:", WizardWork::Refuse, "", t::kNoNameZip},
        {t::kZipMode, "old", WizardWork::Refuse, "", exists},
        {t::kZipMode, "a/b", WizardWork::FilesPage, "b.zip", ""},
        {t::kZipMode, "..\\..\\etc\\x", WizardWork::FilesPage, "x.zip", ""},
        {t::kZipMode, "C:name", WizardWork::FilesPage, "name.zip", ""},
        {t::kZipMode, "a*b?", WizardWork::FilesPage, "a_b_.zip", ""},
    };
    // Only the completed name is known here, so typing "old" is refused only if the ending is
    // added before the question is asked.
    const auto taken = [](const std::string& name) { return name == "old.zip"; };
    for (const auto& c : cases) {
        // The ZIP wording of step two serves for both modes: the state needs only its first
        // characters, and the mode comes from its own text.
        WizardInput in = at(t::kStepTwoZip, c.mode);
        in.typedName = c.typed;
        const WizardStep step = nextStep(in, taken);
        EXPECT_EQ(step.work, c.work) << c.typed;
        EXPECT_EQ(step.name, c.name) << c.typed;
        EXPECT_EQ(step.message, c.message) << c.typed;
        // Refused names are judged by their message alone; the step text is checked only where the
        // wizard moves on.
        if (c.work == WizardWork::FilesPage) {
            EXPECT_EQ(step.stepText,
                      std::string(c.mode) == t::kZipMode ? t::kStepThreeZip : t::kStepThreeHtx);
        }
    }
}

TEST(WizardSteps, StepThreeWantsAFile) {
    WizardInput in = at(t::kStepThreeZip, t::kZipMode);
    WizardStep step = nextStep(in, nothingTaken);
    EXPECT_EQ(step.work, WizardWork::Refuse);
    EXPECT_EQ(step.message, t::kNothingPicked);
    // An empty step text means that the one on screen is left alone, so the next click comes back
    // to the same step.
    EXPECT_EQ(step.stepText, "") << "the step stays at three";
    // With files picked but the text still at step three, the wizard moves to step four and does
    // not write the archive yet.
    in.pickedCount = 2;
    step = nextStep(in, nothingTaken);
    EXPECT_EQ(step.work, WizardWork::StepFourAgain);
    EXPECT_EQ(step.stepText, t::kStepFourUnknown);
}

// The ending of the name decides, not the mode, which is HTX in every case here. "notes.htx.zip"
// is a plain archive. A book with reader width 0 goes to the sizing first; with a width such as
// 9495 it is written.
TEST(WizardSteps, StepFourSizesTheReaderOnceForABook) {
    const struct {
        const char* name;
        int readerWidth;
        WizardWork work;
    } cases[] = {
        {"a.zip", 0, WizardWork::Zip},           {"notes.htx.zip", 0, WizardWork::Zip},
        {"book.htx", 0, WizardWork::SizeReader}, {"BOOK.HTX", 0, WizardWork::SizeReader},
        {"book.htx", 9495, WizardWork::ZipBook},
    };
    for (const auto& c : cases) {
        WizardInput in = at(t::kStepFourPicked, t::kHtxMode);
        in.currentName = c.name;
        in.readerWidth = c.readerWidth;
        const WizardStep step = nextStep(in, nothingTaken);
        EXPECT_EQ(step.work, c.work) << c.name;
        // While the reader is being sized the text stays at step four, so the next click arrives
        // here again, this time with a width.
        EXPECT_EQ(step.stepText, c.work == WizardWork::SizeReader ? "" : t::kStepFive) << c.name;
    }
    EXPECT_EQ(nextStep(at(t::kDone, t::kZipMode), nothingTaken).work, WizardWork::Finish);
    // Step five is shown while the archive is being written, and a click in that time does
    // nothing.
    EXPECT_EQ(nextStep(at(t::kStepFive, t::kZipMode), nothingTaken).work, WizardWork::Nothing);
}

TEST(WizardSteps, ReaderFileGoesBesideTheBooksFirstFile) {
    EXPECT_EQ(readerFileFolder("C:\\pages\\index.htm"), "C:\\pages");
    // For a file in the drive's root the backslash is kept, unlike the folder in step one.
    EXPECT_EQ(readerFileFolder("C:\\index.htm"), "C:\\");
    // One number to a line in the order width, height, top, left, each line ended by CR LF.
    // Negative positions are written with their sign.
    EXPECT_EQ(books::readerGeometryText(9495, 6960, -120, 300), "9495\r\n6960\r\n-120\r\n300\r\n");
}

// Names are compared with their case, so A.txt is new beside a.txt. The labels stay as they are
// only when something was selected and all of it was already chosen; an empty selection still
// updates them.
TEST(WizardPicksRule, DuplicatesAreSkippedAndAnyNewNameUpdatesTheLabels) {
    const struct {
        std::vector<std::string> selected, chosen, added;
        bool update;
    } cases[] = {
        {{"a.txt", "b.txt", "c.txt"}, {"c.txt"}, {"a.txt", "b.txt"}, true}, // the count follows
        {{"a.txt", "b.txt"}, {}, {"a.txt", "b.txt"}, true},
        {{}, {"a.txt"}, {}, true},
        {{"A.txt"}, {"a.txt"}, {"A.txt"}, true},
        {{"a.txt"}, {"a.txt"}, {}, false},
    };
    for (const auto& c : cases) {
        const WizardPicks picks = pickNames(c.selected, c.chosen);
        EXPECT_EQ(picks.added, c.added);
        EXPECT_EQ(picks.updateLabels, c.update);
    }
    EXPECT_EQ(pickedCountText(0), "0 files");
    // There is no singular form: one file is "1 files" too.
    EXPECT_EQ(pickedCountText(1), "1 files");
}

} // namespace
