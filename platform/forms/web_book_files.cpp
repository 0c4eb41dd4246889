/*
 * Decides whether a file belongs to a book and reads it. checkBookFile judges names and status,
 * openBookFile repeats that check and then confirms that what it opened is the file it had looked
 * at, and readBookFile takes the bytes from that descriptor. The book's root must already be a
 * real path, as realFolder returns it, because it is compared as text with resolved paths.
 */
#include "platform/forms/web_book_files.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace forms::web {

namespace {

namespace fs = std::filesystem;

// Closes the descriptor on every early return.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

BookFile refused(Refusal why, std::string realPath = {}) { return {why, std::move(realPath), {}}; }

} // namespace

std::string realFolder(const std::string& hostPath) {
    std::error_code ec;
    const fs::path real = fs::canonical(hostPath, ec);
    // An empty result used as a book's root makes checkBookFile refuse every path.
    if (ec || !fs::is_directory(real, ec)) return {};
    return real.string();
}

BookFile checkBookFile(const std::string& hostPath, const Book& book, std::uint64_t maxBytes) {
    const std::string& root = book.root;
    if (hostPath.empty() || root.empty()) return refused(Refusal::Outside);
    // Resolving links looks at names only.
    std::error_code ec;
    const std::string real = fs::canonical(hostPath, ec).string();
    // The closing slash keeps a sibling out: "/a/book" alone would also match "/a/book2/x".
    const std::string prefix = root.ends_with('/') ? root : root + "/";
    // canonical fails on a missing file, so that too is reported as Outside.
    if (ec || !real.starts_with(prefix)) return refused(Refusal::Outside);
    if (book.listed && !book.files.count(real)) return refused(Refusal::Outside);
    struct stat named {};
    if (::stat(real.c_str(), &named) != 0) return refused(Refusal::Outside);
    if (!S_ISREG(named.st_mode)) return refused(Refusal::NotRegular, real);
    if (std::uint64_t(named.st_size) > maxBytes) return refused(Refusal::TooLarge, real);
    return {Refusal::None, real, {}};
}

int openBookFile(const std::string& hostPath, const Book& book, BookFile& checked, std::uint64_t maxBytes) {
    checked = checkBookFile(hostPath, book, maxBytes);
    if (checked.refusal != Refusal::None) return -1;
    const std::string& real = checked.realPath;
    struct stat named {};
    // Taken just before the open, to have a device and inode to compare with the opened file's.
    if (::stat(real.c_str(), &named) != 0) {
        checked.refusal = Refusal::Unreadable;
        return -1;
    }
    // Should the name be swapped for something else in between, the open neither follows a
    // link nor waits on a FIFO, and the check of what was opened refuses it.
    FileDescriptor file{::open(real.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC)};
    struct stat opened {};
    if (file.fd < 0 || ::fstat(file.fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
        checked.refusal = Refusal::Unreadable;
        return -1;
    }
    // Measured again on the descriptor, as the file may have grown since the check by name.
    if (std::uint64_t(opened.st_size) > maxBytes) {
        checked.refusal = Refusal::TooLarge;
        return -1;
    }
    // Hands the descriptor to the caller and leaves -1 behind, so the destructor closes nothing.
    return std::exchange(file.fd, -1);
}

BookFile readBookFile(const std::string& hostPath, const Book& book, std::uint64_t maxBytes) {
    BookFile out;
    FileDescriptor file{openBookFile(hostPath, book, out, maxBytes)};
    if (file.fd < 0) return out;
    const std::string real = out.realPath;
    struct stat opened {};
    if (::fstat(file.fd, &opened) != 0) return refused(Refusal::Unreadable, real);
    // One byte more than the size taken tells a file that grew since.
    out.bytes.resize(std::size_t(opened.st_size) + 1);
    std::size_t have = 0;
    // A read may return fewer bytes than asked, so it repeats until the end of the file or a full
    // buffer; an interrupted call is tried again.
    while (have < out.bytes.size()) {
        const ssize_t n = ::read(file.fd, out.bytes.data() + have, out.bytes.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refused(Refusal::Unreadable, real);
        if (n == 0) break;
        have += std::size_t(n);
    }
    // A file of 100 bytes gets a buffer of 101; if the last byte fills too, the file has grown and
    // is refused.
    if (have > std::size_t(opened.st_size)) return refused(Refusal::Unreadable, real);
    out.bytes.resize(have);
    return out;
}

} // namespace forms::web
