/*
 * Turns a list of picture paths, a typed name and a folder into one PICS file. A PicsJobRun
 * carries the job from start to end: it settles the names, measures every picture, and only then
 * opens the output. The variant decides the layout: Abc puts a record and a thumbnail per picture
 * right after the header and the pictures behind them, while Xyz puts the pictures first and the
 * records last, in reverse order. The lengths measured at the start go into the records, so the
 * copying step compares its byte counts with them.
 */
#include "decoder/books/pics_writer.h"

#include "decoder/books/picture_names.h"
#include "decoder/books/thumbnails.h"

#include "platform/runtime/err.h"
#include "platform/system/atomic_file.h"
#include "platform/system/drives.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace decoder::books {

namespace {

constexpr const char* kThumbnailNotice =
    "   This program is now going to load all the pictures on your list to make thumbnails of them. This can "
    "happen very fast and may seem confusing seeing all of them flash by, you may wonder what the heck is "
    "going on. It will load all the pictures on the list one at a time and take snapshots of them resized "
    "down to thumbnail size. They must be loaded and visible while this happens but may flash by quickly as "
    "they are cycled through. This is normal. On XP the colors are not as good as with other versions, but "
    "are passable. You don't need to make thumbnails for the program to show thumbnails when you open the "
    "PICS file, so if you don't like the way the colors come out, try it without checking the make separate "
    "thumbnails box. This other method works fine on XP and thumbs made with older versions of Win. with "
    "this "
    "program work fine under XP too. With KRVX/Zentrel and Zentrel Drive, a different method is used to make "
    "the thumbs which works on any Win. version, XP included.";

// The errno value goes through the runtime's error object and the text is read back from there, so
// rt::err() is left changed. Callers must pass errno before any call that could overwrite it.
std::string systemText(int hostErrno) {
    (void)rt::failFromErrno(hostErrno, rt::ErrFileNotFound);
    return rt::err().description;
}

// The default also serves a thumbnail of the wrong length whose error field names none of the
// three causes, so writeThumbnails has a text even then.
std::string pictureErrorText(forms::PictureError error) {
    switch (error) {
    case forms::PictureError::FileNotFound: return rt::errorText(rt::ErrFileNotFound);
    case forms::PictureError::TooLarge: return "Out of memory";
    case forms::PictureError::WriteFailed: return rt::errorText(rt::ErrPathFileAccess);
    default: return "Invalid picture";
    }
}

std::string failureMessage(const std::string& text, const std::string& windowsPath) {
    return text + ": " + windowsPath;
}

// Appends the whole host file `source` in large blocks, calling `progress(done, total)` after
// each (once with 0, 0 for an empty file). The number of bytes copied, -1 with errno set
// (ENOENT when the source is missing).
template <class Progress>
std::int64_t appendPicture(sys::StagedFile& file, const std::string& source, Progress&& progress) {
    // 1 << 20 is 1,048,576 bytes, the most that one copyFrom call is asked for. A picture of
    // 2,500,000 bytes therefore takes at least three calls and three progress reports.
    constexpr std::int64_t kBlock = std::int64_t(1) << 20;
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return -1;
    struct stat st {};
    if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        // Opening a directory for reading can succeed, so EISDIR is set by hand. After a failed
        // fstat the zeroed st is no directory and errno holds the cause, which is kept across
        // close.
        const int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(in);
        errno = e;
        return -1;
    }
    const std::int64_t total = st.st_size;
    std::int64_t done = 0;
    // The end is a copyFrom result of 0, not done reaching total. A file that grows during the
    // copy is read past its first length, and the larger count lets copyPictures notice the
    // change.
    for (;;) {
        const std::int64_t n = file.copyFrom(in, done, kBlock);
        if (n < 0) {
            const int e = errno;
            ::close(in);
            errno = e;
            return -1;
        }
        if (n == 0) break;
        done += n;
        progress(done, total);
    }
    ::close(in);
    if (total == 0) progress(0, 0);
    return done;
}

// Good for one run, since sizes_ is only appended to. The job and the face are held by reference
// and must outlive the object.
class PicsJobRun {
public:
    PicsJobRun(const PicsJob& job, ProgressFace& face) : job_(job), face_(face) {}

