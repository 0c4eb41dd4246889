#pragma once
// The copy/move engine of the copy/move window: every item of a prepared job copied or moved
// into the destination, file by file, with the progress texts, the pauses that let Cancel be
// clicked, the overwrite question and (direct mode) the error question. Plain logic: the window
// answers through EngineWindow, so the engine runs the same headless in tests.
#include "hub/fileops/copy_job.h"
#include "hub/fileops/engine_files.h"

#include <string>
#include <vector>

namespace hub {

enum class OverwriteAnswer { Yes, No, Cancel };

// The progress panel's texts for the file about to be done.
struct ProgressTexts {
    std::string file;      // Label4: "Copying file:  " or "Moving file:  " and the source path
    std::string folder;    // Label5: the destination folder, ending in a backslash
    std::string done;      // Label8: "3  of  10  done thus far"
    std::string remaining; // Label9: "7  files remaining to copy"
    int barLeft = 0;       // Picture3's left edge in twips
};

inline constexpr int kProgressBarWidth = 6230; // Picture2, in twips

ProgressTexts progressTexts(FileWork work, const std::string& sourcePath,
                            const std::string& destinationFolder, int copyDone, int copyTotal);
// The question before a file that is not empty is replaced; its lines break at single CRs.
std::string overwriteQuestion(const std::string& destinationPath, const FileFacts& destination,
                              const FileFacts& source);
// The question after a failure in direct mode; `cause` says what failed in one sentence
// (kDriveMayBeUnwritable when the destination refused the file for no reason known).
inline constexpr const char* kDriveMayBeUnwritable =
    "Drive may be write protected, not available, or not writable";
std::string errorQuestion(const std::string& item, const std::string& cause = kDriveMayBeUnwritable);
// The sentence of the error question for the failure in the Err record on that side.
std::string failureCause(FailedSide side);
// The message after a job that left entries where they are: each by its path and why.
std::string leftOutText(FileWork work, const std::vector<LeftOutEntry>& leftOut);

// Why a file or folder cannot go where another entry stands under its name.
inline constexpr const char* kFolderInTheWay = "A folder of this name is in the way";
inline constexpr const char* kFileInTheWay = "A file of this name is in the way";

// Why a prepared job must not start: the destination is the folder its items are in already, or
// lies inside one of its folder items. "" when it may.
std::string jobRefusal(const CopyJob& job, const std::string& destination, const std::string& sourceFolder);

// What the engine asks of its window.
class EngineWindow {
public:
    virtual ~EngineWindow() = default;
    // Shows the file about to be done.
    virtual void showProgress(const ProgressTexts& texts) = 0;
    // Shows, at once, what the job did once its last file is done: the count of every file
    // and the bar at its end.
    virtual void showDone(const ProgressTexts& texts) = 0;
    // Lets the window's messages through so that Cancel can be clicked: before each file and
    // between the blocks of a large one. The window keeps it cheap (it paces itself).
    virtual void letCancelThrough() = 0;
    // Whether the window has been closed: the job stops at its next step.
    virtual bool closed() = 0;
    virtual OverwriteAnswer askOverwrite(const std::string& question) = 0;
    // Shows why the work failed and the file it failed on (`concerned`: the source, or the
    // destination when that is where it failed), then the error question about `item` (a
    // chosen item, or a file inside a chosen folder by its path) with the failure's `cause`:
    // true goes on.
    virtual bool goOnAfterFailure(const std::string& systemText, const std::string& concerned,
                                  const std::string& item, const std::string& cause) = 0;
    // What a walk of a folder item asks of the window.
    virtual WalkHooks walkHooks() = 0;
};

enum class JobEnd { Finished, Stopped };

class CopyEngine {
public:
    // `job` as the first paint prepared it; `sourceFolder` is Label1 (direct mode).
    CopyEngine(const CopyJob& job, FileWork work, std::string destination, std::string sourceFolder,
               EngineWindow& window, FolderLister& lister);

    // Every item in order; Stopped when Cancel, the error question's No, the destination being
    // the walker's folder or a closed window ended the job early.
    JobEnd run();
    // After a finished Move: removes the walked source folders that are empty now, deepest
    // first; a folder that still holds something stays.
    void removeEmptiedFolders();

    int copyDone() const { return copyDone_; }
    // The entries the job met and left where they are (pipes, sockets, devices, folders that
    // cannot be read or whose paths are too long; in list mode every failure), in order.
    const std::vector<LeftOutEntry>& leftOut() const { return leftOut_; }
    int copyTotal() const { return copyTotal_; }

private:
    enum class Step { Next, EndItem, StopJob };
    Step directItem(std::size_t index);
    Step listItem(std::size_t index);
    // The tree of `folder` into the destination; `place` says how its folders are named there.
    Step folderItem(const std::string& folder, const WalkPlace& place, const std::string& item);
    // One file: progress, messages, decision, work. `item` names it in the error question.
    Step fileStep(const std::string& sourceFolder, const std::string& destinationFolder,
                  const std::string& name, const std::string& item);
    // A failure of the item on the file `concerned`: the direct mode asks whether to go on, the
    // list mode ends the item.
    Step failed(const std::string& concerned, const std::string& item, FailedSide side);
    // A file item that is no file (a pipe, socket or device): left where it is, and said so.
    bool leftAsNoFile(const std::string& path);

    const CopyJob& job_;
    FileWork work_;
    std::string destination_;
    std::string sourceFolder_;
    EngineWindow& window_;
    FolderLister& lister_;
    TreeLists tree_;
    FolderPair folders_;
    std::string walker_;                  // the folder the walker stands on (direct mode)
    std::string lastSource_, lastFolder_; // the file shown last, and its destination folder
    int copyDone_ = 0;
    int copyTotal_ = 0;
    std::vector<LeftOutEntry> leftOut_;
};

// Deletes the part of a file that a copy or move was writing under a name that was free before
// it, or under a hidden name beside it (a move to another file system), when the program must end
// before the file is done (asked to end by the session).
void removeFileUnderWay();

// A folder with a backslash at its end unless it is a drive root ("C:\").
std::string withBackslash(const std::string& folder);

} // namespace hub
