// Postings damaged at random from a seed, through the three roads into the decode (the small
// decoder, the hub's File > Decode hand-over, the decoder program's launcher). On each the whole
// rule holds: every file of the input comes out exact, or a message names it with its true
// reason; nothing is written that no message names; where another decoder on this machine gives a
// file exact, so does the suite. The table is cut into cells that run side by side.
// The table is drawn from a fixed set of seeds; DECODE_TABLE_SEED=<n> draws the one of that seed
// instead (DECODE_TABLE_SEED=random a new one each run).
#include "tests/common/decode_postings/decode_routes.h"
#include "tests/common/decode_postings/peer_runs.h"
#include "tests/common/decode_postings/random_mail_postings.h"
#include "tests/common/decode_postings/random_postings.h"

#include "tests/support/suite_test.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>

namespace fs = std::filesystem;

namespace {

using damaged::RandomCase;
using damaged::Want;

constexpr int kCells = 12;
constexpr std::size_t kCasesPerCell = 60;
// The draws CI runs, each cut into kCells cells.
constexpr std::uint64_t kSeeds[] = {1, 2, 3};

// The seed named by DECODE_TABLE_SEED ("random" draws a new one each run), if any.
std::optional<std::uint64_t> namedSeed() {
    static const std::optional<std::uint64_t> seed = []() -> std::optional<std::uint64_t> {
        const char* named = std::getenv("DECODE_TABLE_SEED");
        if (!named) return std::nullopt;
        if (std::string(named) != "random") return std::uint64_t(std::strtoull(named, nullptr, 10));
        return std::uint64_t(std::random_device()()) << 20 ^
               std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    }();
    return seed;
}

// The seed of the draw the cell numbered `cell` belongs to.
std::uint64_t tableSeed(int cell) {
    return namedSeed().value_or(kSeeds[std::size_t(cell / kCells) % std::size(kSeeds)]);
}

std::string stem(const std::string& name) { return name.substr(0, name.rfind('.')); }

// Whether `text` holds `name` with a number put before its extension ("mac1.bin"), as a second
// file of one name is written.
bool namesNumbered(const std::string& text, const std::string& name) {
    const std::string base = stem(name), extension = name.substr(base.size());
    for (std::size_t at = text.find(base); at != std::string::npos; at = text.find(base, at + 1)) {
        std::size_t end = at + base.size();
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (end > at + base.size() && text.compare(end, extension.size(), extension) == 0) return true;
    }
    return false;
}

// Whether `text` holds `name` with one character changed or left out (a name whose line was hit).
bool holdsNameButForOne(const std::string& text, const std::string& name) {
    for (std::size_t at = 0; at + name.size() - 1 <= text.size(); ++at) {
        const std::size_t room = std::min(name.size(), text.size() - at);
        std::size_t differ = 0;
        for (std::size_t k = 0; k < room && differ < 2; ++k) differ += text[at + k] != name[k];
        if (room == name.size() && differ <= 1) return true;
        // One left out: the rest of the name one place earlier.
        for (std::size_t gone = 0; gone < name.size(); ++gone)
            if (text.compare(at, gone, name, 0, gone) == 0 &&
                text.compare(at + gone, name.size() - gone - 1, name, gone + 1) == 0)
                return true;
    }
    return false;
}

// The messages that name `name`, or a file written under a name made from it.
std::vector<std::string> messagesNaming(const routes::Outcome& out, const std::string& name,
                                        const damaged::FileWant& want) {
    const std::vector<std::string>& toldAs = want.toldAs;
    std::vector<std::string> naming;
    for (const std::string& text : out.trouble) {
        bool names = text.find(name) != std::string::npos || namesNumbered(text, name) ||
                     (want.nameHit && holdsNameButForOne(text, name)) ||
                     std::any_of(toldAs.begin(), toldAs.end(), [&](const std::string& words) {
                         return text.find(words) != std::string::npos;
                     });
        for (const auto& [written, data] : out.files)
            if (written.rfind(stem(name), 0) == 0 && text.find(written) != std::string::npos) names = true;
        if (names) naming.push_back(text);
    }
    return naming;
}

bool exactlyWritten(const routes::Outcome& out, const std::string& bytes) {
    return std::any_of(out.files.begin(), out.files.end(),
                       [&](const auto& written) { return written.second == bytes; });
}

// What the run broke of the rule, as text; empty when it held.
std::string brokenRule(const RandomCase& c, const routes::Outcome& out) {
    std::string faults;
    std::set<std::string> accounted; // outputs exact, or of a file no reader could judge
    bool everyFileExact = true;
    for (std::size_t i = 0; i < c.posting.files.size(); ++i) {
        const auto& [name, bytes] = c.posting.files[i];
        const damaged::FileWant& want = c.wants[i];
        for (const auto& [written, data] : out.files)
            if (data == bytes ||
                (want.want == Want::Unjudged &&
                 (written.rfind(stem(name), 0) == 0 || (want.nameHit && holdsNameButForOne(written, name)))))
                accounted.insert(written);
        everyFileExact = everyFileExact && want.want == Want::Exact;
        if (want.want == Want::Unjudged) continue;
        const bool exact = exactlyWritten(out, bytes);
        const std::vector<std::string> naming = messagesNaming(out, name, want);
        if (!want.falseReason.empty())
            for (const std::string& text : naming)
                if (text.find(want.falseReason) != std::string::npos)
                    faults += name + " is told for a reason it does not have: \"" + text + "\"; ";
        if (exact) continue;
        if (want.want != Want::ExactOrTold)
            faults += name + " is not exact; ";
        else if (naming.empty() && !out.nothingDecodedTold)
            faults += name + " is not whole and not named; ";
    }
    for (const auto& [written, data] : out.files) {
        if (accounted.count(written)) continue;
        const bool named = std::any_of(out.trouble.begin(), out.trouble.end(), [&](const std::string& text) {
            return text.find(written) != std::string::npos;
        });
        if (!named)
            faults += written + " (" + std::to_string(data.size()) + " bytes) is written and not named; ";
    }
    // (An input cut before any file starts holds none: that is what it is told.)
    const bool nothingThere = c.posting.files.empty() && out.nothingDecodedTold && out.trouble.size() == 1;
    if (everyFileExact && !out.trouble.empty() && !nothingThere)
        faults += "says \"" + out.trouble.front() + "\"; ";
    return faults;
}

// Where a peer gives a file exact and the suite only names it, the reason no reader could do
// better than the suite, by the damage's words in the case's label.
const std::pair<const char*, const char*> kToldWherePeersGuess[] = {
    {"parts in the order",
     "parts are joined in the order they stand; numbered subjects out of order are named"},
    {"on the checksum line",
     "a BinHex body whose checksum was hit fails its check and is not written (it could "
     "replace a file of its name); a reader that writes it anyway is right only where "
     "the checksum alone was hit, which no reader can tell"},
    {"[two postings of one name]", "yEnc parts of one name and number from two postings in one file: one "
                                   "copy of each is taken and the file "
                                   "named"},
};

// The peers that give a file the suite did not give exact, and the file.
std::string peerDoesBetter(const RandomCase& c, const routes::Outcome& out, const std::string& folder) {
    if (c.posting.inputs.size() != 1) return {};
    std::vector<std::size_t> missed;
    for (std::size_t i = 0; i < c.posting.files.size(); ++i)
        if (c.wants[i].want != Want::Unjudged && !exactlyWritten(out, c.posting.files[i].second))
            missed.push_back(i);
    if (missed.empty()) return {};
    for (const auto& [words, reason] : kToldWherePeersGuess)
        if (c.label.find(words) != std::string::npos) return {};
    const std::string input = folder + "-post.txt";
    std::ofstream(input, std::ios::binary) << damaged::inputTexts(c.posting)[0];
    std::string better;
    for (const peers::Peer& peer : peers::decodingPeers()) {
        if (::access(peer.argv[0].c_str(), X_OK) != 0 || !peer.reads(c.posting.form)) continue;
        const std::string peerFolder = folder + "-peer";
        ::waitpid(peers::startPeer(peer.argv, peerFolder, input), nullptr, 0);
        const std::map<std::string, std::string> files = peers::filesIn(peerFolder);
        for (const std::size_t i : missed)
            if (std::any_of(files.begin(), files.end(),
                            [&](const auto& f) { return f.second == c.posting.files[i].second; }))
                better += peer.argv[0] + " gives " + c.posting.files[i].first + " exact; ";
        fs::remove_all(peerFolder);
        fs::remove_all(peerFolder + "-tmp");
    }
    fs::remove(input);
    return better;
}

// With DECODE_TABLE_KEEP=<folder>, a failing case's inputs are kept there to look at.
void keepInput(const RandomCase& c, const std::vector<std::string>& texts) {
    const char* folder = std::getenv("DECODE_TABLE_KEEP");
    if (!folder) return;
    const std::string number = c.label.substr(1, c.label.find(' ') - 1);
    for (std::size_t k = 0; k < texts.size(); ++k)
        std::ofstream(std::string(folder) + "/case" + number + "-" + std::to_string(k + 1) + ".txt",
                      std::ios::binary)
            << texts[k];
}

// Each case through the three roads, judged by the rule and beside the peers.
void judgeCase(const RandomCase& c, std::uint64_t seed, std::size_t index, const std::string& driveC,
               const std::string& scratch) {
    const std::vector<std::string> texts = damaged::inputTexts(c.posting);
    for (const routes::Route route : routes::kAll) {
        const std::string name = "r" + std::to_string(index);
        const routes::Outcome out = routes::decode(route, driveC, name, texts);
        const std::string fault = brokenRule(c, out);
        if (!fault.empty()) keepInput(c, texts);
        EXPECT_TRUE(fault.empty()) << c.label << " (" << routes::nameOf(route) << "): " << fault
                                   << "\n  DECODE_TABLE_SEED=" << seed << " repeats it";
        if (route == routes::Route::SmallDecoder) {
            const std::string better = peerDoesBetter(c, out, scratch + "/" + name);
            if (!better.empty()) keepInput(c, texts);
            EXPECT_TRUE(better.empty()) << c.label << ": " << better << "the suite does not"
                                        << (out.trouble.empty() ? "" : " and says: " + out.trouble.front())
                                        << "\n  DECODE_TABLE_SEED=" << seed << " repeats it";
        }
        fs::remove_all(driveC + "/" + name);
    }
}

// The name of a cell's ctest entry: its draw's seed and its place in the draw.
std::string cellName(const ::testing::TestParamInfo<int>& info, int cells) {
    return "Seed" + std::to_string(kSeeds[std::size_t(info.param / cells) % std::size(kSeeds)]) + "Cell" +
           std::to_string(info.param % cells);
}

class RandomDamageTable : public suite_test::SuiteTest, public ::testing::WithParamInterface<int> {};

TEST_P(RandomDamageTable, EveryFileIsExactOrNamedWithItsReason) {
    // A seed named runs its one draw, in the first set of cells.
    if (namedSeed() && GetParam() >= kCells) GTEST_SKIP() << "one draw, of the seed named";
    const std::uint64_t seed = tableSeed(GetParam());
    const std::size_t first = std::size_t(GetParam() % kCells) * kCasesPerCell;
    for (std::size_t index = first; index < first + kCasesPerCell; ++index)
        judgeCase(damaged::randomCase(seed, index), seed, index, driveC, scratch);
}

INSTANTIATE_TEST_SUITE_P(Cells, RandomDamageTable, ::testing::Range(0, kCells* int(std::size(kSeeds))),
                         [](const ::testing::TestParamInfo<int>& info) { return cellName(info, kCells); });

// Inputs as mailboxes and newsgroups hold them: files of other encoders, mail text among them,
// lines lost, doubled or moved, and inputs cut short.
constexpr int kMailCells = 6;
constexpr std::size_t kMailCasesPerCell = 40;

class RandomMailTable : public suite_test::SuiteTest, public ::testing::WithParamInterface<int> {};

TEST_P(RandomMailTable, EveryFileIsExactOrNamedWithItsReason) {
    if (namedSeed() && GetParam() >= kMailCells) GTEST_SKIP() << "one draw, of the seed named";
    const std::uint64_t seed =
        namedSeed().value_or(kSeeds[std::size_t(GetParam() / kMailCells) % std::size(kSeeds)]);
    const std::size_t first = std::size_t(GetParam() % kMailCells) * kMailCasesPerCell;
    for (std::size_t index = first; index < first + kMailCasesPerCell; ++index)
        judgeCase(damaged::randomMailCase(seed, index, scratch), seed, index, driveC, scratch);
}

INSTANTIATE_TEST_SUITE_P(Cells, RandomMailTable, ::testing::Range(0, kMailCells* int(std::size(kSeeds))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return cellName(info, kMailCells);
                         });

} // namespace
