#pragma once
// The warnings shown before a decoded or extracted file is opened, and the questions that
// follow them: delete the file, delete the encoded file it came in, or quit without opening.
// The decoder's results panel runs them whole; the archive side calls the pieces with its own
// paths.
#include "common/virus_list.h"

#include <optional>
#include <string>

namespace common {

// What the warnings show, ask and do.
class WarningDialogs {
public:
    virtual ~WarningDialogs() = default;
    virtual void message(const std::string& text, const std::string& title = {}) = 0; // OK only
    virtual bool askYesNo(const std::string& text) = 0;                               // true for Yes
    // Deletes the file at the Windows path; the system's reason when it could not.
    virtual std::optional<std::string> removeFile(const std::string& path) = 0;
    virtual void endProgram() = 0;
};

// Why a file is risky to open, by its name or its contents.
enum class RiskClass { None, Zl, Exe, Pif, Scr, Vbs, Runnable };

// ".zl" and a third character ending the path (report.zlx), case ignored.
bool hasZlEnding(const std::string& path);
// Exe, Pif, Scr or Vbs by the path's last four characters, case ignored; None otherwise.
RiskClass riskyExtension(const std::string& path);

namespace warning_texts {
inline constexpr const char* kSizeMatch =
    "SEVERE VIRUS/WORM WARNING: This file is on a list of known virus or worm email attachments based on its "
    "file size. Though it is possible it may be a coincidence, you are advised to proceed with caution.";
inline constexpr const char* kNameMatch =
    "SEVERE VIRUS/WORM WARNING: This file is on a list of known virus or worm email attachments based on its "
    "file name. Though it is possible it may be a coincidence, you are advised to proceed with caution.";
inline constexpr const char* kCaution =
    "NEVER open files of this type if they come from someone you don't know, and if they come from someone "
    "you "
    "do know, check with him or her first before running it, their computer could be infected or their email "
    "address might be faked.";
inline constexpr const char* kZl =
    "WARNING: This file is an extremely high risk file for containing a virus. Emailed files with .ZL files "
    "at "
    "the end of their file names are usually have viruses and have no general other purpose to be mailed or "
    "sent this way.";
inline constexpr const char* kZlTitle = "Virus / Worm Warning";
inline constexpr const char* kExe =
    "WARNING: This file is a high risk file for containing a virus. .EXE files are programs. Though programs "
    "can be emailed to others in this way, they can also be used to spread viruses or worms to other "
    "computers.";
inline constexpr const char* kPif =
    "WARNING: This file is a high risk file for containing a virus. .PIF files are rare types of system "
    "programs. They are almost never emailed to others in this way other than to spread viruses or worms to "
    "other computers.";
inline constexpr const char* kScr =
    "WARNING: This file is a high risk file for containing a virus. .SCR files are screen saver programs. "
    "They "
    "are rarely emailed to others in this way other than to spread viruses or worms to other computers.";
inline constexpr const char* kVbs =
    "WARNING: This file is a high risk file for containing a virus. .VBS files are script files most often "
    "as "
    "attachments are viruses. They are rarely emailed to others in this way other than to spread viruses or "
    "worms to other computers.";
inline constexpr const char* kRunnable =
    "WARNING: This file is a high risk file for containing a virus. It is a program, a script or a desktop "
    "launcher that this computer can run. Though programs can be emailed to others in this way, they can "
    "also "
    "be used to spread viruses or worms to other computers.";
inline constexpr const char* kAskDeleteHead = "   Would you like this file, ";
inline constexpr const char* kAskDeleteShort = " deleted from your computer so it cannot be run or opened?";
inline constexpr const char* kAskDeleteLong =
    " deleted from your computer so it cannot be run or opened? You are "
    "extremely recommended to click Yes now to delete this file.";
inline constexpr const char* kDeleted =
    " was deleted before it was be opened. Your computer was safegaurded if the file did contain a virus or "
    "worm which could have infected your computer.";
inline constexpr const char* kNotDeleted = " could not be deleted: ";
inline constexpr const char* kAskSourceHead = "   Would you like the encoded file is program was in, ";
inline constexpr const char* kAskSourceTail =
    " also to be deleted from your computer so it cannot be run or opened?";
inline constexpr const char* kSourceDeleted = " has been deleted also.";
inline constexpr const char* kQuitNow = "Would you like to quit now without opening this file? It is "
                                        "strongly recommended you quit now if you have "
                                        "not checked with the sender first. Would you like to quit now?";
} // namespace warning_texts

// The first box of a warning: the list match or the risk class's own text (none for None).
const char* warningText(VirusMatch match);
const char* warningText(RiskClass risk);

enum class DeletionTail { Short, Long };
enum class Deletion { Declined, Deleted, Failed };

// "Would you like this file, <path> deleted ...?" On Yes the file is deleted and the outcome
// told: the "was deleted" text only after it went, else the path and the system's reason.
Deletion askToDelete(const std::string& path, DeletionTail tail, WarningDialogs& dialogs);

// The same question for the encoded file the decoded one came in; on Yes it is deleted and the
// outcome told. True when it went.
bool askToDeleteSource(const std::string& sourcePath, WarningDialogs& dialogs);

// "Would you like to quit now ...?" True for Yes.
bool askToQuitNow(WarningDialogs& dialogs);

enum class Flow { GoOn, Ended };

// A whole warning as the results panel runs it: the warning (for the list and extension kinds
// followed by the caution text), then the deletion questions. A Yes to deleting the file asks
// about `sourcePath` too and ends the program; a Yes to quitting ends it; otherwise the caller
// goes on.
Flow listMatchDialogue(VirusMatch match, const std::string& path, const std::string& sourcePath,
                       WarningDialogs& dialogs);
// The list-match warning for a file that came in no encoded file (an archive about to be opened):
// a Yes to deleting it ends the program without asking about a source.
Flow listMatchDialogue(VirusMatch match, const std::string& path, WarningDialogs& dialogs);
Flow riskDialogue(RiskClass risk, const std::string& path, const std::string& sourcePath,
                  WarningDialogs& dialogs);

} // namespace common
