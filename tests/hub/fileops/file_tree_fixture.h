#pragma once
// The hub over a real folder tree on C: and a second drive E:, for file operations tried as a
// user would and judged by every file of the tree before and after.
#include "tests/hub/shell/hub_window_fixture.h"

#include <map>
#include <string>
#include <vector>

namespace hub_test {

// Every entry below a folder, links not followed: "file <hash>", "folder" or "link <target>".
using FileTree = std::map<std::string, std::string>;

// The length and a hash of the bytes.
std::string hashOf(const std::string& bytes);

class FileTreeHub : public HubWindow {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string c(const std::string& rel) const { return driveC + "/" + rel; }
    std::string e(const std::string& rel) const { return scratch + "/e/" + rel; }

    // The C: drive (less the programs' home) and the E: drive, as they stand.
    FileTree snapshot() const;

    // Selects the rows whose names on disk are these host bytes and clicks the last, as the user
    // selects them.
    void clickRows(const std::vector<std::string>& hostNames);
    void clickRow(const std::string& hostName) { clickRows({hostName}); }

    // Opens the copy/move window on the selection towards `destination` and clicks Copy or Move
    // once it has prepared its job.
    void copyOrMove(const std::string& destination, bool move);

    // The prompt dialog's OK.
    void ok();
};

} // namespace hub_test
