/*
 * Turns what the user chose into a CopyJob: the folder and name of each item, the walked folder
 * trees, one flat list of files, and the count and bytes to expect. The caption decides how items
 * are read, as names beside a source folder (direct mode) or as "folder?name" lines (list mode).
 * Either pass counts single files and folder links at once and hands real folders to the tree
 * walk; only after all walks are the recorded trees added to the list and totals. A window that
 * closes during a walk ends the preparation early.
 */
#include "hub/fileops/copy_job.h"

#include "common/path_parts.h"

#include "platform/runtime/format.h"
#include "platform/system/drives.h"

#include <cctype>

namespace hub {

JobMode modeOfCaption(const std::string& caption) {
    // A caption shorter than these 15 characters compares unequal and so means direct mode.
    return caption.compare(0, 15, "Copying, moving") == 0 ? JobMode::List : JobMode::Direct;
}

std::string filesTotalText(int copyTotal) { return std::to_string(copyTotal) + "  files total"; }

std::string bytesTotalText(std::int64_t byteTotal) {
    return rt::format(double(byteTotal), "###,###,###,###,###") + "  bytes total";
}

namespace {

// Refusing separators and colons keeps a list line's name a single step directly below its base.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

// "X:\" and what follows, with no "." or ".." step and no further drive.
bool isFullFolder(const std::string& base) {
    if (base.size() < 3 || !std::isalpha(static_cast<unsigned char>(base[0])) || base[1] != ':' ||
        base[2] != '\\')
        return false;
    // The search starts at index 2 to pass over the drive's own colon.
    if (base.find_first_of(":/", 2) != std::string::npos) return false;
    // Checks each step between backslashes; "C:\" alone has none and passes, "C:\a\..\b" fails at
    // its second step.
    std::size_t start = 3;
    while (start < base.size()) {
        std::size_t end = base.find('\\', start);
        if (end == std::string::npos) end = base.size();
        const std::string step = base.substr(start, end - start);
        if (step == "." || step == "..") return false;
        start = end + 1;
    }
    return true;
}

// A full path's folder and last component ("d:\data\letters" gives "d:\data" and "letters").
common::PathParts folderAndName(std::string full) {
    while (full.size() > 3 && full.back() == '\\') full.pop_back();
    return common::splitPath(full);
}

class Preparation {
public:
    // The hooks capture this object and the caller's hooks by reference, so the object must not be
    // copied or moved and the caller's hooks must outlive it.
    Preparation(const JobSetup& setup, FolderLister& lister, const WalkHooks& hooks, CopyJob& job)
        : setup_(setup), lister_(lister), job_(job) {
        hooks_.letMessagesThrough = [this, &hooks] {
            // Once the window has answered false it is not asked again, and every later call
            // reports the stop.
            if (!closed_ && !hooks.letMessagesThrough()) closed_ = true;
            return !closed_;
        };
        // One message for the whole preparation; later folder items are not walked.
        hooks_.listFull = [this, &hooks] {
            if (job_.listFull) return;
            job_.listFull = true;
            hooks.listFull();
        };
    }

    bool run() {
        // Starting from an empty job keeps lists and totals of an earlier preparation from adding
        // up with this one.
        job_ = CopyJob{};
        job_.mode = modeOfCaption(setup_.caption);
        job_.items = setup_.items;
        job_.tree.capacity = setup_.listCapacity;
        if (job_.mode == JobMode::Direct)
            direct();
        else
            listed();
        // On a stop the job is left partly filled, without the tree files, so a caller must not
        // use it after false.
        if (closed_) return false;
        treeFiles();
        // In direct mode the plain file items were counted but not put in files, so they are added
        // here by name; list mode has already put their full paths there.
        job_.shown = job_.files;
        if (job_.mode == JobMode::Direct)
            for (const std::string& item : job_.items)
                if (item.empty() || item[0] != '\\') job_.shown.push_back(item);
        return true;
    }

private:
    void countFile(const std::string& path) {
        // A pipe, socket or device is no file: the job leaves it out and does not count it.
        if (!lister_.leftOutReason(path).empty()) return;
        // A file whose length cannot be read adds no bytes but still counts as one to do.
        if (const std::optional<std::int64_t> length = lister_.fileLength(path)) job_.byteTotal += *length;
        ++job_.copyTotal;
    }

    void walk(const std::string& folder, const WalkPlace& place) {
        if (job_.listFull) return;
        (void)collecttree(lister_, folder, place, job_.tree, hooks_); // a stop is seen through the hooks
    }

