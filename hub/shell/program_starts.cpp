#include "hub/shell/program_starts.h"

#include "platform/system/current_dir.h"
#include "platform/system/shell.h"

namespace hub {

long startHere(const std::string& commandLine) { return sys::Shell(commandLine, 1); }

void inFolder(const std::string& folder, const std::function<void()>& fn) {
    const std::string before = sys::CurDir();
    const std::string folderDriveBefore = sys::CurDir(folder);
    if (sys::ChDrive(folder) && sys::ChDir(folder)) fn();
    sys::ChDir(folderDriveBefore);
    sys::ChDrive(before);
    sys::ChDir(before);
}

long startFromHome(const std::string& commandLine, const std::string& homeDir) {
    long task = 0;
    inFolder(homeDir, [&] { task = sys::Shell(commandLine, 1); });
    return task;
}

std::string smallDecoderLine(const std::string& homeDir, const std::string& switchText,
                             const std::string& path) {
    return homeDir + "\\" + kSmallDecoder + " " + switchText + path;
}

std::string decoderProgramLine(const std::string& homeDir, const std::string& argument) {
    const std::string program = homeDir + "\\" + kDecoderProgram;
    return argument.empty() ? program : program + " " + argument;
}

std::string gameLine(const std::string& homeDir, const std::string& levelCode) {
    return homeDir + "\\" + kGame + " " + levelCode;
}

std::string mediaPlayerLine(const std::string& homeDir, const std::string& argument) {
    return homeDir + "\\" + kMediaPlayer + " " + argument;
}

} // namespace hub
