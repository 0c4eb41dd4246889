// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The launcher's construction, start-up, fixed size and unload.
#include "decoder/launcher/launcher_window.h"

#include "decoder/launcher/button_pictures.h"
#include "decoder/launcher/command_line.h"
#include "decoder/launcher/end_signal.h"
#include "decoder/launcher/menu_design.h"
#include "decoder/launcher/panel_surface.h"

#include "decoder/archives/listing.h"
#include "decoder/archives/new_zip.h"

#include "common/missing_file.h"
#include "common/path_parts.h"
#include "common/settings_not_saved.h"
#include "common/user_name.h"
#include "platform/runtime/files.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/random.h"
#include "platform/system/atomic_file.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/windows_info.h"
#include "platform/system/host_path_advice.h"

#include <cerrno>
#include <filesystem>

namespace decoder {

forms::FormRef<LauncherWindow> launcherWindow;

namespace {

// The dots stream away from the middle of the option panel.
constexpr common::StarFieldShape kDots{.centreX = 1800, .centreY = 1250, .divisor = 30, .width = 3600,
                                       .height = 2600, .limitX = 3610, .limitY = 2600, .respawnStuck = true};

std::optional<std::int64_t> fileLength(const std::string& path) {
    if (!rt::getAttr(path)) return std::nullopt;
    return rt::fileLen(path);
}

} // namespace

LauncherWindow::LauncherWindow()
    : forms::Form(launcherForm()), session(program().session), dots_(kDots, [] { return rt::rnd(); }),
      panelSurface_(std::make_unique<PanelSurface>(Picture1)) {
    D().fill(Label7, &Picture1, "Label7");
    D().fill(Label15, &Picture1, "Label15");
    // The subtitle and the path label stay in front of the title.
    Label8.ZOrder(0);
    Label3.ZOrder(0);
    D().fill(opt, &Picture1, "opt");
    D().fill(apt, &Picture1, "apt");
    // The picture buttons lie over the option labels' boxes: the sixth label's reaches under the
    // favourite-lists picture.
    Image1.ZOrder(0);
    Image2.ZOrder(0);
    Image1.Picture(favouriteListsPicture());
    Image2.Picture(pictureViewerPicture());
    buildMenus();
    wireEvents();
    wireWizard();
}

LauncherWindow::~LauncherWindow() = default;

void LauncherWindow::buildMenus() { menus_ = makeMenus(*this, launcherMenus()); }

forms::Menu& LauncherWindow::menu(const std::string& key) { return *menus_.at(key); }

void LauncherWindow::wireEvents() {
    on(Load, &LauncherWindow::Form_Load);
    on(Activate, &LauncherWindow::Form_Activate);
    on(Resize, &LauncherWindow::Form_Resize);
    on(Unload, &LauncherWindow::Form_Unload);
    on(KeyDown, &LauncherWindow::Form_KeyDown);
    on(opt, &forms::Control::Click, &LauncherWindow::opt_Click);
    on(apt, &forms::Control::Click, &LauncherWindow::apt_Click);
    on(opt, &forms::Control::MouseMove, &LauncherWindow::opt_MouseMove);
    on(apt, &forms::Control::MouseMove, &LauncherWindow::apt_MouseMove);
    MouseMove = [this](int, int, float, float) { fremy(); };
    Picture1.MouseMove = [this](int, int, float, float) { fremy(); };
    Label8.MouseMove = [this](int, int, float, float) { fremy(); };
    on(Image1.MouseDown, &LauncherWindow::Image1_MouseDown);
    on(Image1.MouseUp, &LauncherWindow::Image1_MouseUp);
    on(Image2.MouseDown, &LauncherWindow::Image2_MouseDown);
    on(Image2.MouseUp, &LauncherWindow::Image2_MouseUp);
    on(Timer2.Tick, &LauncherWindow::Timer2_Timer);
    on(List3.DblClick, &LauncherWindow::List3_DblClick);
    on(Command5.Click, &LauncherWindow::command5_Click);
    on(Command7.Click, &LauncherWindow::Command7_Click);
    on(Command8.Click, &LauncherWindow::command8_Click);
    on(Command6.Click, &LauncherWindow::Command6_Click);
    on(Command4.Click, &LauncherWindow::Command4_Click);
    // A new caption or a shown option changes what covers the panel.
    for (int i = 1; i <= 6; ++i) apt[i].Change = [this] { panelSurface_->renew(); };
    Label3.Change = [this] { panelSurface_->renew(); };

    on(menu("ope").Click, &LauncherWindow::ope_Click);
    on(menu("mpics").Click, &LauncherWindow::mpics_Click);
    on(menu("ofpl").Click, &LauncherWindow::ofpl_Click);
    on(menu("crzip").Click, &LauncherWindow::crzip_Click);
    on(menu("exi").Click, &LauncherWindow::exi_Click);
    on(menu("intro").Click, &LauncherWindow::intro_Click);
    on(menu("huse").Click, &LauncherWindow::huse_Click);
    on(menu("xpth").Click, &LauncherWindow::xpth_Click);
    on(menu("rdhlp").Click, &LauncherWindow::rdhlp_Click);
    on(menu("abzip").Click, &LauncherWindow::abzip_Click);
    on(menu("mkzipdef").Click, &LauncherWindow::mkzipdef_Click);
    on(menu("reged").Click, &LauncherWindow::reged_Click);
    on(menu("dqs").Click, &LauncherWindow::dqs_Click);
    on(menu("ftx").Click, &LauncherWindow::ftx_Click);
    const auto wireArray = [this](const char* name, int count, void (LauncherWindow::*handler)(int)) {
        for (int i = 1; i <= count; ++i)
            menu(std::string(name) + "(" + std::to_string(i) + ")").Click = [this, handler, i] { (this->*handler)(i); };
    };
    wireArray("flatbub", 4, &LauncherWindow::flatbub_Click);
    wireArray("wl", 6, &LauncherWindow::wl_Click);
    wireArray("fourd", 2, &LauncherWindow::fourd_Click);
    wireArray("cbg", 5, &LauncherWindow::cbg_Click);
}

void LauncherWindow::centre() {
    Move((forms::Screen::Width() - Width()) / 2, (forms::Screen::Height() - Height()) / 2);
}

void LauncherWindow::firstLayout() {
    Width(kLayoutWidth);
    Picture1.Move(240, 240);
    Picture4.Move(240, 240, Picture1.Width(), Picture1.Height());
    Frame1.Move(90, 0);
}

void LauncherWindow::setEditionCaptions() {
    Label15[0].Visible(true);
    Label15[1].Visible(true);
    // The design's title words go: the title pair stands in their place, and their tops would
    // show above it.
    for (int i = Label7.LBound(); i <= Label7.UBound(); ++i)
        if (Label7.exists(i)) Label7[i].Visible(false);
    apt[1].Caption(kSelectCaption);
    apt[2].Caption(kCreateCaption);
    apt[3].Visible(false);
    opt[3].Visible(false);
    Label3.Caption("");
    Caption("Quellion Pro 2006");
    menu("ope").Caption("Open an encoded or compressed file");
    menu("crzip").Caption("Create a new encoded or compressed file, book, or picture book");
    menu("abzip").Caption("About Quellion Pro 2006...");
    menu("rdhlp").Caption("Help for Quellion Pro 2006");
}

void LauncherWindow::Form_Load() {
    Session& s = session;
    s.programDir = sys::CurDir();
    s.suiteRoot = common::parentFolder(s.programDir);
    sys::ChDrive(s.programDir.substr(0, 2));
    sys::ChDir(s.programDir);

    firstLayout();
    Height(kFirstLayoutHeight);
    centre();
    Frame2.Move(120, 120);
    Picture2.Move(360, 360);

    s.editionValue = 1;
    s.windowsDir = sys::GetWindowsDirectoryA();
    s.favouritesListPath = s.programDir + "\\default.fpl";
    s.userName = common::username();
    calls().xpmenucheck();
    setEditionCaptions();

    if (!program().commandLine.empty() && handleCommandLine() != StartNext::Continue) return;

    secondLayout();
    rt::closeAllFiles();
    calls().xpmenucheck();
    checkFirstRun();
    sys::ChDrive(s.programDir.substr(0, 1));
    sys::ChDir(s.programDir);
    s.suiteRoot = common::parentFolder(s.programDir);
    Text1.Text(s.programDir + "\\temp");
}

StartNext LauncherWindow::handleCommandLine() {
    Session& s = session;
    const CommandLineOutcome out = interpretCommandLine(program().commandLine, s.suiteRoot, fileLength);
    if (out.archiveWindowMode) s.archiveWindowMode = out.archiveWindowMode;
    if (out.viewOnlyStart) s.viewOnlyStart = out.viewOnlyStart;
    if (out.openWizard) {
        opt_Click(2);
        s.currentDir = sys::CurDir();
        s.workDir = *out.workDir;
        Text1.Text(s.workDir);
        return out.next;
    }
    if (out.hideOptionsLabel) Label1.Visible(false);
    if (out.next != StartNext::Continue) return out.next;

    s.currentDir = *out.currentDir;
    s.currentName = *out.currentName;
    // A file to offer that is not there is said so at once, as an archive to open would be; the
    // launcher then starts as it does without one.
    const std::string path = s.currentDir.empty() ? s.currentName : archivePathOf(s);
    // A path given the host's way is read on no drive: the user is told how to give it.
    if (const std::string advice = sys::hostPathAdvice(path); !advice.empty()) {
        forms::MsgBox(advice);
        s.currentDir.clear();
        s.currentName.clear();
        return StartNext::Continue;
    }
    const std::string host = sys::toHostPath(path);
    std::error_code ec;
    if (!out.openArchive && !out.showContents && std::filesystem::is_directory(host, ec)) {
        forms::MsgBox(path + " is a folder: name a file in it to decode or open.");
        s.currentDir.clear();
        s.currentName.clear();
        return StartNext::Continue;
    }
    if (!out.openArchive && !out.showContents && common::isMissing(host)) {
        forms::MsgBox(cannotBeFoundText(path));
        s.currentDir.clear();
        s.currentName.clear();
        return StartNext::Continue;
    }
    Label3.Caption(*out.label3);
    if (out.apt1) {
        apt[1].Caption(*out.apt1);
        apt[2].Caption(*out.apt2);
        apt[3].Caption(*out.apt3);
        apt[3].Visible(out.showOption3);
        opt[3].Visible(out.showOption3);
    }
    s.workDir = *out.workDir;
    if (out.openArchive) calls().openarchive();
    if (out.showContents) contentsWhenShown_ = true;
    return out.next;
}

void LauncherWindow::Form_Activate() {
    if (!contentsWhenShown_) return;
    contentsWhenShown_ = false;
    calls().contentsWindow();
}

void LauncherWindow::secondLayout() {
    firstLayout();
    Height(kSecondLayoutHeight);
    centre();
    Label3.Caption("");
}

// The first-run marker is made once, empty, and never written further; without "ok" in it the
// first-run routine runs, which has nothing to do on this system.
void LauncherWindow::checkFirstRun() {
    const std::string marker = session.programDir + "\\configql.dat";
    const int n = rt::freeFile();
    if (rt::openFile(marker, rt::OpenMode::Append, n)) (void)rt::closeFile(n);
    std::string item;
    if (rt::openFile(marker, rt::OpenMode::Input, n)) {
        if (!rt::inputItem(n, item)) item.clear();
        (void)rt::closeFile(n);
    }
    if (item != "ok") domakeicons();
}

void LauncherWindow::Form_Resize() {
    if (WindowState() != forms::vbNormal) return;
    Width(kLauncherWidth);
    Height(kLauncherHeight);
}

void LauncherWindow::xpth_Click() {
    forms::Menu& item = menu("xpth");
    item.Checked(!item.Checked());
    Form_Resize();
}

// Open files are closed (and so flushed) before the settings file is replaced and the program
// ends. A file that refuses the save is named, so that the menu's choice is not lost unsaid.
void LauncherWindow::Form_Unload(int& Cancel) {
    rt::closeAllFiles();
    const std::string path = session.programDir + "\\xpswitch.ini";
    const std::string host = sys::toHostPath(path);
    errno = 0;
    if (!host.empty() && !sys::replaceFileContents(host, menu("xpth").Checked() ? "a$\r\n" : "")) {
        const int error = errno;
        if (!endingForSignal()) forms::MsgBox(common::settingsNotSavedText(path, error), forms::vbOKOnly);
    }
    forms::End();
}

} // namespace decoder
