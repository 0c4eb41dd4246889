#pragma once
// Starting the suite's programs and outside programs from the hub. A command line is the
// program's path, a blank and one argument; it never goes through a shell, and nothing waits
// for the program. Programs that keep their settings in their starting folder (the decoder
// program, the game, the media player) are started with home as their working directory.
#include <functional>
#include <string>

namespace hub {

// Program files in home, as the hub names them.
inline constexpr const char* kSmallDecoder = "zentreluue";
inline constexpr const char* kDecoderProgram = "quellion.exe";
inline constexpr const char* kGame = "hexaro";
inline constexpr const char* kMediaPlayer = "melvox.exe";
inline constexpr const char* kQuotedPrintableDecoder = "vorquote";

// Starts the command line in the current directory. The task id, 0 when nothing started.
long startHere(const std::string& commandLine);

// Runs fn with the folder current (drive and directory), then puts back the current drive and
// the current directories of both drives as they were. fn does not run when the folder cannot
// be made current.
void inFolder(const std::string& folder, const std::function<void()>& fn);

// Starts the command line with home current.
long startFromHome(const std::string& commandLine, const std::string& homeDir);

// The command lines.
std::string smallDecoderLine(const std::string& homeDir, const std::string& switchText,
                             const std::string& path);
std::string decoderProgramLine(const std::string& homeDir, const std::string& argument); // "" starts it bare
std::string gameLine(const std::string& homeDir, const std::string& levelCode);
std::string mediaPlayerLine(const std::string& homeDir, const std::string& argument);

} // namespace hub
