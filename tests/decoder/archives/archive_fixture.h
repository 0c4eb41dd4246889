#pragma once
// What the ZIP module's tests share: archives made in the test, a session pointing at one, and
// recording stand-ins for the windows the module talks to.
#include "decoder/archives/changes.h"
#include "decoder/archives/extraction.h"
#include "decoder/archives/listing.h"
#include "tests/support/suite_test.h"

#include <cstdint>
#include <string>
#include <vector>

namespace archive_test {

struct Entry {
    std::string name;
    std::string data;
    std::string password = {};  // traditional encryption when not empty
    bool stored = false;        // kept as it is, not compressed
    std::uint32_t unixMode = 0; // the entry's Unix mode (0120777 a link) when not 0
};
void writeArchive(const std::string& hostPath, const std::vector<Entry>& entries);

class RecordingDialogs : public decoder::ArchiveDialogs {
public:
    std::vector<std::string> messages, questions;
    bool answer = false;
    void message(const std::string& text) override { messages.push_back(text); }
    bool askYesNo(const std::string& text) override {
        questions.push_back(text);
        return answer;
    }
};

class RecordingListing : public decoder::ListingView {
public:
    std::vector<std::string> rows;
    std::string uncompressed = "untouched", length = "untouched", count = "untouched";
    int clears = 0;
    void Clear() override {
        rows.clear();
        ++clears;
    }
    void AddItem(const std::string& row) override { rows.push_back(row); }
    void totals(const std::string& u, const std::string& l) override {
        uncompressed = u;
        length = l;
    }
    void itemCount(const std::string& text) override { count = text; }
};

class Rows : public decoder::EntryRows {
public:
    std::vector<bool> selected;
    explicit Rows(std::size_t n, bool on = false) : selected(n, on) {}
    int ListCount() const override { return static_cast<int>(selected.size()); }
    bool Selected(int row) const override { return selected[static_cast<std::size_t>(row)]; }
    void Selected(int row, bool on) override { selected[static_cast<std::size_t>(row)] = on; }
};

class Progress : public decoder::ExtractionProgress {
public:
    std::vector<std::pair<std::uint64_t, std::uint64_t>> steps;
    void step(std::uint64_t done, std::uint64_t total) override { steps.emplace_back(done, total); }
};

class ArchiveTest : public suite_test::SuiteTest {
protected:
    void SetUp() override;
    // The session's current archive: C:\zips\<name>.
    void useArchive(const std::string& name);
    std::string zipsHost() const { return driveC + "/zips"; }

    decoder::Session session;
    RecordingDialogs dialogs;
};

} // namespace archive_test
