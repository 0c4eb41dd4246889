/*
 * Runs the picture wizard as a state machine without touching windows or files. Methods change
 * view_, which holds what the form shows, and return effects such as messages, focus, a folder to
 * browse to or file work for the caller to carry out. A book goes from pictures to style, titles,
 * ordering and name; a PICS file goes from pictures to ordering and name. The lists are linked by
 * position: list1 has paths, list3 and list4 the original and new order, and list5 the positions
 * behind list4.
 */
#include "decoder/books/htx_wizard_steps.h"

#include "decoder/books/htx_wizard_texts.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

namespace decoder::books {

namespace t = htx_texts;

namespace {

// A position kept as text in the order list; an empty or unreadable entry counts as 0.
std::size_t positionOf(const std::string& text) {
    // from_chars leaves the value alone when it finds no digits or the number overflows, so this 0
    // is the fallback.
    std::size_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// "C:" of "C:\Program Files\…"; nothing for a path without a drive letter.
std::string driveOf(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string();
}

} // namespace

// The window caption doubles as the mode: exactly "PICS" in capitals at its start means file mode,
// and a shorter or different caption means a book.
HtxWizMode htxWizModeOf(const std::string& caption) {
    return caption.compare(0, 4, "PICS") == 0 ? HtxWizMode::File : HtxWizMode::Book;
}

HtxWizStep htxWizStepOf(const std::string& heading) {
    // Eight characters are enough to tell the steps apart: "Step Three - ..." is cut to "Step
    // Thr". A shorter heading gives a shorter tag and ends as Other. Both modes have a Step Two
    // and a Step Three, so the result has to be read together with the mode.
    const std::string tag = heading.substr(0, 8);
    if (tag == "Step One") return HtxWizStep::One;
    if (tag == "Step Two") return HtxWizStep::Two;
    if (tag == "Step Thr") return HtxWizStep::Three;
    if (tag == "Step Fou") return HtxWizStep::Four;
    if (tag == "Step Fiv") return HtxWizStep::Five;
    return HtxWizStep::Other;
}

std::string pickDirOf(const std::string& directory) {
    // Three characters means a drive root such as "C:\", which already ends in a backslash.
    // "C:\Pics" becomes "C:\Pics\", so a file name can be appended directly.
    return directory.size() == 3 ? directory : directory + "\\";
}

// Starts out as the book wizard on Step One; setUpFileMode turns it into the PICS wizard
// afterwards.
HtxWizardSteps::HtxWizardSteps(std::string programDir, std::string suiteRoot)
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

void HtxWizardSteps::setUpFileMode() {
    // More than display text: htxWizModeOf recognises file mode by how this caption begins.
    view_.caption = t::kPicsCaption;
    view_.welcome.secondParagraphVisible = false;
    view_.welcome.linksVisible = false;
    view_.welcome.introduction = t::kPicsIntroduction;
    view_.welcome.heading = t::kPicsWelcome;
}

// Appends without the duplicate check that addFiles makes. Path and name go in together, because
// both lists are read by the same index.
void HtxWizardSteps::addCallerPicture(const std::string& path, const std::string& name) {
    view_.list1.push_back(path);
    view_.list2.push_back(name);
    view_.controls.nextEnabled = true;
}

void HtxWizardSteps::start() { view_.controls.stepPanel = true; }

// ---- Step one

void HtxWizardSteps::directoryChanged(const std::string& directory) {
    view_.directory = directory;
    view_.directoryText = directory;
    // addFiles builds its paths from pickDir, so it must change along with the folder.
    view_.pickDir = pickDirOf(directory);
}

void HtxWizardSteps::addFiles(const std::vector<std::string>& names) {
    // Seeded with the paths already listed, so a file is skipped whether it was added earlier or
    // is repeated in this call. Whole paths are compared exactly, so equal names from two folders
    // are both kept.
    std::unordered_set<std::string> chosen(view_.list1.begin(), view_.list1.end());
    for (const std::string& name : names) {
        std::string path = view_.pickDir + name;
        if (!chosen.insert(path).second) continue;
        view_.list1.push_back(std::move(path));
        view_.list2.push_back(name);
    }
    // Tests the whole list, not this call's additions, so Next is enabled even when every name was
    // a duplicate.
    if (!view_.list1.empty()) {
        view_.controls.nextEnabled = true;
        view_.controls.nextIsDefault = true;
    }
}

void HtxWizardSteps::resetPictures() {
    view_.list1.clear();
    view_.list2.clear();
    view_.controls.nextEnabled = false;
}

// ---- Next, Back, Cancel

HtxWizEffects HtxWizardSteps::next() {
    HtxWizEffects effects;
    // A press while the panel is hidden or Next is disabled changes nothing and returns empty
    // effects.
    if (!view_.controls.stepPanel || !view_.controls.nextEnabled) return effects;
    const bool book = mode() == HtxWizMode::Book;
    switch (step()) {
    case HtxWizStep::One:
        if (book)
            enterStepTwoStyle();
        else
            enterOrdering();
        break;
    case HtxWizStep::Two:
        if (book) {
            enterTitles(false, effects);
        } else if (orderComplete(effects)) {
            // Only file mode reorders list1 itself. A book leaves it in picked order, because
            // titles and captions are recorded by position in it.
            rebuildInNewOrder();
            enterNameStep(effects);
        }
        break;
    case HtxWizStep::Three:
        if (!book) {
            finish(HtxWizWork::WritePicsFile, effects);
        } else if (view_.titleText.empty()) {
            effects.messages.push_back(t::kTitleNeeded);
            effects.focus = HtxWizFocus::TitleBox;
        } else if (view_.label8 + 1 == static_cast<int>(view_.list1.size())) {
            recordPicture(view_.label8, effects);
            enterOrdering();
        }
        break;
    case HtxWizStep::Four:
        if (book && orderComplete(effects)) enterNameStep(effects);
        break;
    case HtxWizStep::Five:
        if (book) finish(HtxWizWork::WriteBook, effects);
        break;
    case HtxWizStep::Other: break;
    }
    return effects;
}

HtxWizEffects HtxWizardSteps::back() {
    HtxWizEffects effects;
    // Going back exists for books only; in file mode the call returns empty effects.
    if (!view_.controls.stepPanel || !view_.controls.backVisible || mode() != HtxWizMode::Book)
        return effects;
    switch (step()) {
    case HtxWizStep::Two: backToStepOne(); break;
    case HtxWizStep::Three: backToStyle(); break;
    case HtxWizStep::Four: enterTitles(true, effects); break;
    case HtxWizStep::Five: backToOrdering(); break;
    case HtxWizStep::One:
    case HtxWizStep::Other: break;
    }
    return effects;
}

HtxWizEffects HtxWizardSteps::cancel() {
    // Hides the panel and asks the caller to close; the lists and typed texts are left alone.
    view_.controls.stepPanel = false;
    HtxWizEffects effects;
    effects.close = true;
    return effects;
}

// ---- Titles and captions

void HtxWizardSteps::typeTitle(const std::string& text) {
    view_.titleText = text;
    // While pictures remain, typing a title enables the next-picture button; on the last picture
    // it enables Next instead. An empty text counts as typing too, so the title is checked again
    // when a button is pressed.
    if (view_.label8 + 1 != static_cast<int>(view_.list1.size()))
        view_.controls.nextPictureEnabled = true;
    else
        view_.controls.nextEnabled = true;
}

void HtxWizardSteps::typeCaption(const std::string& text) { view_.captionText = text; }

void HtxWizardSteps::setCaptionAbove(bool above) { view_.captionAbove = above; }

HtxWizEffects HtxWizardSteps::nextPicture() {
    HtxWizEffects effects;
    auto& c = view_.controls;
    const int count = static_cast<int>(view_.list1.size());
    // Refuses to move past the last picture, whose title is recorded by next() instead.
    if (mode() != HtxWizMode::Book || step() != HtxWizStep::Three || !c.nextPictureVisible ||
        !c.nextPictureEnabled || view_.label8 + 1 >= count)
        return effects;
    if (view_.titleText.empty()) {
        effects.messages.push_back(t::kTitleNeeded);
        return effects;
    }
    // Kept because label8 moves on before the record is made. With three pictures the first press
    // records 0 and shows 1; the second records 1, shows 2 and enables Next.
    const int finished = view_.label8;
    view_.label8 = finished + 1;
    if (view_.label8 == count - 1) {
        c.nextEnabled = true;
        c.nextPictureEnabled = false;
    }
    showPicture(view_.label8);
    // Must come before the two texts are cleared, since recordPicture reads them from the view.
    recordPicture(finished, effects);
    view_.titleText.clear();
    view_.captionText.clear();
    effects.focus = HtxWizFocus::TitleBox;
    return effects;
}

// ---- Ordering

void HtxWizardSteps::pressOriginal(int currentIndex) {
    if (currentIndex >= 0 && currentIndex < static_cast<int>(view_.list1.size()))
        view_.controls.previewPath = view_.list1[currentIndex];
}

void HtxWizardSteps::dropOnNewOrder(const std::vector<int>& selected) {
    if (!onOrderingStep() || !view_.controls.orderingEnabled) return;
    const std::size_t count = view_.list3.size();
    // Marks the positions already in the new order, so no picture can be placed twice.
    std::vector<bool> placed(count, false);
    for (const std::string& entry : view_.list5) {
        const std::size_t position = positionOf(entry);
        if (position < count) placed[position] = true;
    }
    std::vector<int> inListOrder = selected;
    // Pictures are added in list order, not in the order they were selected: a selection of 3 and
    // 1 is appended as 1, then 3.
    std::sort(inListOrder.begin(), inListOrder.end());
    for (int i : inListOrder) {
        // The negative test comes first because the cast would turn -1 into a huge number. A
        // position repeated within the selection is dropped here as well, as its mark is already
        // set.
        if (i < 0 || static_cast<std::size_t>(i) >= count || placed[i]) continue;
        placed[i] = true;
        view_.list4.push_back(view_.list3[i]);
        // Name and position are appended as a pair, so a row in list4 can be traced back to its
        // picture.
        view_.list5.push_back(std::to_string(i));
    }
}

void HtxWizardSteps::clickNewOrder(int index) {
    if (index < 0 || index >= static_cast<int>(view_.list5.size())) return;
    // The row is turned into a picture position: with list5 holding "2" and "0", clicking row 0
    // previews list1[2].
    const std::size_t position = positionOf(view_.list5[index]);
    if (position < view_.list1.size()) view_.controls.previewPath = view_.list1[position];
}

void HtxWizardSteps::clearNewOrder() {
    if (!onOrderingStep() || !view_.controls.orderingEnabled) return;
    // Both lists are emptied together; orderComplete then holds Next back until the pictures have
    // been dropped in again.
    view_.list4.clear();
    view_.list5.clear();
}

// ---- Name and place

void HtxWizardSteps::typeName(const std::string& text) {
    view_.nameText = text;
    // Enabled for an empty name as well; finish() is where a missing name is caught.
    view_.controls.nextEnabled = true;
}

void HtxWizardSteps::typePassword(const std::string& text) { view_.passwordText = text; }

HtxWizEffects HtxWizardSteps::editDirectoryText(const std::string& text) {
    HtxWizEffects effects;
    // Text equal to the folder passes silently, so only a real difference brings up the message
    // and restores the folder.
    if (text == view_.directory) {
        view_.directoryText = text;
        return effects;
    }
    effects.messages.push_back(t::kDirectoryFixed);
    view_.directoryText = view_.directory;
    return effects;
}

HtxWizEffects HtxWizardSteps::nameTaken() {
    view_.nameText.clear();
    view_.controls.nextEnabled = true; // emptying the box is a change like any other
    HtxWizEffects effects;
    effects.focus = HtxWizFocus::NameBox;
    return effects;
}

// ---- Entering and leaving the steps

bool HtxWizardSteps::onOrderingStep() const {
    // Ordering is Step Four for a book and Step Two for a PICS file, so the step number alone does
    // not tell.
    return step() == (mode() == HtxWizMode::Book ? HtxWizStep::Four : HtxWizStep::Two);
}

void HtxWizardSteps::enterStepTwoStyle() {
    auto& c = view_.controls;
    c.pictureListLabel = c.directoriesLabel = c.filesLabel = false;
    c.pictureLists = false;
    c.fileBox = c.driveBox = c.directoryBox = false;
    c.pictureListButtons = false;
    c.backVisible = true;
    c.stylePanel = true;
    view_.heading = t::kStepTwoStyle;
}

void HtxWizardSteps::enterTitles(bool comingBack, HtxWizEffects& effects) {
    auto& c = view_.controls;
    view_.heading = t::kStepThreeTitles;
    c.stylePanel = false;
    if (comingBack) c.orderingFrame = false;
    c.titlesFrame = true;
    showPicture(0);
    c.nextPictureVisible = view_.list1.size() >= 2;
    // Next stays off until the last picture has a title. A single picture is already the last, so
    // typing its title enables Next at once.
    c.nextEnabled = false;
    view_.label8 = 0;
    view_.titleText.clear();
    view_.captionText.clear();
    if (comingBack) view_.passwordText.clear();
    effects.focus = HtxWizFocus::TitleBox;
    // recordPicture appends, so leftovers from an earlier pass would shift each title to the wrong
    // picture. Coming back therefore means typing the titles again.
    view_.list6.clear();
    view_.captions.clear();
}

void HtxWizardSteps::enterOrdering() {
    auto& c = view_.controls;
    const bool book = mode() == HtxWizMode::Book;
    view_.heading = book ? t::kStepFour : t::kStepTwoOrder;
    if (!book) {
        c.titlesFrame = true;
        c.fileBox = false;
        c.thumbnailControls = true;
        // Step one's captions go with its boxes: their tops would show above the frame.
        c.pictureListLabel = c.directoriesLabel = c.filesLabel = false;
    }
    c.orderingFrame = true;
    // The new order starts as a full copy of the original, so Next works without any dragging.
    // Three pictures give list5 "0", "1", "2".
    view_.list3 = view_.list2;
    view_.list4 = view_.list2;
    view_.list5.clear();
    view_.list5.reserve(view_.list2.size());
    for (std::size_t i = 0; i < view_.list2.size(); ++i) view_.list5.push_back(std::to_string(i));
    // The frame shown here carries the picture counter: it counts the pictures picked.
    if (!book) showPicture(0);
    c.previewPath.clear();
    const bool single = view_.list2.size() == 1;
    // A single picture has no order to change, so dropping and clearing are switched off.
    c.orderingEnabled = !single;
    c.onlyOnePictureLabel = single;
}

void HtxWizardSteps::enterNameStep(HtxWizEffects& effects) {
    auto& c = view_.controls;
    const bool book = mode() == HtxWizMode::Book;
    view_.heading = book ? t::kStepFive : t::kStepThreePics;
    c.titlesFrame = false;
    if (!book) {
        c.nameLabel = t::kPicsNameLabel;
        c.bookNameControls = false;
    }
    c.nameFrame = true;
    c.nextCaption = t::kFinish;
    // Finish stays disabled until typeName reports a change in the name box.
    c.nextEnabled = false;
    c.directoryBox = c.fileBox = c.driveBox = true;
    c.directoriesLabel = c.filesLabel = true;
    view_.nameText.clear();
    c.filePattern = book ? t::kBookPattern : t::kPicsPattern;
    // The folder is only requested here; the caller moves the drive and folder boxes. For a
    // program folder on C: the drive part is "C:".
    effects.browseTo = BrowseTarget{driveOf(programDir_), suiteRoot_ + t::kBooksFolder};
    effects.focus = HtxWizFocus::NameBox;
    if (book) view_.passwordText.clear();
}

// Leaves the picture lists as they are, so the earlier choice is still there.
void HtxWizardSteps::backToStepOne() {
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

void HtxWizardSteps::backToStyle() {
    view_.heading = t::kStepTwoStyle;
    view_.controls.stylePanel = true;
    view_.controls.titlesFrame = false;
    // Entering the titles step switched Next off, and the style step has nothing to type that
    // would switch it on again.
    view_.controls.nextEnabled = true;
}

// Undoes the name step. The ordering frame was not hidden on the way in, so only the frame shown
// around it has to return.
void HtxWizardSteps::backToOrdering() {
    auto& c = view_.controls;
    view_.heading = t::kStepFour;
    c.nextCaption = t::kNext;
    c.nextEnabled = true;
    c.nameFrame = false;
    c.titlesFrame = true;
    c.directoriesLabel = c.filesLabel = false;
    c.directoryBox = c.fileBox = c.driveBox = false;
}

bool HtxWizardSteps::orderComplete(HtxWizEffects& effects) const {
    // Comparing sizes is enough: dropOnNewOrder adds a position at most once, so equal length
    // means every picture is placed.
    if (view_.list3.size() == view_.list4.size()) return true;
    effects.messages.push_back(t::kOrderIncomplete);
    return false;
}

void HtxWizardSteps::rebuildInNewOrder() {
    // list2 serves as the source copy here and holds full paths in the old order afterwards. Paths
    // a, b, c with list5 "2", "0", "1" turn list1 into c, a, b.
    view_.list2 = view_.list1;
    view_.list1.clear();
    view_.list1.reserve(view_.list5.size());
    for (const std::string& entry : view_.list5) {
        const std::size_t position = positionOf(entry);
        view_.list1.push_back(position < view_.list2.size() ? view_.list2[position] : std::string());
    }
}

// Only asks for the work; the caller does the writing. Without a name it asks for one and requests
// nothing.
void HtxWizardSteps::finish(HtxWizWork work, HtxWizEffects& effects) const {
    if (view_.nameText.empty()) {
        effects.messages.push_back(t::kNameNeeded);
        effects.focus = HtxWizFocus::NameBox;
        return;
    }
    effects.work = work;
}

void HtxWizardSteps::recordPicture(int picture, HtxWizEffects& effects) {
    // The first character is the caption's place and the rest is the title: "1Sunset" means
    // caption above, title "Sunset".
    view_.list6.push_back((view_.captionAbove ? "1" : "0") + view_.titleText);
    view_.captions.push_back(view_.captionText);
    effects.captionFiles.push_back({picture, view_.captionText});
}

void HtxWizardSteps::showPicture(int picture) {
    const int count = static_cast<int>(view_.list1.size());
    // Positions count from zero but the counter from one, so picture 0 of three reads "Picture 1
    // of 3". A position past the end clears the preview.
    view_.controls.previewPath = picture < count ? view_.list1[picture] : std::string();
    view_.controls.pictureCounter = "Picture " + std::to_string(picture + 1) + " of " + std::to_string(count);
}

} // namespace decoder::books
