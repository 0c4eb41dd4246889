#include "hub/shell/program_starts.h"

#include "platform/system/current_dir.h"
#include "platform/system/shell.h"

namespace hub {

long startHere(const std::string& commandLine) { return sys::Shell(commandLine, 1); }

long startFromHome(const std::string& commandLine, const std::string& homeDir) {
    const std::string before = sys::CurDir();
    const std::string homeDriveBefore = sys::CurDir(homeDir);
    long task = 0;
    if (sys::ChDrive(homeDir) && sys::ChDir(homeDir))
        task = sys::Shell(commandLine, 1);
    sys::ChDir(homeDriveBefore);
    sys::ChDrive(before);
    sys::ChDir(before);
    return task;
}

std::string smallDecoderLine(const std::string& homeDir, const std::string& switchText, const std::string& path) {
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
