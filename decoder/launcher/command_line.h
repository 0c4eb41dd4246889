#pragma once
// What the decoder program's command line asks for, worked out without touching a window: the
// variables and captions it sets and where start-up goes next. The line is plain text: nothing
// in it is run or expanded.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace decoder {

// Where start-up goes once the command line is handled.
enum class StartNext {
    Continue,       // the second layout and the rest of start-up
    EndAfterWizard, // "/ue": the create wizard was opened; start-up ends
    EndBare,        // "?" (or a line that came to nothing): start-up ends with "Options:" hidden
};

// The launcher's option captions.
inline constexpr const char* kSelectCaption = "Select/Open/View a file";
inline constexpr const char* kCreateCaption = "Create compressed or encoded file";
inline constexpr const char* kDecodePrefix = "Decode/open ";
inline constexpr const char* kScanPrefix = "Virus Scan ";
inline constexpr const char* kContentsCaption = "View contents of the file";

// Labels at or beyond this length show only the file's name while start-up runs.
inline constexpr std::size_t kLongPathLength = 56;

struct CommandLineOutcome {
    StartNext next = StartNext::Continue;

    // Variables, each set only when the line sets it.
    std::optional<std::string> currentDir;
    std::optional<std::string> currentName;
    std::optional<std::string> workDir;
    std::optional<int> archiveWindowMode;
    std::optional<int> viewOnlyStart;

    // The launcher's path label while start-up runs, and the option captions for a current file
    // (unset: the captions stay as start-up first set them).
    std::optional<std::string> label3;
    std::optional<std::string> apt1;
    std::optional<std::string> apt2;
    std::optional<std::string> apt3;
    bool showOption3 = false;

    bool hideOptionsLabel = false; // "Options:"
    bool openWizard = false;       // "/ue"
    bool openArchive = false;      // "/un"
    bool showContents = false;     // "/vi"
};

// The length of a file, nothing when it cannot be told (a missing or unreadable file).
using FileLengthProbe = std::function<std::optional<std::int64_t>(const std::string& path)>;

// `line` is the command line without the program's name; `suiteRoot` as start-up computed it.
// Call only for a line that is not empty.
CommandLineOutcome interpretCommandLine(const std::string& line, const std::string& suiteRoot,
                                        const FileLengthProbe& fileLength);

} // namespace decoder
