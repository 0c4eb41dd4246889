#pragma once
// Clean postings of every form the decoders read, made from seeded random data, and the damages
// that transports and people do to them, at chosen lines. Each damaged posting says what a user
// must get from it: every file exact, or exact-or-told, or (where the form carries nothing that
// could show the damage) only its other files.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace damaged {

// The alphabet family of a form's body lines: which characters are foreign to it, whether it
// carries a check (yEnc and BinHex do) and whether its lines carry their length.
enum class Body { Base64, Uue, Xxe, Yenc, BinHex };

// The body lines of one encoded file or part: lines [first, last] of input `input`.
struct Span {
    std::size_t input = 0, first = 0, last = 0;
    std::string file; // the decoded file's name
};

struct Posting {
    std::string form;
    Body body = Body::Base64;
    std::vector<std::vector<std::string>> inputs;           // lines, without their ends
    std::vector<std::pair<std::string, std::string>> files; // name and bytes, in order
    std::vector<Span> spans;                                // body lines of each file or part
    std::vector<std::size_t> partStarts;                    // first line of each part (split forms)
    std::string lineEnd = "\r\n";
};

// Every form, clean; another seed gives other data under the same names.
std::vector<Posting> cleanForms(std::uint32_t seed = 0);
// One of them by its place in that list, with files of `size` bytes (`other` for a second file).
std::size_t formCount();
Posting cleanForm(std::size_t form, std::uint32_t seed, std::size_t size, std::size_t other);

// What the damaged posting must give.
enum class Demand {
    Exact,       // every file exact, no trouble told
    ExactOrTold, // each file exact, or a message names it
    OthersOnly,  // the form cannot show this damage: the damaged file is not judged, the rest are
};

struct Case {
    std::string label; // "form / damage / where"
    Posting posting;
    Demand demand = Demand::ExactOrTold;
    std::string damagedFile; // for OthersOnly
};

// Every damage at every place it applies to, over every clean form.
std::vector<Case> damageTable();

// The texts of a posting's inputs.
std::vector<std::string> inputTexts(const Posting& posting);

// Seeded random bytes.
std::string randomBytes(std::size_t size, std::uint32_t seed);

// Clean encodings used to build rows by hand.
std::vector<std::string> base64BodyLines(const std::string& data, std::size_t perLine = 57);
std::vector<std::string> uueBodyLines(const std::string& data); // with the zero-length line
std::vector<std::string> yencBodyLines(const std::string& data);
std::string crc32Hex(const std::string& data);
// An XXE file as the codec writes it, from its "begin" line to its "end", CR LF ended.
std::string xxeFile(const std::string& name, const std::string& data);

} // namespace damaged
