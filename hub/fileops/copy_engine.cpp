#include "hub/fileops/copy_engine.h"

#include "platform/runtime/err.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/format.h"
#include "platform/system/ascii_case.h"
#include "platform/system/drives.h"
#include "platform/system/end_at_once.h"
#include "platform/system/host_names.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <dirent.h>
#include <optional>
#include <unistd.h>

namespace hub {

namespace {

// The host path of the file being written under a name that was free before it, while it is.
std::string& fileUnderWay() {
    static std::string path;
    return path;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string sizeText(std::int64_t size) { return rt::format(double(size), "###,###,###,###"); }

std::string dateText(const FileFacts& facts) {
    return facts.modified ? rt::generalDate(*facts.modified) : "";
}

// A folder item's full path: its folder and its "\name" ("C:" and "\name" at a drive root).
std::string folderItemPath(const std::string& folder, const std::string& item) {
    return isDriveRoot(folder) ? folder.substr(0, 2) + item : folder + item;
}

bool isFolderItem(const std::string& item) { return !item.empty() && item[0] == '\\'; }

// Whether the host folder holds no entry at all (false when it cannot be read).
bool holdsNothing(const std::string& host) {
    DIR* dir = ::opendir(host.c_str());
    if (!dir) return false;
    bool nothing = true;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            nothing = false;
            break;
        }
    }
    ::closedir(dir);
    return nothing;
}

// The folders a job made that stayed empty although their sources hold something (all of it
// left out and named: a chain that runs past the path limit below them) go again, deepest first:
// nothing half-made stays at the destination. `made` pairs each made folder with its source.
void removeEmptyMadeFolders(const std::vector<std::pair<std::string, std::string>>& made) {
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        const std::string target = sys::toHostPath(it->first);
        if (holdsNothing(target) && !holdsNothing(sys::toHostPath(it->second))) (void)::rmdir(target.c_str());
    }
}

bool isFolder(const std::string& path) {
    const std::optional<int> attributes = rt::getAttr(path);
    return attributes && (*attributes & rt::AttrDirectory);
}

} // namespace

std::string withBackslash(const std::string& folder) { return isDriveRoot(folder) ? folder : folder + "\\"; }

ProgressTexts progressTexts(FileWork work, const std::string& sourcePath,
                            const std::string& destinationFolder, int copyDone, int copyTotal) {
    const bool move = work == FileWork::Move;
    ProgressTexts t;
    t.file = (move ? "Moving file:  " : "Copying file:  ") + sourcePath;
    t.folder = destinationFolder;
    t.done = std::to_string(copyDone) + "  of  " + std::to_string(copyTotal) + "  done thus far";
    t.remaining = std::to_string(copyTotal - copyDone) +
                  (move ? "  files remaining to move" : "  files remaining to copy");
    // A job whose files were not counted leaves the bar covered instead of failing the item.
    if (copyTotal > 0)
        t.barLeft = std::clamp(int(double(copyDone) / copyTotal * kProgressBarWidth), 0, kProgressBarWidth);
    return t;
}

std::string overwriteQuestion(const std::string& destinationPath, const FileFacts& destination,
                              const FileFacts& source) {
    // What is no file has no length to tell: the question says what it is instead.
    const std::string there =
        destination.notAFile.empty()
            ? "this file dated " + dateText(destination) + ", and is " + sizeText(destination.size) +
                  " bytes long"
            : "this " + destination.notAFile + " (it is not a file) dated " + dateText(destination);
    return destinationPath + " already exists.\r Would you like to overwrite " + there +
           "\r with the one dated " + dateText(source) + ", and is " + sizeText(source.size) + " bytes long?";
}

std::string errorQuestion(const std::string& item, const std::string& cause) {
    return "  Error copying or moving " + item + ". " + cause + ". Would you like to continue?";
}

std::string failureCause(FailedSide side) {
    const rt::ErrRecord& failure = rt::err();
    if (side == FailedSide::Source) {
        if (failure.number == rt::ErrFileNotFound || failure.number == rt::ErrPathNotFound)
            return "It is no longer where it was";
        if (failure.description == rt::kSourceChangedText) return "It changed while it was copied";
        if (failure.description == kPathTooLongText) return "Its path is longer than the system allows";
        return "It cannot be read";
    }
    if (failure.number == rt::ErrDiskFull) return "The drive is full";
    if (failure.description == kFolderInTheWay || failure.description == kFileInTheWay)
        return "Another entry of that name is in the way there";
    if (failure.description == kPathTooLongText) return "The path there is longer than the system allows";
    return kDriveMayBeUnwritable;
}

