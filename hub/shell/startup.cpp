/*
 * Prepares home for the start and words the message for a missing drive C:. prepareHome must note
 * the current directory before it visits home, because the way back at its end depends on it.
 */
#include "hub/shell/startup.h"

#include "common/list_file.h"
#include "platform/system/current_dir.h"
#include "platform/system/suite_drive.h"
#include "platform/system/windows_info.h"

namespace hub {

HomeDirs prepareHome() {
    const std::string startDir = sys::CurDir();
    const HomeDirs dirs = homeDirsFor(sys::GetWindowsDirectoryA());

    // Home becomes the current directory of its drive on the way, as it always has.
    sys::ChDrive(dirs.homeDir);
    sys::ChDir(dirs.homeDir);
    const std::string marker = dirs.homeDir + "\\" + kSetupMarker;
    // Touched before it is read, so that a first start also finds a marker to read.
    common::touchFile(marker);
    common::readListItems(marker);

    sys::ChDrive(startDir);
    sys::ChDir(startDir);
    return dirs;
}

std::string suiteDriveWarning() {
    const std::string problem = sys::suiteDriveProblem();
    if (problem.empty()) return {};
    return "   The suite's drive C: could not be made under your home folder, at\n\n" + problem +
           "\n\nIts home, programs and settings are missing until that folder can be made; the hub shows "
           "the folder it was started in. (TORVANE_DRIVE_C can name another folder for drive C:.)";
}

} // namespace hub
