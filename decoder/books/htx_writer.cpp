/*
 * Builds an HTX book from a finished job. HtxJobRun checks the name and page count, gathers
 * pictures, pages and the geometry file, has them zipped in a private staging folder beside the
 * book, and renames the result into place. The steps share three lists: the pictures' names in the
 * book, the paths to pack, and the extra files made on the way. The first failing step ends the
 * run, and the caller's session is updated only once the book is in place.
 */
#include "decoder/books/htx_writer.h"

#include "decoder/archives/changes.h"
#include "decoder/books/htx_pages.h"
#include "decoder/books/pics_writer.h"
#include "decoder/books/picture_names.h"

#include "platform/runtime/err.h"
#include "platform/runtime/files.h"
#include "platform/runtime/numbers.h"
#include "platform/system/atomic_file.h"
#include "platform/system/drives.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sys/stat.h>

namespace decoder::books {

namespace {

namespace fs = std::filesystem;

constexpr const char* kGeometryName = "index.r29";
constexpr int kReaderHeightAllowance = 600; // twips left free below the reader

// Compares device and inode, so two spellings of a path, or a link and its target, count as one
// file. If either file is missing the answer is false.
bool sameFile(const std::string& hostA, const std::string& hostB) {
    struct stat a {
    }, b{};
    return ::stat(hostA.c_str(), &a) == 0 && ::stat(hostB.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// A typed caption's lines, as its caption file would give them back.
std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A line end at the very end adds no empty line, while blank lines in between are kept: "a",
    // CR LF, CR LF, "b" gives "a", "" and "b".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The caption file's lines; a file that cannot be read gives no lines.
std::vector<std::string> captionLines(const std::string& path) {
    std::vector<std::string> lines;
    const int number = rt::freeFile();
    if (number == 0 || !rt::openFile(path, rt::OpenMode::Input, number)) return lines;
    std::string line;
    while (rt::lineInput(number, line)) lines.push_back(line);
    rt::closeFile(number);
    return lines;
}

// The picture position a page-order entry names; an empty or unusable entry counts as 0.
std::size_t pictureOfPage(const std::string& entry, std::size_t pictureCount) {
    const double value = entry.empty() ? 0 : rt::val(entry);
    // Written as a negation so that a NaN is caught too. The range is checked before the cast
    // because converting an out-of-range double is undefined.
    if (!(value >= 0) || value >= double(pictureCount)) return 0;
    return std::size_t(value);
}

// The staging folders of the books being written now.
std::set<std::string>& stagingFolders() {
    // Shared by StagingFolder, which adds and removes its own folder, and removeStagingFolders,
    // which clears whatever is still listed.
    static std::set<std::string> folders;
    return folders;
}

// A private folder beside the book, removed with everything in it when the job ends.
class StagingFolder {
public:
    ~StagingFolder() {
        // Empty when create() was not called or failed, so there is nothing to remove. The error
        // code overload keeps remove_all from reporting trouble by throwing out of a destructor.
        if (!host_.empty()) {
            std::error_code ignored;
            fs::remove_all(host_, ignored);
            stagingFolders().erase(host_);
        }
    }
    bool create(const std::string& bookFolderHost) {
        std::string pattern = bookFolderHost + "/.htx-XXXXXX";
        // mkdtemp replaces the six X characters in the string itself with a unique ending and
        // makes the folder for its owner only. On failure errno is left for the caller to report.
        if (!::mkdtemp(pattern.data())) return false;
        host_ = pattern;
        stagingFolders().insert(host_);
        return true;
    }
    const std::string& host() const { return host_; }
    std::string windowsPath(const std::string& name) const { return sys::toWindowsPath(host_ + "/" + name); }
    std::string hostPath(const std::string& name) const { return host_ + "/" + name; }

private:
    std::string host_;
};

// One object serves one run. It keeps references to the job, session, zip module and dialogs, so
// they must outlive it, and its staging folder disappears with it.
class HtxJobRun {
public:
    HtxJobRun(const HtxJob& job, Session& session, NewZip& zip, ArchiveDialogs& dialogs)
        : job_(job), session_(session), zip_(zip), dialogs_(dialogs) {}

    HtxWriteOutcome run() {
        outcome_.fileName = htxFileName(job_.typedName);
        outcome_.path = joinWindowsPath(job_.directory, outcome_.fileName);
        const std::string bookHost = sys::toHostPath(outcome_.path);
        // A path that cannot be turned into a host path is answered like a name already in use.
        if (bookHost.empty() || nameTaken(bookHost)) {
            dialogs_.message(nameTakenMessage(outcome_.fileName));
            return finish(HtxWriteResult::NameTaken);
        }
        // Matches the range of htxPageName, which has no name for page 10000.
        if (job_.picturePaths.size() > 9999) {
            dialogs_.message("An HTX book holds at most 9,999 pages. Please make two or more books of fewer "
                             "pictures each.");
            return finish(HtxWriteResult::Refused);
        }
        if (!staging_.create(fs::path(bookHost).parent_path().string())) return fail(errno, outcome_.path);

        std::vector<std::string> ownNames;
        for (const std::string& path : job_.picturePaths) ownNames.push_back(fileNameOfPath(path));
        names_ = distinctPictureNames(ownNames);
        // The order counts: pictures go first in the pack list, then pages, then the geometry
        // file. The first step that fails stops the ones after it.
        if (!stagePictures(ownNames) || !writePages() || !writeGeometry())
            return finish(HtxWriteResult::Failed);
        if (!pack(bookHost)) return finish(HtxWriteResult::Failed);
        // Has to happen while the staging folder still exists, since the pages are copied from
        // there. Files held back do not change the result, because the book is already written.
        if (job_.keepExtraFiles) copyExtraFilesOut();

        // Reached only on success, so a failed run leaves the caller's session as it was.
        session_.currentName = outcome_.fileName;
        session_.currentDir = job_.directory;
        session_.workDir = job_.directory;
        session_.zipPassword = job_.password;
        dialogs_.message("Done.");
        return finish(HtxWriteResult::Written);
    }

private:
    HtxWriteOutcome finish(HtxWriteResult result) {
        outcome_.result = result;
        return outcome_;
    }

    HtxWriteOutcome fail(int hostErrno, const std::string& windowsPath) {
        (void)rt::failFromErrno(hostErrno, rt::ErrPathNotFound);
        dialogs_.message(rt::err().description + ": " + windowsPath);
        return finish(HtxWriteResult::Failed);
    }

    // The same report as fail(), for steps that answer with a bool; run() then ends without a
    // second message.
    bool failed(int hostErrno, const std::string& windowsPath) {
        (void)fail(hostErrno, windowsPath);
        return false;
    }

    // A picture whose name in the book differs from its own (a repeated name) is packed from a
    // copy of that name; the others from where they lie.
    bool stagePictures(const std::vector<std::string>& ownNames) {
        for (std::size_t i = 0; i < job_.picturePaths.size(); ++i) {
            const std::string host = sys::toHostPath(job_.picturePaths[i]);
            struct stat st {};
            // Only a regular file is accepted; a folder is refused just like a missing picture.
            if (host.empty() || ::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
                return failed(host.empty() || errno == 0 ? ENOENT : errno, job_.picturePaths[i]);
            if (names_[i] == ownNames[i]) {
                packPaths_.push_back(job_.picturePaths[i]);
                continue;
            }
            std::error_code error;
            if (!fs::copy_file(host, staging_.hostPath(names_[i]), error))
                return failed(error.value(), job_.picturePaths[i]);
            packPaths_.push_back(staging_.windowsPath(names_[i]));
        }
        return true;
    }

    bool writePages() {
        const std::size_t n = job_.picturePaths.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::string pageName = htxPageName(int(i) + 1);
            // The page order maps pages to pictures: with entries "2" and "0", page 1 shows
            // picture 2 and page 2 shows picture 0. A page without an entry falls back to picture
            // 0.
            const std::size_t k = pictureOfPage(i < job_.pageOrder.size() ? job_.pageOrder[i] : "", n);
            // Titles and captions are looked up by picture, not by page, so they follow their
            // picture when the order changes.
            const std::string entry = k < job_.titleEntries.size() ? job_.titleEntries[k] : std::string();
            HtxPage page;
            // The first character says where the caption goes and the rest is the title, so
            // "1Sunset" puts the caption above a page titled "Sunset".
            page.captionAbove = !entry.empty() && entry[0] == '1';
            page.title = entry.empty() ? std::string() : entry.substr(1);
            page.pictureName = names_[k];
            // Captions held in the job come first; a caption file is read only for a picture the
            // list does not reach.
            page.captionLines = k < job_.captions.size()
                                    ? textLines(job_.captions[k])
                                    : captionLines(captionFilePath(job_.programDir, int(k)));
            if (!writeStaged(pageName, htxPageText(page, job_.style))) return false;
            extraNames_.push_back(pageName);
        }
        return true;
    }

    bool writeGeometry() {
        // The reader starts at the top left corner with the full screen width; a screen 11520
        // twips high gives a reader of 10920.
        const std::string text =
            readerGeometryText(job_.screenWidthTwips, job_.screenHeightTwips - kReaderHeightAllowance, 0, 0);
        if (!writeStaged(kGeometryName, text)) return false;
        extraNames_.push_back(kGeometryName);
        return true;
    }

    bool writeStaged(const std::string& name, const std::string& text) {
        // The message names the book's path, not that of the staged file.
        if (!sys::replaceFileContents(staging_.hostPath(name), text)) return failed(errno, outcome_.path);
        packPaths_.push_back(staging_.windowsPath(name));
        return true;
    }

    // The book is made in the private folder and renamed into place once the zip module made it.
    bool pack(const std::string& bookHost) {
        // Works on a copy, so the folder, name and password set for packing do not reach the
        // caller's session.
        Session packing = session_;
        packing.currentDir = sys::toWindowsPath(staging_.host());
        packing.currentName = outcome_.fileName;
        packing.zipPassword = job_.password;
        const std::vector<std::string> names{outcome_.fileName};
        // Entries never carry folders: the pages name their pictures bare.
        const zipio::ZipResult result = zipfromhtxwizard(zip_, packing, packPaths_, names, false, dialogs_);
        packing.zipPassword.clear();
        if (result != zipio::ZipResult::Ok) return false;
        // The staging folder lies in the book's own folder, so the finished file only needs a
        // rename and no half-made book appears under the final name.
        if (!sys::renameStagedOver(staging_.hostPath(outcome_.fileName), bookHost,
                                   sys::Replacing::NewDocument))
            return failed(errno, outcome_.path);
        return true;
    }

    // The pages, "index.r29" and the pictures beside the book, each only where no file of its
    // name is there yet.
    void copyExtraFilesOut() {
        const std::string folderHost = sys::toHostPath(job_.directory);
        auto copyOut = [&](const std::string& sourceHost, const std::string& name) {
            const std::string target = folderHost + "/" + name;
            // A picture that already lies in the book's folder is its own target, so it is neither
            // copied nor listed as kept back.
            if (sameFile(sourceHost, target)) return;
            struct stat st {};
            std::error_code error;
            // lstat looks at a link itself, so even a link that leads nowhere counts as a name in
            // use.
            if (::lstat(target.c_str(), &st) == 0 || !fs::copy_file(sourceHost, target, error))
                outcome_.keptBack.push_back(name);
        };
        for (std::size_t i = 0; i < job_.picturePaths.size(); ++i)
            copyOut(sys::toHostPath(job_.picturePaths[i]), names_[i]);
        for (const std::string& name : extraNames_) copyOut(staging_.hostPath(name), name);
        if (outcome_.keptBack.empty()) return;
        std::string list;
        for (const std::string& name : outcome_.keptBack) list += "\r\n" + name;
        dialogs_.message("These files were not copied beside the book because files of the same names are "
                         "already in " +
                         job_.directory + ":" + list);
    }

    const HtxJob& job_;
    Session& session_;
    NewZip& zip_;
    ArchiveDialogs& dialogs_;
    HtxWriteOutcome outcome_;
    StagingFolder staging_;
    std::vector<std::string> names_;      // each picture's name in the book
    std::vector<std::string> packPaths_;  // pictures, pages, "index.r29", in the book's order
    std::vector<std::string> extraNames_; // pages and "index.r29"
};

} // namespace

std::string captionFilePath(const std::string& programDir, int picture) {
    // Pictures count from zero and the files from one: picture 0 has its caption in "temp1.txt".
    return programDir + "\\temp" + std::to_string(picture + 1) + ".txt";
}

HtxWriteOutcome writeHtxBook(const HtxJob& job, Session& session, NewZip& zip, ArchiveDialogs& dialogs) {
    // The temporary run object is destroyed at the end of this statement, so the staging folder is
    // cleared away before the caller gets the outcome.
    return HtxJobRun(job, session, zip, dialogs).run();
}

void removeStagingFolders() {
    std::error_code ignored;
    // A StagingFolder still alive can be destroyed later without harm: removing a folder that is
    // gone and erasing an unlisted name both do nothing.
    for (const std::string& folder : stagingFolders()) fs::remove_all(folder, ignored);
    stagingFolders().clear();
}

} // namespace decoder::books
