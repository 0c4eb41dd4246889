#pragma once
// Stand-in programs for the ones a program under test starts: each start leaves a line in a record.
#include <cstddef>
#include <string>
#include <vector>

// Writes an executable at the host path that appends "its name|its working folder|each
// argument" to the record, then ends with exitStatus.
void installRecorder(const std::string& hostPath, const std::string& record, int exitStatus = 0);

// Makes the registry file open documents of `extension` (".html") with the program at the
// virtual path `program`, the document's full path its one argument. False when a write failed.
bool associateInRegistry(const std::string& extension, const std::string& program);

// The record's lines once it holds `count` of them (the programs run on their own), sorted.
std::vector<std::string> awaitRecord(const std::string& record, std::size_t count);

// A recorder in place of the desktop's opener (xdg-open), first on PATH while this lives; one
// with a non-zero exitStatus answers as an opener that could not open the target (3: no
// program for its type).
class DesktopOpenerStandIn {
public:
    DesktopOpenerStandIn(const std::string& hostFolder, const std::string& record, int exitStatus = 0);
    ~DesktopOpenerStandIn();
    DesktopOpenerStandIn(const DesktopOpenerStandIn&) = delete;
    DesktopOpenerStandIn& operator=(const DesktopOpenerStandIn&) = delete;

private:
    std::string savedPath_;
};