std::string leftOutText(FileWork work, const std::vector<LeftOutEntry>& leftOut) {
    constexpr std::size_t kNamed = 20;    // a longer list ends with how many more
    constexpr std::size_t kLongest = 160; // a longer path keeps its start and its end
    std::string text = work == FileWork::Move ? "   These entries were not moved and stay where they are:"
                                              : "   These entries were not copied:";
    for (std::size_t i = 0; i < leftOut.size() && i < kNamed; ++i) {
        std::string path = leftOut[i].path;
        if (path.size() > kLongest)
            path = path.substr(0, kLongest / 2 - 2) + "..." + path.substr(path.size() - kLongest / 2 + 1);
        text += "\r" + path + " (" + leftOut[i].reason + ")";
    }
    if (leftOut.size() > kNamed) text += "\r... and " + std::to_string(leftOut.size() - kNamed) + " more";
    return text;
}

std::string jobRefusal(const CopyJob& job, const std::string& destination, const std::string& sourceFolder) {
    const std::string into = sys::lowerAscii(withBackslash(destination));
    std::vector<std::pair<std::string, std::string>> items; // the item's folder and its full path
    if (job.mode == JobMode::Direct) {
        for (std::size_t i = 0; i < job.items.size(); ++i) {
            const std::string folder = i < job.itemFolders.size() ? job.itemFolders[i] : sourceFolder;
            items.emplace_back(folder,
                               isFolderItem(job.items[i]) ? folderItemPath(folder, job.items[i]) : "");
        }
    } else {
        for (std::size_t i = 0; i < job.names.size(); ++i) {
            std::string base = job.bases[i];
            while (base.size() > 3 && base.back() == '\\') base.pop_back();
            items.emplace_back(base, isFolderItem(job.names[i])
                                         ? (isDriveRoot(base) ? base.substr(0, 2) : base) + job.names[i]
                                         : "");
        }
    }
    for (const auto& [folder, full] : items) {
        if (sys::lowerAscii(withBackslash(folder)) == into)
            return "   " + destination +
                   " is the folder these files are in already: nothing was copied or "
                   "moved. Choose another folder to copy or move them to.";
        if (!full.empty() && into.rfind(sys::lowerAscii(full) + "\\", 0) == 0)
            return "   " + destination + " lies inside " + full +
                   ", and a folder cannot be copied or moved into itself: nothing was copied or moved.";
    }
    return {};
}

CopyEngine::CopyEngine(const CopyJob& job, FileWork work, std::string destination, std::string sourceFolder,
                       EngineWindow& window, FolderLister& lister)
    : job_(job), work_(work), destination_(std::move(destination)), sourceFolder_(std::move(sourceFolder)),
      window_(window), lister_(lister), copyTotal_(job.copyTotal) {
    tree_.capacity = job.tree.capacity;
    // The walker stands where the first paint left it: on the last folder item it walked, or
    // else on the source folder.
    walker_ = sourceFolder_;
    if (job_.mode == JobMode::Direct)
        for (std::size_t i = 0; i < job_.items.size() && i < job_.itemFolders.size(); ++i)
            if (isFolderItem(job_.items[i])) walker_ = folderItemPath(job_.itemFolders[i], job_.items[i]);
}

JobEnd CopyEngine::run() {
    copyDone_ = 0;
    // The copy needs the walks' names only; each file's status is read as it is opened.
    struct NamesOnly {
        FolderLister& lister;
        bool before = lister.withLengths;
        ~NamesOnly() { lister.withLengths = before; }
    } namesOnly{lister_};
    lister_.withLengths = false;
    const bool listMode = job_.mode == JobMode::List;
    const std::size_t count = listMode ? job_.names.size() : job_.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (window_.closed()) return JobEnd::Stopped;
        if ((listMode ? listItem(i) : directItem(i)) == Step::StopJob) return JobEnd::Stopped;
    }
    // The panel ends on the last file with every file counted, not on the count before it.
    if (!lastSource_.empty())
        window_.showDone(progressTexts(work_, lastSource_, lastFolder_, copyDone_, copyTotal_));
    return JobEnd::Finished;
}

void CopyEngine::removeEmptiedFolders() {
    const auto& folders = job_.mode == JobMode::List ? tree_.listRemoval : tree_.removal;
    for (const std::string& folder : folders) (void)rt::rmDir(folder); // one that still holds something stays
}

