#pragma once
// Starting the suite's programs and outside programs from the hub. A start is the program's path
// and its arguments, kept apart down to the process start: it never goes through a shell, and
// nothing waits for the program. Programs that keep their settings in their starting folder (the
// decoder program, the game, the media player) are started with home as their working directory.
#include <functional>
#include <string>
#include <vector>

namespace hub {

// Program files in home, as the hub names them.
inline constexpr const char* kSmallDecoder = "zentreluue";
inline constexpr const char* kDecoderProgram = "quellion.exe";
inline constexpr const char* kGame = "hexaro";
inline constexpr const char* kMediaPlayer = "melvox.exe";
inline constexpr const char* kQuotedPrintableDecoder = "vorquote";

// A program (Windows path or bare name) and its arguments, each passed whole.
struct ProgramStart {
    std::string program;
    std::vector<std::string> arguments;
};

// Starts the program in the current directory. The task id, 0 when nothing started.
long startHere(const ProgramStart& start);

// Runs fn with the folder current (drive and directory), then puts back the current drive and
// the current directories of both drives as they were. fn does not run when the folder cannot
// be made current.
void inFolder(const std::string& folder, const std::function<void()>& fn);

// Starts the program with home current.
long startFromHome(const ProgramStart& start, const std::string& homeDir);

// The suite's programs as the hub starts them, each with its one argument.
ProgramStart smallDecoderStart(const std::string& homeDir, const std::string& switchText,
                               const std::string& path);
ProgramStart decoderProgramStart(const std::string& homeDir,
                                 const std::string& argument); // "" starts it bare
ProgramStart gameStart(const std::string& homeDir, const std::string& levelCode);
ProgramStart mediaPlayerStart(const std::string& homeDir, const std::string& argument);

} // namespace hub
