// The launcher's two ways into the association editor: this program as the ZIP files' program,
// and the editor empty after a word on what it does.
#include "decoder/launcher/launcher_window.h"

#include "common/regd.h"
#include "platform/runtime/filesystem.h"

namespace decoder {

namespace {

// This program's start name in home, which the suite's opener finds.
constexpr const char* kStartName = "quellion.exe";
constexpr const char* kZipIcon = "2zip.ico";

constexpr const char* kEditorIntroduction = "    This program comes with a little editor to set up programs "
                                            "as the default programs for certain types of "
                                            "files. This program sets itself up when installing it as the "
                                            "default program for .zip, .htx, .mim, .mme, .uue, "
                                            ".xxe, .hqz, .yenc, and .ync files. If you would like to add "
                                            "different types or have other programs become the "
                                            "defaults for one of these types, you can do so using this "
                                            "editor feature. You can also change the icon shown for "
                                            "those types of files in an Explorer/My Computer window, or "
                                            "change other programs to become defaults for other "
                                            "types of files with it as well, such as using it to set "
                                            "Wordpad.exe instead of Notepad.exe for being the default "
                                            "program to use for .txt files, and so on.";

} // namespace

// An editor already open keeps its place; only its boxes are filled.
void LauncherWindow::mkzipdef_Click() {
    common::Regd& editor = *common::regd;
    editor.Text1.Text(session.programDir + "\\" + kStartName);
    editor.Label4.Caption(kStartName);
    const std::string icon = session.programDir + "\\" + kZipIcon;
    if (rt::getAttr(icon) && rt::fileLen(icon) > 0) editor.Text2.Text(icon);
    editor.Text3.Text("ZIP");
    editor.Show(forms::vbModeless, this);
}

void LauncherWindow::reged_Click() {
    forms::MsgBox(kEditorIntroduction);
    common::regd->Show(forms::vbModeless, this);
}

} // namespace decoder