    PicsWriteOutcome run() {
        outcome_.fileName = picsFileName(job_.typedName);
        outcome_.path = joinWindowsPath(job_.directory, outcome_.fileName);
        const std::string host = sys::toHostPath(outcome_.path);
        // nameTaken answers false for an empty path, so that case is tested separately and ends
        // the same way as a taken name.
        if (host.empty() || nameTaken(host)) {
            face_.message(nameTakenMessage(outcome_.fileName));
            return finish(PicsWriteResult::NameTaken);
        }
        // Each picture needs a name at its own index. With 3 paths and 2 names the third name
        // comes from its path; with 3 paths and 5 names the last two are dropped, before
        // distinctPictureNames could take them into account.
        std::vector<std::string> names = job_.pictureNames;
        for (std::size_t i = names.size(); i < job_.picturePaths.size(); ++i)
            names.push_back(fileNameOfPath(job_.picturePaths[i]));
        names.resize(job_.picturePaths.size());
        names_ = distinctPictureNames(names);
        if (!checkSizes()) return finish(PicsWriteResult::Refused);

        if (!file_.open(host, sys::Replacing::NewDocument)) return fail(systemText(errno), outcome_.path);
        if (!file_.write(picsHeader(job_.variant))) return fail(systemText(errno), outcome_.path);
        // writeThumbnails and copyPictures show their own message, so their failures go to
        // finish(); fail() would show a second one.
        if (job_.variant == PicsVariant::Abc && !writeThumbnails()) return finish(PicsWriteResult::Failed);
        face_.showProgress();
        progressShown_ = true;
        if (!copyPictures()) return finish(PicsWriteResult::Failed);
        if (job_.variant == PicsVariant::Xyz)
            for (std::size_t i = sizes_.size(); i-- > 0;)
                if (!file_.write(padPicsRecord(picsRecordText(names_[i], sizes_[i]))))
                    return fail(systemText(errno), outcome_.path);
        if (!file_.commit(sys::Flush::Always)) return fail(systemText(errno), outcome_.path);
        face_.closeProgress();
        progressShown_ = false;
        face_.message("Done.");
        return finish(PicsWriteResult::Written);
    }

private:
    // Every return from run() passes here, also after a commit or after fail() has dropped the
    // file, so drop() has to accept both.
    PicsWriteOutcome finish(PicsWriteResult result) {
        if (progressShown_) face_.closeProgress();
        progressShown_ = false;
        file_.drop();
        outcome_.result = result;
        return outcome_;
    }

    // The partial file and the progress display are gone before the message waits for the user.
    // Clearing progressShown_ keeps finish() from closing the display again.
    PicsWriteOutcome fail(const std::string& text, const std::string& windowsPath) {
        file_.drop();
        if (progressShown_) face_.closeProgress();
        progressShown_ = false;
        face_.message(failureMessage(text, windowsPath));
        return finish(PicsWriteResult::Failed);
    }

    // Every picture's length, and the refusals that are known before anything is written.
    bool checkSizes() {
        if (job_.picturePaths.size() > std::size_t(kPicsMaxPictures)) {
            face_.message("A PICS file holds at most 9,999 pictures. Please make two or more files of fewer "
                          "pictures each.");
            return false;
        }
        for (std::size_t i = 0; i < job_.picturePaths.size(); ++i) {
            const std::string& path = job_.picturePaths[i];
            struct stat st {};
            const std::string host = sys::toHostPath(path);
            if (host.empty() || ::stat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
                // A failed stat leaves st zeroed, so the directory test is false and errno is
                // used. A missing picture ends the job as Refused, just like a name that does not
                // fit.
                const int e = host.empty() ? ENOENT : S_ISDIR(st.st_mode) ? EISDIR : errno;
                face_.message(failureMessage(systemText(e), path));
                return false;
            }
            sizes_.push_back(st.st_size);
            // This must be the same name that is later given to picsRecordText: the thumbnail's
            // entry name for Abc, the picture's own for Xyz.
            const std::string stored =
                job_.variant == PicsVariant::Abc ? thumbnailEntryName(names_[i]) : names_[i];
            if (!picsRecordFits(stored, st.st_size)) {
                face_.message("The name of this picture is too long to be kept in a PICS file: " + names_[i] +
                              ". Please give it a shorter name and try again.");
                return false;
            }
        }
        return true;
    }

