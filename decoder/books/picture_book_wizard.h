#pragma once
// The picture-book and PICS wizard: a welcome page and, over it once the user starts,
// the step panel `Frame1` with its groups (picture choice, style panel, titles, ordering, name
// and place) and the Back / Cancel / Next buttons. The caption picks the mode: "PICS..." makes a
// PICS file, anything else a picture book. The window holds the controls and renders a step;
// which step follows which lives in the wizard's step machine.
#include "decoder/books/picture_book_wizard_steps.h"
#include "decoder/books/style_panel.h"

#include "platform/forms/forms.h"

#include <string>
#include <vector>

namespace decoder {

class PictureBookWizard : public forms::Form {
public:
    static constexpr int kPreviewWidth = 3495, kPreviewHeight = 3855; // twips

    PictureBookWizard();

    // ---- The welcome page
    forms::ControlArray<forms::Label> Label1; // the headline, 1 its shadow under 0
    forms::ControlArray<forms::Label> Label2; // 0 and 1 the first paragraph, 2 and 3 the second
    forms::Label Label3;                      // "Just click NEXT to Begin  ->"
    forms::CommandButton Command1;            // "Next  >": shows the step panel

    // ---- The step panel
    forms::Frame Frame1;
    forms::ControlArray<forms::Label> Label4; // the step heading, 1 its shadow under 0
    // Picture choice (step one)
    forms::ControlArray<forms::Label> Label5; // 0 over the picture list, 1 "Directories:", 2 "Files:"
    forms::DirListBox Dir1;
    forms::DriveListBox Drive1;
    forms::FileListBox File1;
    forms::ListBox List1; // the chosen pictures' full paths, under List2
    forms::ListBox List2; // their file names
    forms::CommandButton Command2, Command3, Command6;
    // Style panel (book step two)
    StylePanel stylePanel;
    // Titles (book step three) and ordering
    forms::Frame Frame2;
    forms::ControlArray<forms::Label> Label7;
    forms::TextBox Text2, Text3;
    forms::ControlArray<forms::OptionButton> Option1;
    forms::CommandButton Command15, Command16, Command17;
    forms::Label Label10;
    forms::Label Label8; // hidden: the picture whose title is typed, 0-based
    forms::Label Label6; // "Picture k of n"
    forms::Image Image1; // the preview
    forms::Frame Frame3; // ordering (book step four, file step two)
    forms::CommandButton Command19, Command20;
    forms::ControlArray<forms::Label> Label9;
    forms::ListBox List3, List4, List5, List6;
    // Name and place (book step five, file step three)
    forms::Frame Frame4;
    forms::ControlArray<forms::Label> Label11;
    forms::TextBox Text5, Text6, Text4;
    forms::ControlArray<forms::OptionButton> Option2;
    forms::CheckBox Check1;
    forms::CommandButton Command18;
    // The buttons
    forms::CommandButton Command7, Command5, Command4; // Back, Cancel, Next

    // The folder of Dir1 with a trailing "\" (none at a drive root).
    std::string pickDir;

    // ---- What callers use before showing the wizard
    // File mode: the PICS caption and headings, the second welcome paragraph hidden and the PICS
    // introduction in place of the first.
    void fileModeSetUp();
    // A picture chosen by the caller: its path into List1, its name into List2, Next enabled.
    void addChosenPicture(const std::string& fullPath);
    // Many at once, shown once (a favourites list handed over whole).
    void addChosenPictures(const std::vector<std::string>& fullPaths);

    // ---- What the step machine's effects render through
    bool fileMode() const;
    void heading(const std::string& text); // both heading labels
    // The preview shows a picture shrunk while it is decoded, stretched into the box.
    void showPreview(const std::string& path);
    void clearPreview();

    // ---- Handlers
    void Form_Load();
    void Command1_Click();
    void Command2_Click(); // add the selected files
    void Command3_Click(); // add all files
    void Command6_Click(); // reset the list
    void Command4_Click(); // Next (Finish on the name step)
    void Command7_Click(); // Back
    void Command5_Click(); // Cancel
    void Dir1_Change();
    void dir1_Click();
    void Drive1_Change();
    void Text6_Change();
    void Text2_Change(); // the title
    void Text3_Change(); // the caption
    void Option1_Click(int index);
    void Command15_Click(); // Next Picture
    void List3_MouseDown(int button, int shift, float x, float y);
    void List4_DragOver(forms::Control* source, float x, float y, int state);
    void List4_DragDrop(forms::Control* source, float x, float y);
    void List4_Click();
    void Command20_Click(); // clear the new order
    void Text5_Change();    // the name
    void Text4_Change();    // the password
    // Help
    void Command16_Click();
    void Command17_Click();
    void Command18_Click();
    void Command19_Click();

    // The step machine behind the window, for callers and tests that read its state.
    const books::PictureBookWizardSteps& steps() const { return steps_; }

private:
    void wireEvents();

    // Copies the machine's view onto the controls, then acts on an action's effects.
    void render();
    void apply(const books::PictureBookWizardEffects& effects);
    // Runs the writer of the mode; true when the file was written and the wizard unloaded.
    [[nodiscard]] bool runWriter(books::PictureBookWizardWork work);
    enum class WriteEnd { Written, NameTaken, Failed };
    [[nodiscard]] WriteEnd writeBook();
    [[nodiscard]] WriteEnd writePicsFile();

    books::PictureBookWizardSteps steps_;
    std::string previewShown_;
    bool rendering_ = false;
    bool restoringDrive_ = false;
};

extern forms::FormRef<PictureBookWizard> bookWizard;

// The wizard loaded, set up for its mode before it shows (file mode: the PICS texts), and shown.
PictureBookWizard& openPictureBookWizard(books::PictureBookWizardMode mode);
// The current favourites list handed to the wizard: each line whole with its name part, in the
// list's order, "Next  >" enabled when there is one. A missing list opens it with none.
void favouritesToPictureBookWizard(books::PictureBookWizardMode mode);

} // namespace decoder
