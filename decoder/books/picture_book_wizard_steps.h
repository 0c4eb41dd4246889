#pragma once
// The step machine of the picture-book and PICS wizard, apart from its window. It owns what the
// window shows and the lists behind it; each user action is one call that changes that state and
// returns what the window must do once (messages, focus, caption files, writing, closing).
//
// How a form renders it:
// - After every call, copy `view()` onto the controls: captions, texts, visibility, enable
//   flags, the preview picture, the lists. Where groups overlap, the later one in this order
//   covers the earlier: picture choice, buttons, style panel, titles frame (`Frame2`), ordering
//   frame (`Frame3`, inside `Frame2`), name frame (`Frame4`). The flags are kept as the controls
//   would have them, so a control of a covered group may still be flagged visible.
// - Then act on the returned `PictureBookWizardEffects`, in this order: show `messages` one after the other,
//   write each of `captionFiles` (failures skipped), move the browse boxes to `browseTo`, run the
//   writer named by `work` (building its job from `view()` and the style panel), put the focus
//   where `focus` says, and unload the window when `close` is set. A book's job takes the paths
//   (`list1`), the titles (`list6`), the caption texts (`captions`, kept here so a caption file
//   that could not be written loses nothing), the order (`list5`), the name and the password; a
//   PICS file's job takes `list1` in its new order, the names cut from those paths (`list2` then
//   holds the old order).
// - Report what the boxes do back: `directoryChanged` whenever `Dir1`'s path changes (also after
//   `browseTo`), the typing calls on each change the user makes to a text box (not on the
//   machine's own changes, which `view()` already holds), and `nameTaken` when the writer
//   refused an existing file.
//
// The mode is read from the caption and the step from the first eight characters of the heading
// at every action, as the window's controls hold them; the machine keeps no other step variable.
#include <optional>
#include <string>
#include <vector>

namespace decoder::books {

enum class PictureBookWizardMode { Book, File };
enum class PictureBookWizardStep { One, Two, Three, Four, Five, Other };

// File mode when the caption's first four characters are "PICS", book mode otherwise.
PictureBookWizardMode pictureBookWizardModeOf(const std::string& caption);
// "Step One" … "Step Fiv": the first eight characters of a heading.
PictureBookWizardStep pictureBookWizardStepOf(const std::string& heading);

// `pickDir`: the directory with a trailing "\", none added to a drive root ("C:\").
std::string pickDirOf(const std::string& directory);

struct PictureBookWizardWelcome {
    std::string heading;                // `Label1(0)` and its shadow `Label1(1)`
    std::string introduction;           // `Label2(0)` and its shadow `Label2(1)`
    bool secondParagraphVisible = true; // `Label2(2)`, `Label2(3)`
    bool linksVisible = true;           // `Label3(0)`, `Label3(3)` and their lines `Line1(0)`, `Line1(1)`
};

// The controls of the step panel that the steps change, named by what they are.
struct PictureBookWizardControls {
    bool stepPanel = false; // `Frame1`, over the welcome page once started

    // picture choice (step one); also the browse boxes of the name step
    bool pictureListLabel = true;   // `Label5(0)`
    bool directoriesLabel = true;   // `Label5(1)` "Directories:"
    bool filesLabel = true;         // `Label5(2)` "Files:"
    bool directoryBox = true;       // `Dir1`
    bool driveBox = true;           // `Drive1`
    bool fileBox = true;            // `File1`
    bool pictureLists = true;       // `List1` under `List2`
    bool pictureListButtons = true; // `Command2`, `Command3`, `Command6`
    std::string filePattern;        // `File1`'s pattern

    // buttons
    bool backVisible = false; // `Command7`
    std::string nextCaption;  // `Command4`: "Next  >" or "Finish"
    bool nextEnabled = false;
    bool nextIsDefault = false;

    bool stylePanel = false; // `Picture1`

    // titles (`Frame2`)
    bool titlesFrame = false;
    std::string pictureCounter;      // `Label6` "Picture k of n"
    std::string previewPath;         // `Image1`: a `List1` path; "" for no picture
    bool nextPictureVisible = false; // `Command15`
    bool nextPictureEnabled = true;

    // ordering (`Frame3`), inside `Frame2`: seen only while the titles frame is
    bool orderingFrame = false;
    bool orderingEnabled = true;      // `List3`, `List4`, `Command19`, `Command20`
    bool onlyOnePictureLabel = false; // `Label10`

    // name and place (`Frame4`)
    bool nameFrame = false;
    std::string nameLabel;        // `Label11(0)`
    bool bookNameControls = true; // `Label11(1)`..`Label11(3)`, `Option2(0)`, `Option2(1)`, `Text6`, `Text4`
    bool thumbnailControls = false; // `Check1`, `Command18`
};

// Everything the window shows that the steps read or change.
struct PictureBookWizardView {
    std::string caption; // the window's caption; its first four characters give the mode
    PictureBookWizardWelcome welcome;
    std::string heading; // `Label4(0)` and its shadow `Label4(1)`
    PictureBookWizardControls controls;

