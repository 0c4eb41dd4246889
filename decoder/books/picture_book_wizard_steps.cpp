/*
 * Drives a step-by-step wizard without touching a window: each handler changes the one shared
 * view_ (lists, texts, control states) and most of those that need more done return effects for
 * the form to carry out. The current step is changed by writing view_.heading. A book goes
 * pictures, style, titles, ordering, name; a PICS file goes pictures, ordering, name, and has no
 * way back. Pictures are identified by their position in list1, so list1 to list5, list6 and the
 * captions must stay aligned while the steps run.
 */
#include "decoder/books/picture_book_wizard_steps.h"

#include "decoder/books/picture_book_wizard_texts.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

namespace decoder::books {

namespace t = htx_texts;

namespace {

// A position kept as text in the order list; an empty or unreadable entry counts as 0.
std::size_t positionOf(const std::string& text) {
    // from_chars leaves the value alone when it finds no number, so the initial 0 is what an empty
    // or unreadable entry returns, which means the first picture.
    std::size_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// "C:" of "C:\Program Files\…"; nothing for a path without a drive letter.
std::string driveOf(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string();
}

} // namespace

// Four matching characters at the front decide; an empty or shorter caption simply compares
// unequal and counts as a book.
PictureBookWizardMode pictureBookWizardModeOf(const std::string& caption) {
    return caption.compare(0, 4, "PICS") == 0 ? PictureBookWizardMode::File : PictureBookWizardMode::Book;
}

PictureBookWizardStep pictureBookWizardStepOf(const std::string& heading) {
    // Eight characters are enough to tell the five headings apart: "Step Three" is cut to "Step
    // Thr", while "Step One" fits whole. Rewording the start of a heading text therefore breaks
    // the step logic.
    const std::string tag = heading.substr(0, 8);
    if (tag == "Step One") return PictureBookWizardStep::One;
    if (tag == "Step Two") return PictureBookWizardStep::Two;
    if (tag == "Step Thr") return PictureBookWizardStep::Three;
    if (tag == "Step Fou") return PictureBookWizardStep::Four;
    if (tag == "Step Fiv") return PictureBookWizardStep::Five;
    return PictureBookWizardStep::Other;
}

// A drive root such as "C:\" is three characters long and already ends in a backslash; "C:\Pics"
// becomes "C:\Pics\". The result can be put straight in front of a file name.
std::string pickDirOf(const std::string& directory) {
    return directory.size() == 3 ? directory : directory + "\\";
}

PictureBookWizardSteps::PictureBookWizardSteps(std::string programDir, std::string suiteRoot)
    : programDir_(std::move(programDir)), suiteRoot_(std::move(suiteRoot)) {
    view_.caption = t::kBookCaption;
    view_.welcome.heading = t::kBookWelcome;
    view_.welcome.introduction = t::kBookIntroduction;
    view_.heading = t::kStepOne;
    view_.controls.filePattern = t::kPicturePattern;
    view_.controls.nextCaption = t::kNext;
    view_.controls.nameLabel = t::kBookNameLabel;
    view_.controls.pictureCounter = t::kPictureCounterAsDesigned;
}

// Overwrites the book texts set by the constructor. Heading, file pattern and Next caption are
// left as they are, since step one is shared by both modes.
void PictureBookWizardSteps::setUpFileMode() {
    view_.caption = t::kPicsCaption;
    view_.welcome.secondParagraphVisible = false;
    view_.welcome.linksVisible = false;
    view_.welcome.introduction = t::kPicsIntroduction;
    view_.welcome.heading = t::kPicsWelcome;
}

// Path and name go in as a pair, because list1 and list2 must keep the same length and order.
// Unlike addFiles, this does not look for duplicates.
void PictureBookWizardSteps::addCallerPicture(const std::string& path, const std::string& name) {
    view_.list1.push_back(path);
    view_.list2.push_back(name);
    view_.controls.nextEnabled = true;
}

// Until this flag is set, next() and back() return empty effects.
void PictureBookWizardSteps::start() { view_.controls.stepPanel = true; }

// ---- Step one

void PictureBookWizardSteps::directoryChanged(const std::string& directory) {
    // These three change together: directory is the value editDirectoryText compares with and the
    // writers receive, and pickDir is the prefix addFiles uses.
    view_.directory = directory;
    view_.directoryText = directory;
    view_.pickDir = pickDirOf(directory);
}

void PictureBookWizardSteps::addFiles(const std::vector<std::string>& names) {
    // Holds full paths, so the same file name from two folders is accepted twice, while a path
    // already in list1 or repeated within names is skipped.
    std::unordered_set<std::string> chosen(view_.list1.begin(), view_.list1.end());
    for (const std::string& name : names) {
        std::string path = view_.pickDir + name;
        if (!chosen.insert(path).second) continue;
        view_.list1.push_back(std::move(path));
        view_.list2.push_back(name);
    }
    // Looks at the whole list and not at what was just added, so Next is also enabled when each
    // name was a duplicate.
    if (!view_.list1.empty()) {
        view_.controls.nextEnabled = true;
        view_.controls.nextIsDefault = true;
    }
}

void PictureBookWizardSteps::resetPictures() {
    view_.list1.clear();
    view_.list2.clear();
    view_.controls.nextEnabled = false;
}

// ---- Next, Back, Cancel

PictureBookWizardEffects PictureBookWizardSteps::next() {
    PictureBookWizardEffects effects;
    if (!view_.controls.stepPanel || !view_.controls.nextEnabled) return effects;
    const bool book = mode() == PictureBookWizardMode::Book;
    switch (step()) {
    case PictureBookWizardStep::One:
        if (book)
            enterStepTwoStyle();
        else
            enterOrdering();
        break;
    case PictureBookWizardStep::Two:
        if (book) {
            enterTitles(false, effects);
        } else if (orderComplete(effects)) {
            // The PICS writer takes its pictures straight from list1, so the order has to be
            // applied to that list before finishing. A book leaves list1 alone and hands list5 to
            // its writer as the page order.
            rebuildInNewOrder();
            enterNameStep(effects);
        }
        break;
    case PictureBookWizardStep::Three:
        if (!book) {
            finish(PictureBookWizardWork::WritePicsFile, effects);
        } else if (view_.titleText.empty()) {
            effects.messages.push_back(t::kTitleNeeded);
            effects.focus = PictureBookWizardFocus::TitleBox;
        } else if (view_.label8 + 1 == static_cast<int>(view_.list1.size())) {
            // nextPicture() records a picture when leaving it, which does not happen for the last
            // one. With three pictures it records 0 and 1, and this call adds 2, so list6 and
            // captions reach three entries.
            recordPicture(view_.label8, effects);
            enterOrdering();
        }
        break;
    case PictureBookWizardStep::Four:
        if (book && orderComplete(effects)) enterNameStep(effects);
        break;
    case PictureBookWizardStep::Five:
        if (book) finish(PictureBookWizardWork::WriteBook, effects);
        break;
    case PictureBookWizardStep::Other: break;
    }
    return effects;
}

PictureBookWizardEffects PictureBookWizardSteps::back() {
    PictureBookWizardEffects effects;
    if (!view_.controls.stepPanel || !view_.controls.backVisible || mode() != PictureBookWizardMode::Book)
        return effects;
    switch (step()) {
    case PictureBookWizardStep::Two: backToStepOne(); break;
    case PictureBookWizardStep::Three: backToStyle(); break;
    // Returning to the titles discards those already recorded; they are typed again from the first
    // picture.
    case PictureBookWizardStep::Four: enterTitles(true, effects); break;
    case PictureBookWizardStep::Five: backToOrdering(); break;
    case PictureBookWizardStep::One:
    case PictureBookWizardStep::Other: break;
    }
    return effects;
}

PictureBookWizardEffects PictureBookWizardSteps::cancel() {
    view_.controls.stepPanel = false;
    PictureBookWizardEffects effects;
    effects.close = true;
    return effects;
}

// ---- Titles and captions

void PictureBookWizardSteps::typeTitle(const std::string& text) {
    // A title on the last picture unlocks Next, on an earlier one the next-picture button. With
    // three pictures, label8 at 1 gives 2 != 3, so the button is unlocked. An emptied box unlocks
    // too, which is why next() and nextPicture() test for an empty title themselves.
    view_.titleText = text;
    if (view_.label8 + 1 != static_cast<int>(view_.list1.size()))
        view_.controls.nextPictureEnabled = true;
    else
        view_.controls.nextEnabled = true;
}

void PictureBookWizardSteps::typeCaption(const std::string& text) { view_.captionText = text; }

void PictureBookWizardSteps::setCaptionAbove(bool above) { view_.captionAbove = above; }

PictureBookWizardEffects PictureBookWizardSteps::nextPicture() {
    PictureBookWizardEffects effects;
    auto& c = view_.controls;
    const int count = static_cast<int>(view_.list1.size());
    if (mode() != PictureBookWizardMode::Book || step() != PictureBookWizardStep::Three ||
        !c.nextPictureVisible || !c.nextPictureEnabled || view_.label8 + 1 >= count)
        return effects;
    if (view_.titleText.empty()) {
        effects.messages.push_back(t::kTitleNeeded);
        return effects;
    }
    // The old index is kept because label8 moves on before the picture is recorded.
    // recordPicture() reads the title and caption boxes' text, so both may be cleared only after
    // it has run.
    const int finished = view_.label8;
    view_.label8 = finished + 1;
    // With three pictures, leaving picture 1 makes label8 2, which equals count - 1: from here the
    // way on is Next.
    if (view_.label8 == count - 1) {
        c.nextEnabled = true;
        c.nextPictureEnabled = false;
    }
    showPicture(view_.label8);
    recordPicture(finished, effects);
    view_.titleText.clear();
    view_.captionText.clear();
    effects.focus = PictureBookWizardFocus::TitleBox;
    return effects;
}

// ---- Ordering

void PictureBookWizardSteps::pressOriginal(int currentIndex) {
    if (currentIndex >= 0 && currentIndex < static_cast<int>(view_.list1.size()))
        view_.controls.previewPath = view_.list1[currentIndex];
}

// Takes positions in list3 and appends those not yet placed, in list order whatever order they
// were selected in. With list5 holding "2" and a selection of 3, 2, 0, the 2 is skipped and list5
// becomes "2", "0", "3". As enterOrdering() starts with all pictures placed, a drop adds nothing
// until the order is cleared.
void PictureBookWizardSteps::dropOnNewOrder(const std::vector<int>& selected) {
    if (!onOrderingStep() || !view_.controls.orderingEnabled) return;
    const std::size_t count = view_.list3.size();
    std::vector<bool> placed(count, false);
    for (const std::string& entry : view_.list5) {
        const std::size_t position = positionOf(entry);
        if (position < count) placed[position] = true;
    }
    std::vector<int> inListOrder = selected;
    std::sort(inListOrder.begin(), inListOrder.end());
    for (int i : inListOrder) {
        if (i < 0 || static_cast<std::size_t>(i) >= count || placed[i]) continue;
        placed[i] = true;
        view_.list4.push_back(view_.list3[i]);
        view_.list5.push_back(std::to_string(i));
    }
}

void PictureBookWizardSteps::clickNewOrder(int index) {
    if (index < 0 || index >= static_cast<int>(view_.list5.size())) return;
    // The row in the new order is not the picture's number: with list5 at "2", "0", a click on row
    // 0 previews list1[2].
    const std::size_t position = positionOf(view_.list5[index]);
    if (position < view_.list1.size()) view_.controls.previewPath = view_.list1[position];
}

void PictureBookWizardSteps::clearNewOrder() {
    if (!onOrderingStep() || !view_.controls.orderingEnabled) return;
    // Both lists go together since they are parallel. Next is then refused by orderComplete()
    // until each picture is placed again.
    view_.list4.clear();
    view_.list5.clear();
}

// ---- Name and place

void PictureBookWizardSteps::typeName(const std::string& text) {
    view_.nameText = text;
    view_.controls.nextEnabled = true;
}

void PictureBookWizardSteps::typePassword(const std::string& text) { view_.passwordText = text; }

// The directory can't be changed by typing: differing text is answered with a message and replaced
// by the current directory, which is set through directoryChanged().
PictureBookWizardEffects PictureBookWizardSteps::editDirectoryText(const std::string& text) {
    PictureBookWizardEffects effects;
    if (text == view_.directory) {
        view_.directoryText = text;
        return effects;
    }
    effects.messages.push_back(t::kDirectoryFixed);
    view_.directoryText = view_.directory;
    return effects;
}

PictureBookWizardEffects PictureBookWizardSteps::nameTaken() {
    // Only the name is dropped; the recorded titles, order, password and directory stay, so Finish
    // can be tried again with another name.
    view_.nameText.clear();
    view_.controls.nextEnabled = true; // emptying the box is a change like any other
    PictureBookWizardEffects effects;
    effects.focus = PictureBookWizardFocus::NameBox;
    return effects;
}

// ---- Entering and leaving the steps

bool PictureBookWizardSteps::onOrderingStep() const {
    // Ordering is step four of a book but step two of a PICS file.
    return step() ==
           (mode() == PictureBookWizardMode::Book ? PictureBookWizardStep::Four : PictureBookWizardStep::Two);
}

// Swaps step one's controls for the style panel. The chosen pictures stay in their lists, and Next
// stays enabled because this step demands no input.
void PictureBookWizardSteps::enterStepTwoStyle() {
    auto& c = view_.controls;
    c.pictureListLabel = c.directoriesLabel = c.filesLabel = false;
    c.pictureLists = false;
    c.fileBox = c.driveBox = c.directoryBox = false;
    c.pictureListButtons = false;
    c.backVisible = true;
    c.stylePanel = true;
    view_.heading = t::kStepTwoStyle;
}

void PictureBookWizardSteps::enterTitles(bool comingBack, PictureBookWizardEffects& effects) {
    auto& c = view_.controls;
    view_.heading = t::kStepThreeTitles;
    c.stylePanel = false;
    if (comingBack) c.orderingFrame = false;
    c.titlesFrame = true;
    showPicture(0);
    // With a single picture there is nothing to move on to, and typing its title enables Next
    // directly.
    c.nextPictureVisible = view_.list1.size() >= 2;
    c.nextEnabled = false;
    view_.label8 = 0;
    view_.titleText.clear();
    view_.captionText.clear();
    if (comingBack) view_.passwordText.clear();
    effects.focus = PictureBookWizardFocus::TitleBox;
    // recordPicture() appends, so entries left from an earlier pass would shift the titles and
    // captions against the pictures.
    view_.list6.clear();
    view_.captions.clear();
}

void PictureBookWizardSteps::enterOrdering() {
    auto& c = view_.controls;
    const bool book = mode() == PictureBookWizardMode::Book;
    view_.heading = book ? t::kStepFour : t::kStepTwoOrder;
    if (!book) {
        c.titlesFrame = true;
        c.fileBox = false;
        c.thumbnailControls = true;
        // Step one's captions go with its boxes: their tops would show above the frame.
        c.pictureListLabel = c.directoriesLabel = c.filesLabel = false;
    }
    c.orderingFrame = true;
    view_.list3 = view_.list2;
    // The new order starts as the original one, with list5 at "0", "1", "2" for three pictures, so
    // Next works without any rearranging. Entering from the titles step resets an earlier order.
    view_.list4 = view_.list2;
    view_.list5.clear();
    view_.list5.reserve(view_.list2.size());
    for (std::size_t i = 0; i < view_.list2.size(); ++i) view_.list5.push_back(std::to_string(i));
    // The frame shown here carries the picture counter: it counts the pictures picked.
    if (!book) showPicture(0);
    // Must follow showPicture(), which sets the counter and the preview together; only the counter
    // is wanted here.
    c.previewPath.clear();
    // A single picture can't be reordered or cleared, so its order stays complete.
    const bool single = view_.list2.size() == 1;
    c.orderingEnabled = !single;
    c.onlyOnePictureLabel = single;
}

void PictureBookWizardSteps::enterNameStep(PictureBookWizardEffects& effects) {
    auto& c = view_.controls;
    const bool book = mode() == PictureBookWizardMode::Book;
    view_.heading = book ? t::kStepFive : t::kStepThreePics;
    c.titlesFrame = false;
    if (!book) {
        c.nameLabel = t::kPicsNameLabel;
        c.bookNameControls = false;
    }
    c.nameFrame = true;
    c.nextCaption = t::kFinish;
    // Finish stays disabled until typeName() is called.
    c.nextEnabled = false;
    c.directoryBox = c.fileBox = c.driveBox = true;
    c.directoriesLabel = c.filesLabel = true;
    view_.nameText.clear();
    c.filePattern = book ? t::kBookPattern : t::kPicsPattern;
    // Drive and directory are separate because the form sets two boxes. view_.directory is not
    // changed here; it follows when the form reports the new folder through directoryChanged().
    effects.browseTo = BrowseTarget{driveOf(programDir_), suiteRoot_ + t::kBooksFolder};
    effects.focus = PictureBookWizardFocus::NameBox;
    if (book) view_.passwordText.clear();
}

void PictureBookWizardSteps::backToStepOne() {
    auto& c = view_.controls;
    view_.heading = t::kStepOne;
    c.pictureLists = true;
    c.fileBox = c.driveBox = c.directoryBox = true;
    c.directoriesLabel = c.filesLabel = true;
    c.pictureListButtons = true;
    c.backVisible = false;
    c.stylePanel = false;
    c.filePattern = t::kPicturePattern;
}

void PictureBookWizardSteps::backToStyle() {
    view_.heading = t::kStepTwoStyle;
    view_.controls.stylePanel = true;
    view_.controls.titlesFrame = false;
    // enterTitles() had disabled Next until a title was typed; the style step has nothing to wait
    // for.
    view_.controls.nextEnabled = true;
}

// Undoes the name step but leaves list4 and list5 untouched, so the chosen order survives, unlike
// on a fresh enterOrdering().
void PictureBookWizardSteps::backToOrdering() {
    auto& c = view_.controls;
    view_.heading = t::kStepFour;
    c.nextCaption = t::kNext;
    c.nextEnabled = true;
    c.nameFrame = false;
    c.titlesFrame = true;
    c.directoriesLabel = c.filesLabel = false;
    c.directoryBox = c.fileBox = c.driveBox = false;
}

bool PictureBookWizardSteps::orderComplete(PictureBookWizardEffects& effects) const {
    // Comparing sizes is enough, since dropOnNewOrder() places no picture twice: equal lengths
    // mean each one is placed.
    if (view_.list3.size() == view_.list4.size()) return true;
    effects.messages.push_back(t::kOrderIncomplete);
    return false;
}

void PictureBookWizardSteps::rebuildInNewOrder() {
    // list2 serves as the copy of the old paths and no longer holds names afterwards. Paths A, B,
    // C with list5 "2", "0", "1" become C, A, B. Running this twice would apply the order twice,
    // as list5 refers to the old positions.
    view_.list2 = view_.list1;
    view_.list1.clear();
    view_.list1.reserve(view_.list5.size());
    for (const std::string& entry : view_.list5) {
        const std::size_t position = positionOf(entry);
        view_.list1.push_back(position < view_.list2.size() ? view_.list2[position] : std::string());
    }
}

// Writes nothing itself: it only requests the work, which the form starts after rendering. An
// empty name is refused here.
void PictureBookWizardSteps::finish(PictureBookWizardWork work, PictureBookWizardEffects& effects) const {
    if (view_.nameText.empty()) {
        effects.messages.push_back(t::kNameNeeded);
        effects.focus = PictureBookWizardFocus::NameBox;
        return;
    }
    effects.work = work;
}

void PictureBookWizardSteps::recordPicture(int picture, PictureBookWizardEffects& effects) {
    // The first character carries the caption's place and the rest is the title: "Summer" with the
    // caption above is stored as "1Summer", otherwise as "0Summer".
    view_.list6.push_back((view_.captionAbove ? "1" : "0") + view_.titleText);
    view_.captions.push_back(view_.captionText);
    effects.captionFiles.push_back({picture, view_.captionText});
}

// Takes a position counted from 0 but shows it counted from 1: picture 0 of three reads "Picture 1
// of 3". label8 is left to the caller, and a position past the end gives an empty preview path.
void PictureBookWizardSteps::showPicture(int picture) {
    const int count = static_cast<int>(view_.list1.size());
    view_.controls.previewPath = picture < count ? view_.list1[picture] : std::string();
    view_.controls.pictureCounter = "Picture " + std::to_string(picture + 1) + " of " + std::to_string(count);
}

} // namespace decoder::books
