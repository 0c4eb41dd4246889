#include "tests/common/decode_postings/random_postings.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string_view>

namespace damaged {

namespace {

const std::string kUueAlphabet = "`!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_";
const std::string kXxeAlphabet = "+-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
const std::string kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const std::string kBinHexAlphabet = "!\"#$%&'()*+,-012345689@ABCDEFGHIJKLMNPQRSTUVXYZ[`abcdefhijklmpqr";

// Lines of text a person or a mailer puts among a body's lines: each starts with a small letter
// and holds punctuation, so that no form takes it for one of its own lines.
const char* const kProse[] = {"thanks!", "see you soon, ann.", "regards -- bo!", "more follows (part two)?"};

// Forms a file of several can be made of: everything but the parts saved one to a file.
constexpr std::size_t kPartsInFiles = 10;
// Forms whose parts can be put out of order within one file.
bool numberedParts(const std::string& form) {
    return form == "split mail" || form == "uue parts" || form == "yenc parts";
}

struct Builder {
    std::mt19937_64 random;
    std::size_t below(std::size_t n) { return n == 0 ? 0 : std::size_t(random() % n); }
    bool chance(unsigned percent) { return below(100) < percent; }
    template <class T>
    const T& pick(const std::vector<T>& from) {
        return from[below(from.size())];
    }
};

const std::string& alphabetOf(Body body) {
    switch (body) {
    case Body::Base64: return kBase64Alphabet;
    case Body::Uue: return kUueAlphabet;
    case Body::Xxe: return kXxeAlphabet;
    case Body::BinHex: return kBinHexAlphabet;
    case Body::Yenc: break;
    }
    return kBase64Alphabet;
}

// A printable character outside the body's alphabet (yEnc has none: any other character).
char foreignCharacter(Builder& b, Body body, char other) {
    for (;;) {
        const char c = char(33 + b.below(94));
        if (body == Body::Yenc ? c != other && c != '=' : alphabetOf(body).find(c) == std::string::npos)
            return c;
    }
}

char alphabetCharacter(Builder& b, Body body, char other) {
    const std::string& alphabet = alphabetOf(body);
    for (;;) {
        const char c = alphabet[b.below(alphabet.size())];
        if (c != other) return c;
    }
}

// The span's body lines hold a posting's own lines: where each is and which file it gives.
struct BodySpan {
    Span span;
    Body body;
    std::size_t file; // index into the posting's files
};

struct Draft {
    Posting posting;
    std::vector<BodySpan> spans;
    std::vector<FileWant> wants;
    std::string label;
};

Draft draftOf(const Posting& p, std::size_t firstFile) {
    Draft d;
    d.posting = p;
    d.label = p.form;
    for (const Span& span : p.spans) {
        std::size_t file = 0;
        while (file + 1 < p.files.size() && p.files[file].first != span.file) ++file;
        d.spans.push_back({span, p.body, firstFile + file});
    }
    // A file of several inputs, each decoded on its own, is never whole from one of them.
    d.wants.assign(p.files.size(),
                   FileWant{p.inputs.size() > 1 ? Want::ExactOrTold : Want::Exact, {}, {}, {}});
    return d;
}

// `more` put after `into`'s lines, an empty line between.
void append(Draft& into, const Draft& more) {
    std::vector<std::string>& lines = into.posting.inputs[0];
    lines.push_back("");
    const std::size_t offset = lines.size();
    const std::size_t files = into.posting.files.size();
    lines.insert(lines.end(), more.posting.inputs[0].begin(), more.posting.inputs[0].end());
    for (BodySpan span : more.spans) {
        span.span.first += offset;
        span.span.last += offset;
        span.file += files;
        into.spans.push_back(span);
    }
    into.posting.files.insert(into.posting.files.end(), more.posting.files.begin(), more.posting.files.end());
    into.wants.insert(into.wants.end(), more.wants.begin(), more.wants.end());
    into.label += " + " + more.label;
}

Posting randomForm(Builder& b, std::size_t form) {
    const Posting sample = cleanForm(form, 0, 400, 400);
    // Every remainder of every group: sizes from one byte, larger for forms cut into parts.
    const std::size_t least = numberedParts(sample.form) || form == kPartsInFiles ? 300 : 1;
    const std::size_t size = least + b.below(3500), other = 1 + b.below(2500);
    return cleanForm(form, std::uint32_t(b.random()), size, other);
}

void raise(FileWant& want, Want to, const std::string& why = {}) {
    if (to > want.want) {
        want.want = to;
        if (to == Want::Unjudged) want.why = why;
    }
}

// UUE and XXE: the bytes a length character gives, and the characters that count needs.
std::size_t countOf(char c, Body body) { return alphabetOf(body).find(c); }
std::size_t charactersFor(std::size_t count) { return (count + 2) / 3 * 4; }

// A Base64 last line that is, as it stands, a clean encoding of some bytes: every character of
// the alphabet, padding that fits, and the bits past the last byte zero.
bool cleanBase64LastLine(const std::string& line) {
    std::size_t pads = 0;
    while (pads < line.size() && line[line.size() - 1 - pads] == '=') ++pads;
    const std::string body = line.substr(0, line.size() - pads);
    if (body.find_first_not_of(kBase64Alphabet) != std::string::npos) return false;
    const std::size_t rest = body.size() % 4;
    if (rest == 1 || (pads > 0 && rest + pads != 4)) return false;
    if (rest == 0) return pads == 0;
    const std::size_t last = kBase64Alphabet.find(body.back());
    return (last & (rest == 2 ? 0x0F : 0x03)) == 0;
}

// One damage to the line at `at` of `lines`, which is body line of `span`; its name.
std::string damageLine(Builder& b, std::vector<std::string>& lines, std::size_t at, const BodySpan& span,
                       FileWant& want) {
    std::string& line = lines[at];
    const Body body = span.body;
    const bool checked = body == Body::Yenc || body == Body::BinHex;
    const bool lengths = body == Body::Uue || body == Body::Xxe;
    const bool lastLine = at == span.span.last;
    const bool inner = at > span.span.first && at < span.span.last;
    // Where a line's length character stands, damage inside the line leaves it alone.
    const std::size_t from = lengths ? 1 : 0;
    if (line.size() <= from + 1) return "";
    const std::size_t where = from + b.below(line.size() - from);
    switch (b.below(lengths ? 9 : 7)) {
    case 0:
        line.insert(where, 1, foreignCharacter(b, body, line[where]));
        raise(want, Want::ExactOrTold);
        return "foreign character inserted";
    case 1:
        line[where] = foreignCharacter(b, body, line[where]);
        raise(want, Want::ExactOrTold);
        return "character replaced by a foreign one";
    case 2: {
        const std::size_t n = 1 + b.below(std::min<std::size_t>(3, line.size() - where));
        line.erase(where, n);
        if (body == Body::Base64 && lastLine && cleanBase64LastLine(line))
            raise(want, Want::Unjudged,
                  "a Base64 last line that lost characters is a clean shorter encoding");
        else
            raise(want, Want::ExactOrTold);
        return std::to_string(n) + " characters deleted";
    }
    case 3:
        if (!inner) return "";
        lines.insert(lines.begin() + std::ptrdiff_t(at) + 1, kProse[b.below(std::size(kProse))]);
        raise(want, checked ? Want::ExactOrTold : Want::ExactMaybeTold);
        return "line of text after it";
    case 4: lines.insert(lines.begin() + std::ptrdiff_t(at) + 1, ""); return "empty line after it";
    case 5: {
        const std::size_t keep = from + 1 + b.below(line.size() - from - 1);
        line.resize(keep);
        // A Base64 last line cut where it still is a clean encoding of fewer bytes; so is a first
        // line cut at a group's end with no longer line after it (a body of two lines).
        const bool noLongerAfter = std::all_of(
            lines.begin() + std::ptrdiff_t(at) + 1, lines.begin() + std::ptrdiff_t(span.span.last) + 1,
            [&](const std::string& after) { return after.size() <= keep; });
        if (body == Body::Base64 && lastLine && cleanBase64LastLine(line))
            raise(want, Want::Unjudged,
                  "a Base64 last line cut at a group's end is a clean shorter encoding");
        else if (body == Body::Base64 && at == span.span.first && keep % 4 == 0 && noLongerAfter)
            raise(want, Want::Unjudged,
                  "a Base64 first line cut at a group's end before a shorter last line is a clean encoding");
        else
            raise(want, Want::ExactOrTold);
        return "line cut short to " + std::to_string(keep);
    }
    case 6:
        if (checked) {
            line[where] = body == Body::Yenc ? foreignCharacter(b, body, line[where])
                                             : alphabetCharacter(b, body, line[where]);
            raise(want, Want::ExactOrTold);
        } else {
            line[where] = alphabetCharacter(b, body, line[where]);
            raise(want, Want::Unjudged,
                  "a character of the alphabet for another, where no check covers the data");
        }
        return "character replaced by one of the alphabet";
    default: {
        // The length character lowered or raised.
        const std::size_t count = countOf(line[0], body);
        if (count == std::string::npos || count == 0) return "";
        const bool lower = b.chance(50) || count >= 60;
        const std::size_t step = 1 + b.below(lower ? std::min<std::size_t>(5, count - 1) : 5);
        if (step == 0 || (lower && step >= count)) return "";
        const std::size_t changed = lower ? count - step : count + step;
        line[0] = alphabetOf(body)[changed];
        // On a last line a count that needs as many characters shows only in padding bits.
        if (lastLine && charactersFor(changed) == charactersFor(count))
            raise(want, Want::Unjudged, "a last line's count changed to one that needs as many characters");
        else
            raise(want, Want::ExactOrTold);
        return std::string("length character ") + (lower ? "lowered" : "raised") + " by " +
               std::to_string(step);
    }
    }
}

// A damage by damageLine; one that changes a BinHex body's first line changes its header, where
// the file's name stands.
std::string damageAnyLine(Builder& b, std::vector<std::string>& lines, std::size_t at, const BodySpan& span,
                          FileWant& want) {
    const std::string before = lines[at];
    const std::string name = damageLine(b, lines, at, span, want);
    if (span.body == Body::BinHex && at == span.span.first && lines[at] != before)
        want.toldAs = {"The BinHex data is damaged", "does not match the size or checksum given with it"};
    // A BinHex body's last line holds its checksums.
    if (span.body == Body::BinHex && at == span.span.last && lines[at] != before && !name.empty())
        return name + " on the checksum line";
    return name;
}

// The parts of a single-input posting cut into numbered parts, put out of order or one left out.
std::string shuffleParts(Builder& b, Draft& d) {
    Posting& p = d.posting;
    std::vector<std::string>& lines = p.inputs[0];
    std::vector<std::vector<std::string>> parts;
    for (std::size_t k = 0; k < p.partStarts.size(); ++k) {
        const std::size_t to = k + 1 < p.partStarts.size() ? p.partStarts[k + 1] : lines.size();
        parts.emplace_back(lines.begin() + std::ptrdiff_t(p.partStarts[k]),
                           lines.begin() + std::ptrdiff_t(to));
    }
    std::vector<std::size_t> order(parts.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    const bool drop = b.chance(30);
    do std::shuffle(order.begin(), order.end(), b.random);
    while (!drop && std::is_sorted(order.begin(), order.end()));
    if (drop) order.erase(order.begin() + std::ptrdiff_t(b.below(order.size())));
    std::vector<std::string> shuffled(lines.begin(), lines.begin() + std::ptrdiff_t(p.partStarts[0]));
    std::string label = drop ? "; parts" : "; parts in the order";
    for (const std::size_t k : order) {
        shuffled.insert(shuffled.end(), parts[k].begin(), parts[k].end());
        label += " " + std::to_string(k + 1);
    }
    lines = shuffled;
    d.spans.clear(); // no line damages after this
    // A split mail's pieces carry their numbers and are joined by them; other forms' parts are
    // told, and told as out of order or missing, not as cut short.
    const bool joined = p.form == "split mail" && !drop;
    // A split mail's name stands in its first piece only: without it the rest is kept under the
    // name of a file without one.
    const bool firstPieceGone = std::find(order.begin(), order.end(), std::size_t(0)) == order.end();
    for (FileWant& want : d.wants) {
        raise(want, joined ? Want::Exact : Want::ExactOrTold);
        want.falseReason = kCutShortReason;
        // (So does a UUE posting's, on its begin line.)
        if ((p.form == "split mail" || p.form == "uue parts") && firstPieceGone) want.toldAs = {"NONAME.DAT"};
    }
    return label;
}

// A character of `line` hit at `where`: one put in, one replaced, or one to three left out.
std::string hitCharacter(Builder& b, std::string& line, std::size_t where) {
    const char other = char(33 + b.below(94));
    switch (b.below(3)) {
    case 0: line.insert(where, 1, other); return "character put in";
    case 1:
        if (line[where] == other) return "";
        line[where] = other;
        return "character replaced";
    default: {
        const std::size_t n = 1 + b.below(std::min<std::size_t>(3, line.size() - where));
        line.erase(where, n);
        return std::to_string(n) + " characters left out";
    }
    }
}

// The line that opens a file (a "begin", begin-base64, BinHex banner or "=ybegin" line) hit, where
// another file follows it in the input: the file is exact or named, as the readers that find such
// a file give it.
std::string hitOpeningLine(Builder& b, Draft& d) {
    std::vector<std::string>& lines = d.posting.inputs[0];
    std::vector<std::pair<std::size_t, std::size_t>> openings; // line, file it opens
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        if (line.rfind("begin ", 0) != 0 && line.rfind("begin-base64 ", 0) != 0 &&
            line.rfind("(This file", 0) != 0 && line.rfind("=ybegin ", 0) != 0)
            continue;
        const auto opened =
            std::find_if(d.spans.begin(), d.spans.end(), [&](const BodySpan& s) { return s.span.first > k; });
        if (opened == d.spans.end()) continue;
        const bool another =
            std::any_of(opened, d.spans.end(), [&](const BodySpan& s) { return s.file != opened->file; });
        if (another) openings.emplace_back(k, opened->file);
    }
    if (openings.empty()) return "";
    const auto [at, file] = openings[b.below(openings.size())];
    std::string& line = lines[at];
    // Half the hits fall on the line's first word, which says what the line is.
    const std::size_t word = line.find(' ');
    const std::size_t where = b.below(b.chance(50) ? word : line.size());
    const std::string what = hitCharacter(b, line, where);
    if (what.empty()) return "";
    raise(d.wants[file], Want::ExactOrTold);
    d.wants[file].nameHit = true;
    d.spans.clear();
    return what + " in the opening line " + std::to_string(at + 1) + " (" + d.posting.files[file].first +
           "), another file after it";
}

// The name on one part's "=ybegin" line of a yEnc posting hit: its numbers, sizes and checks
// still make it the posting's part, and it is joined exact, as other readers join it.
std::string hitPartName(Builder& b, Draft& d) {
    std::vector<std::string>& lines = d.posting.inputs[0];
    std::vector<std::size_t> headers;
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (lines[k].rfind("=ybegin part=", 0) == 0) headers.push_back(k);
    if (headers.size() < 2) return "";
    const std::size_t at = headers[b.below(headers.size())];
    std::string& line = lines[at];
    const std::size_t name = line.find(" name=") + 6;
    const std::string what = hitCharacter(b, line, name + b.below(line.size() - name));
    if (what.empty() || line.size() <= name) return "";
    d.spans.clear();
    return what + " in the name of the part header at line " + std::to_string(at + 1);
}

} // namespace

RandomCase randomCase(std::uint64_t seed, std::size_t index) {
    Builder b{std::mt19937_64(seed * 1000003u + index)};
    const std::size_t forms = formCount();
    Draft d;
    if (b.chance(35)) {
        // Two or three forms in one file, yEnc among them as often as not.
        const std::size_t count = 2 + b.below(2);
        for (std::size_t k = 0; k < count; ++k) {
            std::size_t form = b.below(forms - 1);
            if (form >= kPartsInFiles) ++form;
            Draft one = draftOf(randomForm(b, form), 0);
            if (k == 0)
                d = one;
            else
                append(d, one);
        }
        d.posting.partStarts.clear();
        // Two yEnc postings of one name and the same part numbers: their parts cannot be told
        // apart, one copy of each part is taken and the file is named.
        if (std::count_if(d.posting.files.begin(), d.posting.files.end(),
                          [](const auto& file) { return file.first == "yp.bin"; }) > 1) {
            for (std::size_t i = 0; i < d.wants.size(); ++i)
                if (d.posting.files[i].first == "yp.bin") raise(d.wants[i], Want::ExactOrTold);
            d.label += " [two postings of one name]";
        }
    } else {
        d = draftOf(randomForm(b, b.below(forms)), 0);
    }

    std::string damages;
    // Hits on opening lines and part names are drawn apart, so that every other case stays as
    // it was drawn.
    Builder hit{std::mt19937_64(seed * 7919u + index + 17)};
    if (d.posting.inputs.size() == 1 && d.label.find(" + ") != std::string::npos && hit.chance(25))
        damages = hitOpeningLine(hit, d);
    else if (d.posting.inputs.size() == 1 && d.label == "yenc parts" && hit.chance(30))
        damages = hitPartName(hit, d);
    if (!damages.empty()) {
        damages = "; " + damages;
    } else if (d.posting.inputs.size() == 1 && d.posting.partStarts.size() > 1 &&
               numberedParts(d.posting.form) && b.chance(30)) {
        damages = shuffleParts(b, d);
    } else {
        // Up to three line damages, applied from the last line up so that none moves another.
        struct Place {
            std::size_t span, line;
        };
        std::vector<Place> places;
        for (std::size_t n = b.below(4); n > 0 && !d.spans.empty(); --n) {
            const std::size_t s = b.below(d.spans.size());
            const Span& span = d.spans[s].span;
            places.push_back({s, span.first + b.below(span.last - span.first + 1)});
        }
        std::sort(places.begin(), places.end(), [&](const Place& x, const Place& y) {
            const Span &a = d.spans[x.span].span, &c = d.spans[y.span].span;
            return std::pair(a.input, x.line) > std::pair(c.input, y.line);
        });
        places.erase(std::unique(places.begin(), places.end(),
                                 [&](const Place& x, const Place& y) {
                                     return d.spans[x.span].span.input == d.spans[y.span].span.input &&
                                            x.line == y.line;
                                 }),
                     places.end());
        for (const Place& place : places) {
            const BodySpan& span = d.spans[place.span];
            std::vector<std::string>& lines = d.posting.inputs[span.span.input];
            const std::string name = damageAnyLine(b, lines, place.line, span, d.wants[span.file]);
            if (!name.empty())
                damages += "; " + name + " at line " + std::to_string(place.line + 1) + " (" +
                           d.posting.files[span.file].first + ")";
        }
    }
    // Whole-file damages of transports, on top of the lines' damages.
    if (b.chance(10)) {
        d.posting.lineEnd = b.chance(70) ? "\n" : "\r";
        damages += "; line ends " + std::string(d.posting.lineEnd == "\n" ? "LF" : "CR");
    }
    if (b.chance(10)) {
        for (auto& lines : d.posting.inputs)
            for (std::string& line : lines)
                while (!line.empty() && line.back() == ' ') line.pop_back();
        damages += "; trailing blanks stripped";
    }
    RandomCase c;
    c.label =
        "#" + std::to_string(index) + " " + d.label + " / " + (damages.empty() ? "clean" : damages.substr(2));
    c.posting = std::move(d.posting);
    c.wants = std::move(d.wants);
    return c;
}

} // namespace damaged