    bool writeThumbnails() {
        face_.message(kThumbnailNotice);
        const int n = int(job_.picturePaths.size());
        const std::string tempFolder = job_.programDir + "\\temp";
        const std::vector<Thumbnail> thumbs =
            makeThumbnails(job_.picturePaths, forms::resolveColour(forms::vbWindowBackground), [&](int i) {
                face_.caption(thumbviewCaption(i + 1, n));
                return true;
            });
        face_.caption("");
        for (std::size_t i = 0; i < thumbs.size(); ++i) {
            // Each bitmap must have this one fixed length, because the record written before it is
            // given the picture's length, not the thumbnail's.
            if (thumbs[i].bitmap.size() != kPicsThumbnailSize) {
                face_.message(failureMessage(pictureErrorText(thumbs[i].error), job_.picturePaths[i]));
                return false;
            }
            // The thumbnail files stay in the temporary folder, as the viewer finds them there.
            const std::string entry = thumbnailEntryName(names_[i]);
            const std::string thumbPath = tempFolder + "\\" + entry;
            if (!sys::replaceFileContents(sys::toHostPath(thumbPath), thumbs[i].bitmap)) {
                face_.message(failureMessage(systemText(errno), thumbPath));
                return false;
            }
            if (!file_.write(padPicsRecord(picsRecordText(entry, sizes_[i]))) ||
                !file_.write(thumbs[i].bitmap)) {
                face_.message(failureMessage(systemText(errno), outcome_.path));
                return false;
            }
        }
        // Fewer thumbnails than pictures would leave some pictures without a record, so that
        // counts as a failure.
        return thumbs.size() == std::size_t(n);
    }

    bool copyPictures() {
        const std::size_t n = job_.picturePaths.size();
        // With 5 pictures the whole-job bar stands at 0, 0.25, 0.5, 0.75 and 1.0 as each one
        // starts, so it is already full while the last is copied.
        for (std::size_t i = 0; i < n; ++i) {
            // With one picture the whole job is that picture: the bar stands full.
            face_.wholeJob(n == 1 ? 1.0 : double(i) / double(n - 1));
            const std::string& path = job_.picturePaths[i];
            const std::int64_t copied =
                appendPicture(file_, sys::toHostPath(path), [&](std::int64_t done, std::int64_t total) {
                    // An empty picture reports 0 of 0 and is shown as finished instead of dividing
                    // by zero.
                    face_.currentPart(total == 0 ? 1.0 : double(done) / double(total));
                });
            if (copied < 0) {
                // Saved first, because closing the progress display may change errno.
                const int e = errno;
                face_.closeProgress();
                progressShown_ = false;
                face_.message(failureMessage(systemText(e), path));
                return false;
            }
            // A picture that changed length since it was listed would not match its record.
            if (copied != sizes_[i]) {
                face_.closeProgress();
                progressShown_ = false;
                face_.message(failureMessage(rt::errorText(rt::ErrDeviceIO), path));
                return false;
            }
        }
        return true;
    }

    const PicsJob& job_;
    ProgressFace& face_;
    PicsWriteOutcome outcome_;
    sys::StagedFile file_;
    // names_ and sizes_ share their index with job_.picturePaths; record, thumbnail and copy all
    // rely on that.
    std::vector<std::string> names_;
    std::vector<std::int64_t> sizes_;
    bool progressShown_ = false;
};

} // namespace

std::string nameTakenMessage(const std::string& fileName) {
    return "A file named " + fileName +
           " already exists in this directory. Select a different name or change to a different directory.";
}

// An empty or one-byte file may be replaced, while a folder blocks the name whatever its size. Any
// stat failure also gives false, so a place that cannot be reached only shows up when the file is
// opened.
bool nameTaken(const std::string& hostPath) {
    struct stat st {};
    if (hostPath.empty() || ::stat(hostPath.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) || st.st_size >= 2;
}

PicsWriteOutcome writePicsFile(const PicsJob& job, ProgressFace& face) { return PicsJobRun(job, face).run(); }

} // namespace decoder::books
