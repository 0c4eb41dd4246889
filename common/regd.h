#pragma once
// The association editor "Simple Registry Defaults Editor": a program, an icon and an extension
// in three boxes, each with a browse panel to find it, and a button that makes the program the
// default for that extension. The decoder program and the media player carry the same window;
// they differ only in the writer that stores the association.
#include "common/association.h"

#include "platform/forms/forms.h"

namespace common {

class Regd : public forms::Form {
public:
    Regd();

    // The writer "Set into registry" uses; the registry file's unless a program gives its own.
    void useWriter(AssociationWriter& writer) { writer_ = &writer; }

    // Browse panel modes, by the text of Label2.
    static constexpr const char* kChooseProgram = "Choose a program";
    static constexpr const char* kChooseIcon = "Choose an icon";
    static constexpr const char* kChooseFileType = "Select a file type";

    forms::ControlArray<forms::Label> Label1;
    forms::TextBox Text1; // program path
    forms::TextBox Text2; // icon path
    forms::TextBox Text3; // extension
    forms::Label Label3;
    forms::ControlArray<forms::CommandButton> Command1; // the three "Browse" buttons
    forms::CommandButton Command4;                      // "Set into registry"
    forms::CommandButton Command5;                      // "End"
    forms::Label Label4;                                // program identifier, hidden

    // The browse panel, over the whole window while shown.
    forms::Frame Frame1;
    forms::DirListBox Dir1;
    forms::DriveListBox Drive1;
    forms::FileListBox File1;
    forms::CommandButton Command2; // "Select"
    forms::CommandButton Command3; // "Cancel"
    forms::Label Label2;           // the panel's mode

    void Form_Load();
    void command1_Click(int Index);
    void Drive1_Change();
    void Dir1_Click();
    void Dir1_Change();
    void Command2_Click();
    void File1_DblClick() { Command2_Click(); }
    void Command3_Click();
    void Command4_Click();
    void command5_Click();
    // Writes the association of the boxes for the program; the extension argument is the
    // caller's copy and is not read.
    [[nodiscard]] bool Associate(const std::string& programPath, const std::string& extension);

private:
    RegistryAssociationWriter registryWriter_;
    AssociationWriter* writer_ = &registryWriter_;
};

extern forms::FormRef<Regd> regd;

} // namespace common
