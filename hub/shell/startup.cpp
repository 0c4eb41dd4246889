#include "hub/shell/startup.h"

#include "common/list_file.h"
#include "platform/system/current_dir.h"
#include "platform/system/windows_info.h"

namespace hub {

HomeDirs prepareHome() {
    const std::string startDir = sys::CurDir();
    const HomeDirs dirs = homeDirsFor(sys::GetWindowsDirectoryA());

    // Home becomes the current directory of its drive on the way, as it always has.
    sys::ChDrive(dirs.homeDir);
    sys::ChDir(dirs.homeDir);
    const std::string marker = dirs.homeDir + "\\" + kSetupMarker;
    common::touchFile(marker);
    common::readListItems(marker);

    sys::ChDrive(startDir);
    sys::ChDir(startDir);
    return dirs;
}

} // namespace hub