    std::vector<std::string> list1;    // full paths of the chosen pictures
    std::vector<std::string> list2;    // their file names (file mode, after ordering: the old `list1`)
    std::vector<std::string> list3;    // "Original order:"
    std::vector<std::string> list4;    // "New Order:"
    std::vector<std::string> list5;    // per `list4` entry: the picture's position, as text
    std::vector<std::string> list6;    // the title list: "1" (caption above) or "0", then the title
    int label8 = 0;                    // the position of the picture whose title is typed
    std::vector<std::string> captions; // per recorded picture, the caption text as typed

    std::string titleText;     // `Text2`
    std::string captionText;   // `Text3`
    bool captionAbove = true;  // `Option1(0)` set, else `Option1(1)`
    std::string nameText;      // `Text5`
    std::string passwordText;  // `Text4`
    std::string directoryText; // `Text6`
    std::string directory;     // `Dir1`'s path, as last reported
    std::string pickDir;
};

enum class PictureBookWizardFocus { Unchanged, TitleBox, NameBox };
enum class PictureBookWizardWork { None, WriteBook, WritePicsFile };

struct CaptionFileWrite {
    int picture = 0; // 0-based; the file is programDir + "\temp" + (picture + 1) + ".txt"
    std::string text;
};

struct BrowseTarget {
    std::string drive;     // the drive of programDir, e.g. "C:"
    std::string directory; // suiteRoot + "\zip-htx directory"
};

struct PictureBookWizardEffects {
    std::vector<std::string> messages;
    std::vector<CaptionFileWrite> captionFiles;
    std::optional<BrowseTarget> browseTo;
    PictureBookWizardWork work = PictureBookWizardWork::None;
    PictureBookWizardFocus focus = PictureBookWizardFocus::Unchanged;
    bool close = false; // hide the step panel and unload the wizard; nothing is written
};

class PictureBookWizardSteps {
public:
    // programDir and suiteRoot as Windows paths; the name step browses to them.
    PictureBookWizardSteps(std::string programDir, std::string suiteRoot);

    const PictureBookWizardView& view() const { return view_; }
    PictureBookWizardMode mode() const { return pictureBookWizardModeOf(view_.caption); }
    PictureBookWizardStep step() const { return pictureBookWizardStepOf(view_.heading); }

    // ---- Callers, before showing the wizard
    // The file-mode set-up: PICS caption, welcome heading and introduction, the book paragraph
    // and its links hidden.
    void setUpFileMode();
    // A picture chosen by the caller: its full path and its name part, "Next  >" enabled. Paths
    // are taken as they come, repeats included.
    void addCallerPicture(const std::string& path, const std::string& name);

    // ---- The welcome page's "Next  >"
    void start();

    // ---- Step one
    void directoryChanged(const std::string& directory);
    // The selected files of the file box, in its order (for "add all", every file of the box).
    void addFiles(const std::vector<std::string>& names);
    void resetPictures();

    // ---- Next, Back, Cancel
    [[nodiscard]] PictureBookWizardEffects next();
    [[nodiscard]] PictureBookWizardEffects back();
    [[nodiscard]] PictureBookWizardEffects cancel();

    // ---- Titles and captions
    void typeTitle(const std::string& text);
    void typeCaption(const std::string& text);
    void setCaptionAbove(bool above);
    [[nodiscard]] PictureBookWizardEffects nextPicture();

    // ---- Ordering
    // A press on "Original order:" previews the picture at its current entry.
    void pressOriginal(int currentIndex);
    // The selected entries of "Original order:", in list order, dropped on "New Order:". A
    // picture is placed once, told apart by its position, so equal names can all be placed.
    void dropOnNewOrder(const std::vector<int>& selected);
    // A click on a "New Order:" entry previews its picture.
    void clickNewOrder(int index);
    void clearNewOrder();

    // ---- Name and place
    void typeName(const std::string& text);
    void typePassword(const std::string& text);
    // A change to the directory text: anything but the directory's own path is put back.
    [[nodiscard]] PictureBookWizardEffects editDirectoryText(const std::string& text);
    // The writer refused an existing file: the name box is emptied and gets the focus.
    [[nodiscard]] PictureBookWizardEffects nameTaken();

private:
    bool onOrderingStep() const;
    void enterStepTwoStyle();
    void enterTitles(bool comingBack, PictureBookWizardEffects& effects);
    void enterOrdering();
    void enterNameStep(PictureBookWizardEffects& effects);
    void backToStepOne();
    void backToStyle();
    void backToOrdering();
    [[nodiscard]] bool orderComplete(PictureBookWizardEffects& effects) const;
    void rebuildInNewOrder();
    void finish(PictureBookWizardWork work, PictureBookWizardEffects& effects) const;
    void recordPicture(int picture, PictureBookWizardEffects& effects);
    void showPicture(int picture);

    std::string programDir_;
    std::string suiteRoot_;
    PictureBookWizardView view_;
};

} // namespace decoder::books
