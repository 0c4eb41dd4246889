// Every form the decoders read, clean and with every damage a transport or a person does to it,
// run through the decode as the small decoder runs it, as the hub hands a file over to it (File >
// Decode), and as the decoder program's launcher runs it. Each file of a posting comes out byte
// for byte, or a message names it; a harmless damage leaves every file exact and says nothing.
#include "tests/common/decode_postings/damaged_postings.h"
#include "tests/common/decode_postings/decode_routes.h"
#include "tests/common/decode_postings/peer_runs.h"

#include "tests/support/suite_test.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string_view>

namespace fs = std::filesystem;

namespace {

using damaged::Case;
using damaged::Demand;
using peers::filesIn;
using peers::startPeer;

std::string stem(const std::string& name) { return name.substr(0, name.rfind('.')); }

bool mentions(const std::vector<std::string>& messages, const std::string& name) {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& text) { return text.find(name) != std::string::npos; });
}

// What the run broke of the rule, as text; empty when it held.
std::string brokenRule(const Case& c, const routes::Outcome& out) {
    std::string faults;
    auto skip = [&](const std::string& name) {
        return c.demand == Demand::OthersOnly && stem(name).rfind(stem(c.damagedFile), 0) == 0;
    };
    std::set<std::string> exactOutputs;
    for (const auto& [name, bytes] : c.posting.files) {
        bool exact = false;
        for (const auto& [written, data] : out.files)
            if (data == bytes) {
                exact = true;
                exactOutputs.insert(written);
            }
        if (exact || skip(name)) continue;
        if (c.demand == Demand::Exact) {
            faults += name + " is not exact; ";
            continue;
        }
        // (A BinHex body whose header was lost is told under the name of a file without one.)
        bool told = out.nothingDecodedTold || mentions(out.trouble, name) ||
                    (c.posting.body == damaged::Body::BinHex && mentions(out.trouble, "NONAME.DAT"));
        for (const auto& [written, data] : out.files)
            if (written.rfind(stem(name), 0) == 0 && mentions(out.trouble, written)) told = true;
        if (!told) faults += name + " is not whole and not named; ";
    }
    for (const auto& [written, data] : out.files) {
        if (exactOutputs.count(written) || skip(written)) continue;
        if (!mentions(out.trouble, written))
            faults += written + " (" + std::to_string(data.size()) + " bytes) is written and not named; ";
    }
    if (c.demand == Demand::Exact && !out.trouble.empty()) faults += "says \"" + out.trouble.front() + "\"; ";
    return faults;
}

class DamageTable : public suite_test::SuiteTest {};

TEST_F(DamageTable, EveryFileIsExactOrNamed) {
    const std::vector<Case> table = damaged::damageTable();
    ASSERT_GT(table.size(), 500u);
    std::size_t folder = 0;
    for (const Case& c : table) {
        const std::vector<std::string> texts = damaged::inputTexts(c.posting);
        for (const routes::Route route : routes::kAll) {
            const std::string name = "t" + std::to_string(folder++);
            const routes::Outcome out = routes::decode(route, driveC, name, texts);
            const std::string fault = brokenRule(c, out);
            EXPECT_TRUE(fault.empty()) << c.label << " (" << routes::nameOf(route) << "): " << fault;
            fs::remove_all(driveC + "/" + name);
        }
    }
}

bool allExact(const Case& c, const std::map<std::string, std::string>& files) {
    return std::all_of(c.posting.files.begin(), c.posting.files.end(), [&](const auto& expected) {
        return std::any_of(files.begin(), files.end(),
                           [&](const auto& written) { return written.second == expected.second; });
    });
}

const char* const kUueParts =
    "parts are joined in the order they stand; numbered subjects out of order are named";

// Where uudeview or uudecode gives every file of a damaged posting exact, so does the suite, but
// for these, told instead, for the reason given.
const std::map<std::string, std::string> kToldWherePeersGuess = {
    {"uue parts / parts reordered", kUueParts},
    {"uue parts / parts reversed", kUueParts},
    {"uue parts / last part first", kUueParts},
    {"uue parts / text like body / between parts",
     "a line of the body's alphabet and length between parts is taken as body (no check covers UUE)"},
};

TEST_F(DamageTable, WhereAPeerDecodesExactlySoDoesTheSuite) {
    using peers::Peer;
    const std::vector<Peer>& decoders = peers::decodingPeers();
    // Only the cases the suite does not decode exactly are given to the peers, a few at once.
    struct Run {
        const Case* c;
        const Peer* peer;
        routes::Outcome out;
    };
    std::vector<Run> runs;
    const std::vector<Case> table = damaged::damageTable();
    if (std::none_of(decoders.begin(), decoders.end(),
                     [](const Peer& peer) { return ::access(peer.argv[0].c_str(), X_OK) == 0; }))
        GTEST_SKIP() << "none of uudeview, uudecode and munpack is installed";
    std::size_t folder = 0;
    for (const Case& c : table) {
        // (Damage no reader can see is left out: the peers give no exact file there either.)
        if (c.posting.inputs.size() != 1 || c.demand == Demand::OthersOnly) continue;
        const std::string name = "p" + std::to_string(folder++);
        routes::Outcome out =
            routes::decode(routes::Route::SmallDecoder, driveC, name, damaged::inputTexts(c.posting));
        fs::remove_all(driveC + "/" + name);
        if (allExact(c, out.files)) continue;
        for (const Peer& peer : decoders)
            if (::access(peer.argv[0].c_str(), X_OK) == 0 && peer.reads(c.posting.form))
                runs.push_back({&c, &peer, out});
    }
    constexpr std::size_t kAtOnce = 6;
    for (std::size_t first = 0; first < runs.size(); first += kAtOnce) {
        const std::size_t last = std::min(runs.size(), first + kAtOnce);
        std::vector<pid_t> children;
        for (std::size_t k = first; k < last; ++k) {
            const std::string input = scratch + "/post" + std::to_string(k - first) + ".txt";
            std::ofstream(input, std::ios::binary) << damaged::inputTexts(runs[k].c->posting)[0];
            children.push_back(
                startPeer(runs[k].peer->argv, scratch + "/peer" + std::to_string(k - first), input));
        }
        for (const pid_t child : children) ::waitpid(child, nullptr, 0);
        for (std::size_t k = first; k < last; ++k) {
            const Run& run = runs[k];
            if (!allExact(*run.c, filesIn(scratch + "/peer" + std::to_string(k - first)))) continue;
            const auto reason = kToldWherePeersGuess.find(run.c->label);
            EXPECT_TRUE(reason != kToldWherePeersGuess.end() && brokenRule(*run.c, run.out).empty())
                << run.c->label << ": " << run.peer->argv[0] << " decodes it exactly, the suite does not"
                << (run.out.trouble.empty() ? "" : " and says: " + run.out.trouble.front());
        }
    }
}

} // namespace
