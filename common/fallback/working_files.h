#pragma once
// Working copies a decode run makes beside its input. Each gets a name of its own, created
// exclusively ("temp1-4711-0123456.ntp"), so runs in one folder never share a file, and only the
// files this run created are ever deleted: by the run, by its end on an end signal, or by a later
// run should this one be killed (each is recorded by device and inode, as a save's staged file is).
#include <cstdio>
#include <string>
#include <vector>

namespace fallback {

class WorkingFiles {
public:
    explicit WorkingFiles(std::string hostFolder) : folder_(std::move(hostFolder)) {}
    ~WorkingFiles() { removeAll(); }
    WorkingFiles(const WorkingFiles&) = delete;
    WorkingFiles& operator=(const WorkingFiles&) = delete;

    // Creates "<stem>-<a part of its own><extension>" in the folder and opens it for writing; the
    // host path goes to `hostPath`. Nothing (nullptr) when no file could be created.
    std::FILE* create(const std::string& stem, const std::string& extension, std::string& hostPath);

    // True when the plain name is one of this run's files.
    bool owns(const std::string& name) const;

    void removeAll();
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    std::vector<std::string> paths_;
};

} // namespace fallback