    // Each item handled pushes exactly one entry to itemFolders before it is left, so both lists
    // share their index. Items given with a full path are rewritten in place to the bare name the
    // engine expects.
    void direct() {
        const std::string& source = setup_.sourceFolder;
        for (std::size_t i = 0; i < job_.items.size() && !closed_; ++i) {
            std::string& item = job_.items[i];
            std::string folder = source;
            if (item.empty() || item[0] != '\\') {
                std::string path;
                if (item.size() >= 3 && item[1] == ':' && item[2] == '\\') {
                    // A file handed over with its full path: it lies in its own folder.
                    const common::PathParts parts = folderAndName(item);
                    folder = parts.folder;
                    // The full path is saved first because the next line shortens the item itself.
                    path = item;
                    item = parts.name;
                } else {
                    // Without a source folder the absolute path serves the counting only; the
                    // folder recorded for the item stays empty.
                    path = folder.empty() ? sys::absolutePath(item) : joinPath(folder, item);
                }
                job_.itemFolders.push_back(folder);
                countFile(path);
                continue;
            }
            std::string full;
            if (item.size() >= 3 && item[2] == ':') {
                // "\d:\data\letters": walked where it is, with its own folder as the source.
                const common::PathParts parts = folderAndName(item.substr(1));
                job_.itemFolders.push_back(parts.folder);
                // The folder was pushed already, so skipping here keeps the lists in step.
                if (parts.name.empty() || parts.folder.empty()) continue; // a drive root: nothing
                full = joinPath(parts.folder, parts.name);
                folder = parts.folder;
                item = "\\" + parts.name;
            } else {
                job_.itemFolders.push_back(folder);
                // The item brings its own backslash: "C:\" and "\letters" give "C:\letters", not a
                // doubled separator.
                full = isDriveRoot(folder) ? folder.substr(0, 2) + item : folder + item;
            }
            if (lister_.isFolderLink(full)) {
                // A link the user chose goes (or is killed) as itself, never what it leads to.
                job_.files.push_back(full);
                ++job_.copyTotal;
                continue;
            }
            walk(full, {.sourceFolder = folder, .destination = setup_.destination});
        }
    }

    void listed() {
        for (std::size_t i = 0; i < job_.items.size() && !closed_; ++i) {
            ListLine line;
            if (!splitListLine(job_.items[i], line)) {
                ++job_.leftOutLines;
                continue;
            }
            job_.bases.push_back(line.base);
            job_.names.push_back(line.name);
            job_.lineOfName.push_back(int(i));
            std::string base = line.base;
            // Only this local copy is cut so that "\name" can be appended; the job keeps the base
            // as the line gave it.
            if (isDriveRoot(base))
                base.resize(2);
            else
                while (base.size() > 3 && base.back() == '\\') base.pop_back();
            // Reading the first character is valid because splitListLine refuses an empty name.
            if (line.name[0] != '\\') {
                const std::string full = base + "\\" + line.name;
                countFile(full);
                job_.files.push_back(full);
            } else if (lister_.isFolderLink(base + line.name)) {
                job_.files.push_back(base + line.name);
                ++job_.copyTotal;
            } else {
                walk(base + line.name, {.destination = setup_.destination, .listMode = true, .base = base});
            }
        }
    }

    // Every file of the folders the walks recorded, folder by folder in the source list's order.
    void treeFiles() {
        for (const std::string& folder : job_.tree.sources.items()) {
            const auto found = job_.tree.contentsOf.find(folder);
            if (found == job_.tree.contentsOf.end()) continue;
            for (const ListedFile& file : found->second.files) {
                job_.files.push_back(joinPath(folder, file.name));
                // The length comes from the walk's own listing, so the file is not looked up
                // again.
                job_.byteTotal += file.length;
                ++job_.copyTotal;
            }
            // Links to folders count as one entry each and add no bytes, as they go as themselves.
            for (const std::string& link : found->second.folderLinks) {
                job_.files.push_back(joinPath(folder, link));
                ++job_.copyTotal;
            }
        }
    }

    const JobSetup& setup_;
    FolderLister& lister_;
    CopyJob& job_;
    WalkHooks hooks_;
    bool closed_ = false;
};

} // namespace

bool splitListLine(const std::string& line, ListLine& out) {
    // The first "?" divides the line: "C:\data?\letters" gives the base "C:\data" and the name
    // "\letters", whose backslash marks a folder.
    const std::size_t mark = line.find('?');
    if (mark == std::string::npos) return false;
    ListLine split{line.substr(0, mark), line.substr(mark + 1)};
    if (!isFullFolder(split.base)) return false;
    const std::string plain =
        !split.name.empty() && split.name[0] == '\\' ? split.name.substr(1) : split.name;
    if (!isPlainName(plain)) return false;
    // Assigned only after both checks, so a refused line leaves out as it was.
    out = std::move(split);
    return true;
}

bool prepareJob(const JobSetup& setup, FolderLister& lister, const WalkHooks& hooks, CopyJob& job) {
    return Preparation(setup, lister, hooks, job).run();
}

} // namespace hub