CopyEngine::Step CopyEngine::directItem(std::size_t index) {
    const std::string& item = job_.items[index];
    const std::string& folder = index < job_.itemFolders.size() ? job_.itemFolders[index] : sourceFolder_;
    // Copying onto where the walker stands would put every file onto itself.
    if (sameIgnoringCase(walker_, destination_)) return Step::StopJob;
    if (!isFolderItem(item)) {
        if (leftAsNoFile(joinPath(folder, item))) return Step::Next;
        return fileStep(withBackslash(folder), withBackslash(destination_), item, item);
    }
    const std::string full = folderItemPath(folder, item);
    // A link to a folder goes as itself, as a file does; what it leads to is never walked.
    if (lister_.isFolderLink(full))
        return fileStep(withBackslash(folder), withBackslash(destination_), item.substr(1), item);
    if (!lister_.list(full)) {
        // The folder is gone or cannot be read: the walker cannot be placed, the item is skipped.
        const int error = lister_.listError;
        if (error == ENOENT || error == ENOTDIR)
            (void)rt::fail(rt::ErrPathNotFound);
        else if (error == ENAMETOOLONG)
            rt::err().raise(rt::ErrBadFileNumber, kPathTooLongText);
        else
            rt::err().raise(rt::ErrPermissionDenied, kFolderUnreadableText);
        return failed(full, item, FailedSide::Source) == Step::StopJob ? Step::StopJob : Step::EndItem;
    }
    walker_ = full;
    return folderItem(full, {.sourceFolder = folder, .destination = destination_}, item);
}

CopyEngine::Step CopyEngine::listItem(std::size_t index) {
    const std::string& base = job_.bases[index];
    const std::string& name = job_.names[index];
    std::string cut = base;
    if (isDriveRoot(cut))
        cut.resize(2);
    else
        while (cut.size() > 3 && cut.back() == '\\') cut.pop_back();
    if (!isFolderItem(name)) {
        if (leftAsNoFile(cut + "\\" + name)) return Step::Next;
        return fileStep(cut + "\\", withBackslash(destination_), name, name);
    }
    const std::string full = cut + name;
    if (lister_.isFolderLink(full))
        return fileStep(cut + "\\", withBackslash(destination_), name.substr(1), name);
    if (!lister_.list(full)) {
        leftOut_.push_back({full, unreadFolderReason(lister_.listError)});
        return Step::EndItem;
    }
    return folderItem(full, {.destination = destination_, .listMode = true, .base = cut}, name);
}

CopyEngine::Step CopyEngine::folderItem(const std::string& folder, const WalkPlace& place,
                                        const std::string& item) {
    tree_.destinations.clear();
    tree_.sources.clear();
    tree_.contentsOf.clear();
    (void)collecttree(lister_, folder, place, tree_, window_.walkHooks());
    leftOut_.insert(leftOut_.end(), tree_.leftOut.begin(), tree_.leftOut.end());
    tree_.leftOut.clear();
    if (window_.closed()) return Step::StopJob;            // a full list goes on with what was recorded
    std::vector<std::string> blocked;                      // destination folders that could not be made
    std::vector<std::pair<std::string, std::string>> made; // folders this step made, with their sources
    struct Tidy {
        const std::vector<std::pair<std::string, std::string>>& made;
        ~Tidy() { removeEmptyMadeFolders(made); }
    } tidy{made};
    for (std::size_t j = 0; j < tree_.destinations.size(); ++j) {
        const std::string& target = tree_.destinations[j];
        const std::string& source = tree_.sources[j];
        // Below a folder that could not be made nothing can go: its failure was told once.
        if (std::any_of(blocked.begin(), blocked.end(), [&](const std::string& b) {
                return sys::lowerAscii(target).rfind(sys::lowerAscii(b) + "\\", 0) == 0;
            }))
            continue;
        // One that exists already takes the files in; a file in its place keeps them out.
        if (rt::mkDir(target)) {
            made.emplace_back(target, source);
        } else if (!isFolder(target)) {
            if (rt::getAttr(target))
                rt::err().raise(rt::ErrPathFileAccess, kFileInTheWay);
            else
                (void)failedSide(sys::toHostPath(source), sys::toHostPath(target));
            blocked.push_back(target);
            const Step step = failed(target, item, FailedSide::Destination);
            if (step == Step::StopJob) return step;
            if (step == Step::EndItem) return Step::Next;
            continue;
        }
        const auto found = tree_.contentsOf.find(source);
        if (found == tree_.contentsOf.end()) continue;
        std::vector<std::string> names;
        for (const ListedFile& file : found->second.files) names.push_back(file.name);
        for (const std::string& link : found->second.folderLinks) names.push_back(link);
        for (const std::string& name : names) {
            const Step step = fileStep(withBackslash(source), withBackslash(target), name, item);
            if (step == Step::StopJob) return step;
            if (step == Step::EndItem) return Step::Next;
        }
    }
    return Step::Next;
}

