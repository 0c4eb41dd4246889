/*
 * Builds start records for the hub's programs under home and launches them; startFromHome wraps
 * startHere in inFolder, so the current drive and folders change only while the process is being
 * started.
 */
#include "hub/shell/program_starts.h"

#include "platform/system/current_dir.h"
#include "platform/system/shell.h"

namespace hub {

long startHere(const ProgramStart& start) { return sys::startWithArguments(start.program, start.arguments); }

void inFolder(const std::string& folder, const std::function<void()>& fn) {
    const std::string before = sys::CurDir();
    // Each drive has its own current directory: going from C:\A to D:\home must also put back
    // where D: stood, so it is read before the move.
    const std::string folderDriveBefore = sys::CurDir(folder);
    if (sys::ChDrive(folder) && sys::ChDir(folder)) fn();
    sys::ChDir(folderDriveBefore);
    sys::ChDrive(before);
    sys::ChDir(before);
}

long startFromHome(const ProgramStart& start, const std::string& homeDir) {
    // Stays 0 when home cannot be made current, since the lambda does not run then.
    long task = 0;
    inFolder(homeDir, [&] { task = startHere(start); });
    return task;
}

// Switch and path form one argument: "*" and C:\A.UUE give *C:\A.UUE.
ProgramStart smallDecoderStart(const std::string& homeDir, const std::string& switchText,
                               const std::string& path) {
    return {homeDir + "\\" + kSmallDecoder, {switchText + path}};
}

ProgramStart decoderProgramStart(const std::string& homeDir, const std::string& argument) {
    ProgramStart start{homeDir + "\\" + kDecoderProgram, {}};
    if (!argument.empty()) start.arguments.push_back(argument);
    return start;
}

ProgramStart gameStart(const std::string& homeDir, const std::string& levelCode) {
    return {homeDir + "\\" + kGame, {levelCode}};
}

ProgramStart mediaPlayerStart(const std::string& homeDir, const std::string& argument) {
    return {homeDir + "\\" + kMediaPlayer, {argument}};
}

} // namespace hub
