// Clean mails of several attachments of equal and near sizes, in the shapes mail is written in,
// through the three roads into the decode: each gives exactly the files it holds, under their
// names, and says nothing, as another reader on this machine gives them. Then every line that
// heads or bounds a part, hit by one character, one line at a time: each file comes out exact or
// a message names it, and the files whose lines were not hit come out exact and unnamed.
// DECODE_TABLE_SEED=<n> draws the mails of that seed instead of the fixed one.
#include "tests/common/decode_postings/clean_mails.h"
#include "tests/common/decode_postings/decode_routes.h"
#include "tests/common/decode_postings/peer_runs.h"

#include "tests/support/suite_test.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

constexpr int kCells = 4;
constexpr std::size_t kMailsPerCell = 16;
// Every fourth mail has each of its head lines hit in turn.
constexpr std::size_t kHitEvery = 4;

std::uint64_t seed() {
    const char* named = std::getenv("DECODE_TABLE_SEED");
    return named ? std::uint64_t(std::strtoull(named, nullptr, 10)) : 1;
}

using Files = std::map<std::string, std::string>;

std::string listed(const Files& files) {
    std::string text;
    for (const auto& [name, bytes] : files)
        text += (text.empty() ? "" : ", ") + name + " (" + std::to_string(bytes.size()) + " bytes)";
    return text.empty() ? "none" : text;
}

// The reader of this machine that reads the mail's shape whole: Python's email package for MIME,
// uudeview for UUE in a mail's text.
Files peerFiles(const cleanmail::Mail& mail, const std::string& folder) {
    const std::vector<std::string>& peer =
        mail.shape == "uue in text" ? peers::kUudeview : peers::kPythonEmail;
    if (::access(peer[0].c_str(), X_OK) != 0) return {};
    const std::string input = folder + "-in.txt";
    std::ofstream(input, std::ios::binary) << mail.text();
    ::waitpid(peers::startPeer(peer, folder, input), nullptr, 0);
    Files files = peers::filesIn(folder);
    fs::remove_all(folder);
    fs::remove_all(folder + "-tmp");
    fs::remove(input);
    return files;
}

// Whether a message ends in `name`, as every message about a file ends in its name.
bool ends(const std::string& text, const std::string& name) {
    return text.size() >= name.size() && text.compare(text.size() - name.size(), name.size(), name) == 0;
}

// Whether a message ends in `name`, or `name` with one character changed, put in or left out.
bool namesNearly(const std::string& text, const std::string& name) {
    if (ends(text, name)) return true;
    for (std::size_t at = text.size() > name.size() + 1 ? text.size() - name.size() - 1 : 0; at < text.size();
         ++at)
        for (const std::size_t size : {name.size() - 1, name.size(), name.size() + 1})
            if (at + size <= text.size() && size > 0) {
                const std::string_view part(text.data() + at, size);
                std::size_t i = 0, j = 0, edits = 0;
                while (i < part.size() && j < name.size() && edits <= 1) {
                    if (part[i] == name[j]) {
                        ++i, ++j;
                    } else {
                        ++edits;
                        if (part.size() > name.size())
                            ++i;
                        else if (part.size() < name.size())
                            ++j;
                        else
                            ++i, ++j;
                    }
                }
                if (at + size == text.size() && edits + (part.size() - i) + (name.size() - j) <= 1)
                    return true;
            }
    return false;
}