CopyEngine::Step CopyEngine::fileStep(const std::string& sourceFolder, const std::string& destinationFolder,
                                      const std::string& name, const std::string& item) {
    const std::string source = sourceFolder + name;
    folders_.set(sourceFolder, destinationFolder);
    const std::string sourceHost = folders_.source(name);
    const std::string destinationHost = folders_.destination(name);
    // A Cancel seen while the last file was written stops the job before this one.
    if (window_.closed()) return Step::StopJob;
    lastSource_ = source;
    lastFolder_ = destinationFolder;
    window_.showProgress(progressTexts(work_, source, destinationFolder, copyDone_, copyTotal_));
    window_.letCancelThrough();
    // Cancel clicked now: this file is still done, then the job stops.
    const bool stopAfter = window_.closed();
    const rt::BlockPulse pulse = [this] { window_.letCancelThrough(); };
    bool done = true;
    // A name the destination folder did not hold when it was read is free: the copy claims it
    // without replacing, so one that turned up meanwhile fails instead of being overwritten.
    const DestinationState state =
        folders_.holds(name) ? destinationState(sourceHost, destinationHost) : DestinationState::Missing;
    switch (state) {
    case DestinationState::SameFile: break; // already where it is to go
    case DestinationState::Folder:
        done = false;
        rt::err().raise(rt::ErrPathFileAccess, kFolderInTheWay);
        break;
    case DestinationState::Missing:
        fileUnderWay() = destinationHost;
        done = putFile(work_, sourceHost, destinationHost, false, pulse);
        fileUnderWay().clear();
        if (done) folders_.added(name);
        break;
    case DestinationState::Empty: done = putFile(work_, sourceHost, destinationHost, true, pulse); break;
    case DestinationState::Filled: {
        // The question names the file that is there, which may differ from this one in case.
        const std::string there =
            destinationFolder + sys::textOfHostEntry(destinationHost.substr(destinationHost.rfind('/') + 1));
        switch (window_.askOverwrite(overwriteQuestion(there, factsOf(there), factsOf(source)))) {
        case OverwriteAnswer::Yes: done = putFile(work_, sourceHost, destinationHost, true, pulse); break;
        case OverwriteAnswer::No: break;
        case OverwriteAnswer::Cancel: return Step::StopJob;
        }
        break;
    }
    }
    if (!done) {
        // The item the user chose when it is this file; a file found inside a chosen folder by
        // its own path, not by the folder's name.
        const bool itemIsThisFile = item == name || item == "\\" + name;
        // The message names the file the work failed on: the source, or what is (or is not)
        // at the destination.
        const std::string there =
            destinationFolder + sys::textOfHostEntry(destinationHost.substr(destinationHost.rfind('/') + 1));
        const bool atDestination = state == DestinationState::Folder ||
                                   failedSide(sourceHost, destinationHost) == FailedSide::Destination;
        const Step step = failed(atDestination ? there : source, itemIsThisFile ? item : source,
                                 atDestination ? FailedSide::Destination : FailedSide::Source);
        if (step != Step::Next) return step;
    }
    ++copyDone_;
    return stopAfter ? Step::StopJob : Step::Next;
}

CopyEngine::Step CopyEngine::failed(const std::string& concerned, const std::string& item, FailedSide side) {
    std::string text = rt::err().description;
    if (text.empty()) text = rt::errorText(rt::err().number);
    if (job_.mode == JobMode::List) {
        // The list mode asks nothing: the entry is named in the message at the job's end.
        leftOut_.push_back({concerned, text});
        return Step::EndItem;
    }
    return window_.goOnAfterFailure(text, concerned, item, failureCause(side)) ? Step::Next : Step::StopJob;
}

void removeFileUnderWay() {
    if (!fileUnderWay().empty()) (void)::unlink(fileUnderWay().c_str());
    fileUnderWay().clear();
    // A move to another file system copies under a hidden name of the run's own first.
    sys::removeStagedNamesNow();
}

bool CopyEngine::leftAsNoFile(const std::string& path) {
    std::string why = lister_.leftOutReason(path);
    if (why.empty()) return false;
    leftOut_.push_back({path, std::move(why)});
    return true;
}

} // namespace hub
