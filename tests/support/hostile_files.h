#pragma once
// Files a hostile document names to make a reader hang or fill its memory, and a watch that
// tells whether anything opened them.
#include <string>
#include <vector>

namespace suite_test {

// A FIFO nobody writes to: opening it to read waits for ever.
void makeFifo(const std::string& hostPath);
// A file of that many bytes that takes no room on disk.
void makeSparseFile(const std::string& hostPath, long long bytes);
// The process's resident memory in megabytes.
double residentMegabytes();

// Watches files for being opened, by this process or any other, from its making on.
class OpenWatch {
public:
    explicit OpenWatch(const std::vector<std::string>& hostPaths);
    ~OpenWatch();
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    // The files opened so far.
    std::vector<std::string> opened();

private:
    int fd_ = -1;
    std::vector<std::pair<int, std::string>> watches_;
};

} // namespace suite_test
