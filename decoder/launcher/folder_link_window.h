#pragma once
// The small window with three faces chosen by its caller: the link face makes a
// favourite-folder link for the file chooser, the copy face ("Copy / save") copies a picture into
// a folder, and the headerless face ("File name not found", `Frame1` shown) names headerless
// Base64 data and writes its MIME-wrapped copy "1" + name beside it.
#include "decoder/launcher/session.h"

#include "platform/forms/forms.h"

namespace decoder {

inline constexpr const char* kCopyFaceCaption = "Copy / save";
inline constexpr const char* kNamingFaceCaption = "File name not found";

class FolderLinkWindow : public forms::Form {
public:
    FolderLinkWindow();

    Session& session;

    forms::DirListBox Dir1;
    forms::DriveListBox Drive1;
    forms::CommandButton Command1;
    forms::CommandButton Command2;
    forms::FileListBox File2;
    forms::Frame Frame1;
    forms::Label Label1;
    forms::Label Label3;
    forms::ControlArray<forms::OptionButton> Option1;
    forms::Label Label2;
    forms::TextBox Text1;
    forms::CommandButton Command3;
    forms::CommandButton Command4;

    void Form_Load();
    void Dir1_Click();
    void Drive1_Change();
    void command1_Click(); // "Make link" or "Copy here"
    void Command2_Click(); // Cancel (link and copy faces)
    void Command3_Click(); // OK (headerless face)
    void Command4_Click(); // Cancel (headerless face)

    // Rebuilds the chooser's favourite-folder lists from the links in favorites.
    void showlnks();

private:
    void makeLink();
    void copyHere();
    // The extension the user chose or typed, with its "."; "" for none.
    std::string chosenExtension();
};

extern forms::FormRef<FolderLinkWindow> folderLinkWindow;

// The headerless face set up for the session's savedPath and shown; `label` the picture hint.
void showNamingDialog(const std::string& label);

} // namespace decoder
