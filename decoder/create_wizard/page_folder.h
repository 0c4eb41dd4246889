#pragma once
// The folder a new book's pages are picked in, as the page scan asks about it: whether a link
// target names a readable file inside it (sub-folders allowed, never through a link leading out),
// the target's Windows path, and a page's text.
#include <string>

namespace decoder {

class PageScan;

class PageFolder {
public:
    // `windowsFolder` is the chooser's folder ("C:\" for a root).
    explicit PageFolder(const std::string& windowsFolder);
    ~PageFolder();
    PageFolder(const PageFolder&) = delete;
    PageFolder& operator=(const PageFolder&) = delete;

    bool holds(const std::string& target) const;
    // The folder and the target joined, "/" read as "\".
    std::string windowsPath(const std::string& target) const;
    // A page's text, at most the scan's limit; "" when it cannot be read.
    std::string readPage(const std::string& target) const;
    // Scans a page in pieces of whole lines, at most the scan's limit of it.
    void scanPage(const std::string& target, PageScan& scan) const;

private:
    std::string windowsPrefix_;
    std::string hostReal_; // the folder's real host path; "" when it has none
    int folderFd_ = -1;    // the folder opened, for lookups that cannot leave it
};

} // namespace decoder
