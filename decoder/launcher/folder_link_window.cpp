// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "decoder/launcher/folder_link_window.h"

#include "decoder/chooser/directory_shortcuts.h"
#include "decoder/launcher/failure_reason.h"
#include "decoder/launcher/panel_texts.h"
#include "decoder/launcher/program.h"
#include "decoder/launcher/results_panel.h"

#include "common/decodelib/mime_wrapper.h"
#include "common/favourite_folders.h"
#include "platform/codec/file_names.h"
#include "platform/runtime/err.h"
#include "platform/runtime/filesystem.h"
#include "platform/system/drives.h"
#include "platform/system/path_join.h"

#include <cstdio>
#include <filesystem>

namespace decoder {

// The window that showNamingDialog sets up; whichever face is wanted, the same controls and the
// same caption serve it.
forms::FormRef<FolderLinkWindow> folderLinkWindow;

namespace {

// Label1 starts with this text for the headerless face; on the copy face the same label holds the
// name of the file to copy.
constexpr const char* kExplain =
    "There was no extension found on this file. This file appears to be an encoded file without a header to name "
    "the file nor does the file name provide a clue as to what to call it. Click on a type below to call it or type "
    "in your own extension for after it is decoded.";
constexpr const char* kNoExtension =
    "   You have not said what type of file to call it. Select an option above or type a 3 letter extension for "
    "what type of file you think it is for me to call it after decoding it.";
constexpr const char* kNotPlainExtension =
    " is not an extension for a file in this folder. Type one without a folder, a drive or \"..\", such as "
    "jpg.";
// The folder being linked goes between this and the tail, so both keep their spacing and comma at
// the join.
constexpr const char* kLinkPromptHead = "   Enter a Name to show for a shortcut to this directory, ";
constexpr const char* kLinkPromptTail = ", in the list of Favorite directories.";
constexpr const char* kLinkTitle = "Enter name for the shortcut";
constexpr const char* kNoScreenName =
    "   You must type in a screen name for the shortcut to this directory before it can add it.";
// Ends in a colon because makeLink appends the path of the favorites folder.
constexpr const char* kLinkNotMade =
    "   The shortcut could not be made. Its screen name must be a plain name, without \\, /, :, .., ^ or a comma, "
    "and the folder of favorite directories must exist: ";

// The caption is also the value: chosenExtension returns it as it stands, so a new option needs a
// caption that is a usable extension with its leading dot.
forms::OptionButton::Props extension(const char* caption) {
    forms::OptionButton::Props p;
    p.Caption = caption;
    return p;
}

forms::Label::Props wrapped(const std::string& caption, forms::Colour colour = forms::vbButtonText) {
    forms::Label::Props p;
    p.Caption = caption;
    p.ForeColor = colour;
    p.WordWrap = true;
    return p;
}

// Hidden at first, so the link and copy faces come up without it; showNamingDialog makes it
// visible.
forms::Frame::Props hiddenFrame() {
    forms::Frame::Props p;
    p.Visible = false;
    return p;
}

} // namespace

// Builds the controls of all three faces at once, under the link face's caption. The headerless
// face's controls are children of Frame1, so that frame's visibility switches them together.
// Members are initialised in the order the class declares them, so Frame1 must stay declared ahead
// of the controls placed on it.
FolderLinkWindow::FolderLinkWindow()
    : forms::Form({.Caption = "Make a directory link", .Width = 3480, .Height = 3540,
                   .BorderStyle = forms::vbFixedSingle, .MaxButton = false}),
      session(program().session),
      Dir1(this, {240, 240, 2895, 2055}, {}),
      Drive1(this, {240, 2400, 2895, 315}, {}),
      Command1(this, {240, 2880, 1335, 375}, {.Caption = "Make link"}),
      Command2(this, {1800, 2880, 1335, 375}, {.Caption = "Cancel"}),
      File2(this, {0, 0, 100, 100}, {.Pattern = "*.hyp", .Visible = false}),
      // The naming face: the explanation shows to its last line, the buttons are tall enough for
      // their captions, and the rest stands a little lower to make room.
      Frame1(this, {60, 120, 3135, 3375}, hiddenFrame()),
      Label1(&Frame1, {120, 240, 2775, 1575}, wrapped(kExplain)),
      Label3(&Frame1, {120, 1815, 2655, 255}, wrapped("", 0xFF0000)),
      Option1(&Frame1, {{1, {240, 2070, 975, 255}, extension(".jpg")},
                        {4, {1080, 2070, 855, 255}, extension(".pdf")},
                        {5, {1920, 2070, 855, 255}, extension(".htm")},
                        {2, {240, 2430, 855, 255}, extension(".gif")},
                        {3, {240, 2790, 735, 255}, extension(".doc")}}),
      Label2(&Frame1, {1560, 2430, 1335, 255}, wrapped("or type your own")),
      Text1(&Frame1, {1800, 2670, 975, 285}, {}),
      Command3(&Frame1, {480, 3060, 855, 285}, {.Caption = "OK"}),
      Command4(&Frame1, {1680, 3060, 975, 285}, {.Caption = "Cancel"}) {
    on(Load, &FolderLinkWindow::Form_Load);
    on(Dir1.Click, &FolderLinkWindow::Dir1_Click);
    on(Drive1.Change, &FolderLinkWindow::Drive1_Change);
    on(Command1.Click, &FolderLinkWindow::command1_Click);
    on(Command2.Click, &FolderLinkWindow::Command2_Click);
    on(Command3.Click, &FolderLinkWindow::Command3_Click);
    on(Command4.Click, &FolderLinkWindow::Command4_Click);
}

void FolderLinkWindow::Form_Load() {
    Move((forms::Screen::Width() - Width()) / 2, (forms::Screen::Height() - Height()) / 2);
    Frame1.Move(60, 120);
}

// ---- Folder choice

void FolderLinkWindow::Dir1_Click() {
    // One click moves into the folder, so makeLink and copyHere, which read Dir1.Path, act on the
    // folder last clicked. In Visual Basic's directory list -1 is the folder already open and its
    // parents have lower indexes, so the test is for -1 alone and not for negative numbers.
    const int index = Dir1.ListIndex();
    if (index != -1) (void)Dir1.Path(Dir1.List(index));
}

void FolderLinkWindow::Drive1_Change() {
    // The folder list follows the drive when it can. When it cannot, Dir1 still has its old path,
    // and the drive box is set back from it so the two agree. The message must come before that,
    // while the drive box still names the drive that failed.
    if (Dir1.Path(Drive1.Drive())) return;
    forms::MsgBox("   " + Drive1.Drive() + " cannot be read: " + failureReason());
    (void)Drive1.Drive(Dir1.Path());
}

// ---- Link and copy faces

void FolderLinkWindow::command1_Click() {
    // The caption is the only record of which face is up: exactly kCopyFaceCaption copies, and
    // anything else makes a link. A caller wanting the copy face must set that constant, not a
    // similar text.
    if (Caption() == kCopyFaceCaption)
        copyHere();
    else
        makeLink();
}

// Closes this window only and the program runs on, unlike Command4_Click.
void FolderLinkWindow::Command2_Click() { forms::Unload(*this); }

void FolderLinkWindow::makeLink() {
    const std::string folder = Dir1.Path();
    const std::string name = forms::InputBox(kLinkPromptHead + folder + kLinkPromptTail, kLinkTitle, "");
    // A cancelled prompt and an empty answer look alike here; both give the message and leave the
    // window open for another try.
    if (name.empty()) {
        forms::MsgBox(kNoScreenName);
        return;
    }
    const std::string favorites = session.suiteRoot + "\\favorites";
    rt::err().clear();
    if (!common::writeFolderLink(favorites, folder, name)) {
        forms::MsgBox(kLinkNotMade + favorites);
        return;
    }
    // Must follow the write, since the lists are gathered afresh and would otherwise lack the new
    // link.
    showlnks();
    forms::Unload(*this);
}

void FolderLinkWindow::showlnks() {
    const common::FavouriteFolders lists = chooserFavourites(session.suiteRoot, session.windowsDir, session.userName);
    // Names and paths are handed over together because an entry's position is what ties its name
    // to its path.
    calls().chooserFavourites(lists.names, lists.paths);
}

void FolderLinkWindow::copyHere() {
    // On the copy face the labels carry data: Label1 the file's name and Label2 its folder. The
    // caller must fill both before the button is pressed, as they start with the headerless face's
    // texts.
    const std::string name = Label1.Caption();
    const std::string source = sys::joinPath(Label2.Caption(), name);
    const std::string target = sys::joinPath(Dir1.Path(), name);
    const std::string sourceHost = sys::toHostPath(sys::absolutePath(source));
    const std::string targetHost = sys::toHostPath(sys::absolutePath(target));
    std::error_code error;
    // Compares the files themselves, not the spelling of their paths, so a folder reached by
    // another route is still recognised as the same. A target that does not exist yet gives false,
    // and the copy goes on.
    if (std::filesystem::equivalent(sourceHost, targetHost, error)) {
        forms::MsgBox("   " + name + " is already in " + Dir1.Path() + ". Choose another folder to copy it to.");
        return;
    }
    // The status is taken without following a link, so even a link whose own target is gone counts
    // as existing and is asked about.
    const bool replacing = std::filesystem::exists(std::filesystem::symlink_status(targetHost, error));
    if (replacing &&
        forms::MsgBox("   " + target + " already exists. Would you like to replace it with " + source + "?",
                      forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2) != forms::vbYes)
        return;
    // A new copy is made beside and renamed in; an old file takes the new contents as a save
    // gives them, keeping all else it has. A failed copy leaves the old file as it was.
    rt::err().clear();
    if (!rt::fileCopyHost(sourceHost, targetHost)) {
        // Where the old file refused the new contents, it is the one named.
        forms::MsgBox(replacing && std::filesystem::exists(sourceHost, error)
                          ? "   " + target + " could not be replaced: " + failureReason()
                          : "   " + source + " could not be copied: " + failureReason());
        // The window stays open after a failure, so another folder can be tried.
        return;
    }
    forms::Unload(*this);
}

// ---- Headerless face

std::string FolderLinkWindow::chosenExtension() {
    // Typed text wins over a selected option. Both "png" and ".png" give ".png"; with the box
    // empty the option's caption is used, and with neither the result is empty.
    std::string chosen;
    for (int i = Option1.LBound(); i <= Option1.UBound(); ++i)
        if (Option1.exists(i) && Option1[i].Value()) chosen = Option1[i].Caption();
    const std::string typed = Text1.Text();
    if (!typed.empty()) chosen = typed[0] == '.' ? typed : "." + typed;
    return chosen;
}

// Asks for everything before it writes: extension, name, consent, then leave to replace an older
// wrapper. A missing or unfit extension, or an unfit name, returns with the window open; an empty
// name, a refusal or the end of the write attempt ends the program.
void FolderLinkWindow::Command3_Click() {
    const std::string& saved = session.savedPath;
    const auto slash = saved.rfind('\\');
    const std::string folder = slash == std::string::npos ? std::string() : saved.substr(0, slash + 1);
    const std::string name = saved.substr(slash == std::string::npos ? 0 : slash + 1);
    const std::string ext = chosenExtension();
    if (ext.empty()) {
        forms::MsgBox(kNoExtension);
        return;
    }
    // What is typed names a file beside the input: a folder, a drive or ".." in it is refused, and
    // the window stays for another try.
    if (!isPlainFileName("x" + ext) || ext.find("..") != std::string::npos) {
        // Quotes the text as the user typed it, without the dot that chosenExtension may have
        // added.
        forms::MsgBox("   " + (Text1.Text().empty() ? ext : Text1.Text()) + kNotPlainExtension);
        return;
    }
    const std::string typed = forms::InputBox(
        "What would you like to call this file? NOTE: You don't have to type the extension, I will add the " + ext +
            " to the file's name for you.",
        "Name for the file?", "Temporary");
    if (typed.empty()) {
        forms::End();
        return;
    }
    if (!isPlainFileName(typed + ext)) {
        forms::MsgBox("   " + typed + panel_texts::kNotPlainName);
        return;
    }
    if (forms::MsgBox("    This file appears to be an encoded file but is named as the file it is supposed to be. "
                      "What this program will do is create a new file of it called 1" +
                          name +
                          " and try to decode that file instead. This way the original file will not be changed. "
                          "Would you like to proceed?",
                      forms::vbYesNo) != forms::vbYes) {
        forms::End();
        return;
    }
    // The header names the file the decode will write: a plain name, so nothing typed can break
    // a header line or lead out of the folder.
    const std::string inner = codec::plainName(typed + ext);
    const std::string sourceHost = sys::toHostPath(sys::absolutePath(saved));
    const std::string wrapperHost = sys::toHostPath(sys::absolutePath(folder + "1" + name));
    // Replace is set only after a Yes below, so a wrapper is never overwritten on the default
    // answer.
    auto existing = decodelib::ExistingWrapper::Keep;
    std::error_code error;
    if (std::filesystem::exists(wrapperHost, error)) {
        if (forms::MsgBox("   " + folder + "1" + name + " already exists. Would you like to replace it?",
                          forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2) != forms::vbYes) {
            forms::MsgBox("   Nothing was written: " + folder + "1" + name + " was left as it was.");
            forms::End();
            return;
        }
        existing = decodelib::ExistingWrapper::Replace;
    }
    // Two names are in play: inner, such as Temporary.jpg, goes into the header, while the wrapper
    // on disk is called 1 plus the input's name.
    if (!decodelib::writeMimeWrapper(sourceHost, inner, wrapperHost, existing)) {
        forms::MsgBox("   " + folder + "1" + name + " could not be written: " + failureReason());
        forms::End();
        return;
    }
    forms::MsgBox("   You can now restart the program and choose the 1" + name + " file to decode instead of the " +
                  name + " file and it should decode for you.");
    forms::End();
}

// Cancelling here ends the whole program, not just the window.
void FolderLinkWindow::Command4_Click() { forms::End(); }

void showNamingDialog(const std::string& label) {
    FolderLinkWindow& f = *folderLinkWindow;
    // Caption, hint and frame are set before Show, so the window first appears with the right
    // face.
    f.Caption(kNamingFaceCaption);
    f.Label3.Caption(label);
    f.Frame1.Visible(true);
    f.Show();
}

} // namespace decoder