// What a run broke of the rule for a mail whose head line `hit` was hit; empty when it held.
std::string brokenByHit(const cleanmail::Mail& mail, const cleanmail::HeadLine& hit,
                        const routes::Outcome& out) {
    std::string faults;
    const auto exact = [&](const std::string& bytes) {
        return std::any_of(out.files.begin(), out.files.end(),
                           [&](const auto& f) { return f.second == bytes; });
    };
    for (std::size_t f = 0; f < mail.files.size(); ++f) {
        const auto& [name, bytes] = mail.files[f];
        const bool struck =
            hit.files.empty() || std::find(hit.files.begin(), hit.files.end(), f) != hit.files.end();
        const bool named = std::any_of(out.trouble.begin(), out.trouble.end(), [&](const std::string& text) {
            return struck ? namesNearly(text, name) : ends(text, name);
        });
        if (!struck && !exact(bytes)) faults += name + ", whose lines were not hit, is not exact; ";
        if (!struck && named) faults += name + ", whose lines were not hit, is named; ";
        if (struck && !exact(bytes) && !named && !out.nothingDecodedTold)
            faults += name + " is not exact and not named; ";
    }
    for (const auto& [written, bytes] : out.files) {
        const bool someFile = std::any_of(mail.files.begin(), mail.files.end(),
                                          [&](const auto& file) { return file.second == bytes; });
        const bool named = std::any_of(out.trouble.begin(), out.trouble.end(),
                                       [&](const std::string& text) { return ends(text, written); });
        if (!someFile && !named) faults += written + " is written and not named; ";
    }
    return faults;
}

class CleanMailTable : public suite_test::SuiteTest, public ::testing::WithParamInterface<int> {};

TEST_P(CleanMailTable, EachGivesExactlyItsFilesUnderTheirNamesAndSaysNothing) {
    const std::size_t first = std::size_t(GetParam()) * kMailsPerCell;
    for (std::size_t index = first; index < first + kMailsPerCell; ++index) {
        const cleanmail::Mail mail = cleanmail::randomCleanMail(seed(), index);
        const Files want(mail.files.begin(), mail.files.end());
        const Files peer = peerFiles(mail, scratch + "/peer" + std::to_string(index));
        // (The mail is as clean as its reader says.)
        EXPECT_TRUE(peer.empty() || peer == want) << mail.label << ": the peer gives " << listed(peer);
        for (const routes::Route route : routes::kAll) {
            const std::string folder = "c" + std::to_string(index);
            const routes::Outcome out = routes::decode(route, driveC, folder, {mail.text()});
            EXPECT_EQ(out.files, want)
                << mail.label << " (" << routes::nameOf(route) << "): gives " << listed(out.files)
                << "\n  DECODE_TABLE_SEED=" << seed() << " repeats it";
            EXPECT_TRUE(out.trouble.empty()) << mail.label << " (" << routes::nameOf(route) << "): says \""
                                             << (out.trouble.empty() ? "" : out.trouble.front()) << "\"";
            fs::remove_all(driveC + "/" + folder);
        }
    }
}

TEST_P(CleanMailTable, EachHeadLineHitAloneLosesNoFileWithoutAWord) {
    const std::size_t first = std::size_t(GetParam()) * kMailsPerCell;
    for (std::size_t index = first; index < first + kMailsPerCell; index += kHitEvery) {
        const cleanmail::Mail mail = cleanmail::randomCleanMail(seed(), index);
        std::mt19937_64 engine(seed() * 31 + index);
        for (const cleanmail::HeadLine& hit : mail.heads) {
            cleanmail::Mail struck = mail;
            std::string& line = struck.lines[hit.line];
            const std::size_t where = engine() % line.size();
            char c = engine() % 5 == 0 ? ' ' : char(33 + engine() % 94);
            if (c == line[where]) c = c == 'x' ? 'y' : 'x';
            line[where] = c;
            const std::string label =
                mail.label + ", line " + std::to_string(hit.line + 1) + " hit: \"" + line + "\"";
            for (const routes::Route route : routes::kAll) {
                const std::string folder = "h" + std::to_string(index);
                const routes::Outcome out = routes::decode(route, driveC, folder, {struck.text()});
                const std::string fault = brokenByHit(mail, hit, out);
                EXPECT_TRUE(fault.empty()) << label << " (" << routes::nameOf(route) << "): " << fault
                                           << "\n  DECODE_TABLE_SEED=" << seed() << " repeats it";
                fs::remove_all(driveC + "/" + folder);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, CleanMailTable, ::testing::Range(0, kCells),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Cell" + std::to_string(info.param);
                         });

} // namespace
