/*
 * Builds one random test input from a seed and states beside each file what a decoder owes for it.
 * Pieces are first appended to one list of lines, and as each arrives, its files' body, opening
 * and ending lines and the lines that can be hit are recorded as absolute line numbers. Those
 * records are never updated, so the cut, which only drops the tail, comes first, and the other
 * damages then run from the bottom up. A damage can raise the grade of the files it touches, and
 * the files still left are copied out with their grades.
 */
#include "tests/common/decode_postings/random_mail_postings.h"

#include "tests/common/decode_postings/outside_encoders.h"

#include <algorithm>
#include <random>

namespace damaged {

namespace {

using outside::Encoder;

// One file of the input: where its lines stand and what a user must get from it.
struct FileAt {
    std::string name, bytes;
    Body body = Body::Base64;
    // Line numbers count from 0 in the whole input and both ends belong to the span; a file
    // without body lines has no span.
    std::vector<std::pair<std::size_t, std::size_t>> spans; // its body lines, first to last
    std::size_t start = 0, end = 0; // the line that opens it (a begin, a header) and the one that ends it
    bool endMarked = true;          // an end line, a closing boundary or a checksum ends it
    bool dashBoundary = false;      // its mail's boundary is "-", as mpack writes it
    FileWant want;
};

// A line that names or bounds files (a begin, yEnc, header or boundary line): damage from `from`.
struct Mark {
    // `from` is the first column a hit may fall on, so the words that say what the line is stay
    // intact: 10 for "begin 644 name" spares "begin 644 ".
    std::size_t line = 0, from = 0;
    std::vector<std::size_t> files;
};

struct Draw {
    std::vector<std::string> lines;
    std::vector<FileAt> files;
    std::vector<Mark> marks;
    std::vector<std::string> forms;
};

// One engine feeds every choice in order, so a draw added or left out changes what is drawn after
// it for the same seed. An upper limit of 0 gives 0 without a draw, and chance(15) is true for the
// values 0 to 14 out of 0 to 99.
struct Random {
    std::mt19937_64 engine;
    std::size_t below(std::size_t n) { return n == 0 ? 0 : std::size_t(engine() % n); }
    bool chance(unsigned percent) { return below(100) < percent; }
};

// A grade only goes up, by the order of the Want values, so several damages to one file leave the
// highest. The reason kept is that of the first damage to reach Unjudged, as a second one returns
// early.
void raiseTo(FileWant& want, Want to, const std::string& why = {}) {
    if (to <= want.want) return;
    want.want = to;
    if (to == Want::Unjudged) want.why = why;
}

bool startsWith(const std::string& line, const std::string& head) { return line.rfind(head, 0) == 0; }

std::string lowered(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

// Mail text people and mailers put between and inside bodies.
std::vector<std::string> mailText(Random& r) {
    // The caller tells these texts apart by shape: more than three lines means the forwarded head,
    // and a first line of "-----" the rule of dashes. A new text has to keep to that or it is
    // graded as the wrong kind.
    switch (r.below(5)) {
    case 0: return {"-- "};
    case 1: return {"-----"};
    case 2: return {"> see you soon", "> ann"};
    case 3:
        return {"----- Forwarded message -----", "From: Ann <ann@example.com>",
                "Date: Tue, 15 Dec 2026 10:00:00", "Subject: the files", ""};
    default: return {"-- ", "Ann", "www.example.com/ann"};
    }
}

// Draws again until the name is not in `taken`, which lasts for the whole case, so files made by
// outside encoders never share a name. A draw may read "report_42 copy.zip".
std::string randomName(Random& r, std::vector<std::string>& taken) {
    static const char* const words[] = {"photo", "report", "song", "Backup", "scan", "map", "tune", "notes"};
    static const char* const endings[] = {".bin", ".jpg", ".zip", ".dat", ".tar.gz", ".PNG", ""};
    for (;;) {
        std::string name = words[r.below(std::size(words))];
        if (r.chance(50)) name += "_" + std::to_string(r.below(1000));
        if (r.chance(20)) name += " copy";
        name += endings[r.below(std::size(endings))];
        if (std::find(taken.begin(), taken.end(), name) == taken.end()) {
            taken.push_back(name);
            return name;
        }
    }
}

std::size_t randomSize(Random& r) {
    if (r.chance(15)) return 0;
    return r.chance(30) ? 1 + r.below(60) : 1 + r.below(4000);
}

// The files an outside encoder's lines hold, in the order `files` gave them, appended to `draw`.
void locate(Draw& draw, std::size_t offset, const std::vector<std::string>& lines,
            const outside::Files& files) {
    std::size_t next = 0;
    std::vector<std::size_t> boundaries;
    const auto add = [&](Body body, std::size_t first, std::size_t last, std::size_t start, std::size_t end,
                         bool marked) {
        if (next >= files.size()) return;
        FileAt file;
        file.name = files[next].first;
        file.bytes = files[next].second;
        ++next;
        file.body = body;
        // An empty file's first line lies after its last (a begin at 4 with its "`" at 5 gives 5
        // and 4), so it gets no span and no body damage can be drawn for it.
        if (first <= last) file.spans.push_back({offset + first, offset + last});
        file.start = offset + start;
        file.end = offset + end;
        file.endMarked = marked;
        file.dashBoundary = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("boundary=\"-\"") != std::string::npos;
        });
        draw.files.push_back(file);
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (startsWith(line, "begin-base64 ")) {
            std::size_t j = i + 1;
            while (j < lines.size() && lines[j] != "====") ++j;
            // The mark is stored before the file, so draw.files.size() is the index the file is
            // about to get. Column 17 is the first one after "begin-base64 644 ".
            draw.marks.push_back({offset + i, 17, {draw.files.size()}});
            add(Body::Base64, i + 1, j - 1, i, std::min(j, lines.size() - 1), j < lines.size());
            i = j;
        } else if (startsWith(line, "begin ")) {
            std::size_t j = i + 1;
            while (j < lines.size() && lines[j] != "`" && lines[j] != "end") ++j;
            // The body stops at the "`" line, but the file ends at its "end" line, so a cut
            // between the two still counts as a cut of this file.
            std::size_t end = j;
            while (end < lines.size() && lines[end] != "end") ++end;
            draw.marks.push_back({offset + i, 10, {draw.files.size()}});
            add(Body::Uue, i + 1, j - 1, i, std::min(end, lines.size() - 1), end < lines.size());
            i = end;
        } else if (startsWith(line, "(This file must be converted")) {
            std::size_t f = i + 1;
            while (f < lines.size() && !startsWith(lines[f], ":")) ++f;
            std::size_t last = f;
            // A line ending in ":" closes the body. On the opening line a lone ":" is the opening
            // colon itself, so there at least two characters are needed, which lets a body of one
            // line both open and close.
            while (last < lines.size() && (last == f ? lines[last].size() < 2 || lines[last].back() != ':'
                                                     : lines[last].empty() || lines[last].back() != ':'))
                ++last;
            last = std::min(last, lines.size() - 1);
            add(Body::BinHex, f, last, i, last, true);
            i = last;
        } else if (startsWith(lowered(line), "content-transfer-encoding: base64")) {
            std::size_t b = i;
            while (b < lines.size() && !lines[b].empty()) ++b;
            std::size_t k = b + 1;
            while (k < lines.size() && !startsWith(lines[k], "--")) ++k;
            // Empty lines before the boundary are not body lines. For an empty file `last` comes
            // down to b + 1, so the span's end lies before its start and the span is left out.
            std::size_t last = k;
            while (last > b + 1 && lines[last - 1].empty()) --last;
            std::size_t header = i;
            while (header > 0 && !lines[header - 1].empty() && !startsWith(lines[header - 1], "--")) --header;
            // The search for name=" also meets the tail of filename=", so a line with either
            // parameter is marked, from the first character of the name, 6 past the match.
            for (std::size_t h = header; h < b; ++h)
                if (const std::size_t at = lines[h].find("name=\""); at != std::string::npos)
                    draw.marks.push_back({offset + h, at + 6, {draw.files.size()}});
            add(Body::Base64, b + 1, last - 1, header, k < lines.size() ? k : lines.size() - 1,
                k < lines.size());
            // The scan goes on from the empty line after the headers, not from the body's end, so
            // that the boundary line after the body is still collected.
            i = b;
        } else if (startsWith(line, "--") && line.size() > 2) {
            boundaries.push_back(i);
        }
    }
    // A boundary line bounds the file before it and the one after it.
    for (const std::size_t b : boundaries) {
        Mark mark{offset + b, 2, {}};
        for (std::size_t f = 0; f < draw.files.size(); ++f)
            if (draw.files[f].end == offset + b ||
                (draw.files[f].start > offset + b && draw.files[f].start <= offset + b + 2))
                mark.files.push_back(f);
        if (!mark.files.empty()) draw.marks.push_back(mark);
    }
}

// One of the suite's own forms, its files and lines appended to `draw`.
void ownForm(Draw& draw, Random& r, std::size_t form) {
    // (Forms cut into parts need a few lines for each.)
    const Posting p = cleanForm(form, std::uint32_t(r.engine()), 300 + r.below(3000), 1 + r.below(2000));
    const std::size_t offset = draw.lines.size();
    draw.lines.insert(draw.lines.end(), p.inputs[0].begin(), p.inputs[0].end());
    const std::vector<std::string>& lines = p.inputs[0];
    const std::size_t firstFile = draw.files.size();
    for (const auto& [name, bytes] : p.files) {
        FileAt file;
        file.name = name;
        file.bytes = bytes;
        file.body = p.body;
        for (const Span& span : p.spans)
            if (span.file == name) file.spans.push_back({offset + span.first, offset + span.last});
        file.start = file.spans.front().first - std::min<std::size_t>(file.spans.front().first - offset, 3);
        std::size_t end = file.spans.back().second - offset;
        // Looks at most three lines past the last body line for the mark that ends the file; if
        // none comes, the third line further is taken, or the form's last.
        while (end + 1 < lines.size() && end < file.spans.back().second - offset + 3 &&
               !(lines[end] == "end" || lines[end] == "====" || startsWith(lines[end], "=yend") ||
                 startsWith(lines[end], "--")))
            ++end;
        file.end = offset + end;
        file.endMarked = p.form != "base64 single";
        draw.files.push_back(file);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::size_t from = 0;
        for (const auto& [head, at] : {std::pair<const char*, std::size_t>{"=ybegin ", 8},
                                       {"=ypart ", 7},
                                       {"=yend ", 6},
                                       {"begin 644 ", 10},
                                       {"--", 2}})
            if (startsWith(lines[i], head) && lines[i].size() > at) from = at;
        if (from == 0) continue;
        Mark mark{offset + i, from, {}};
        for (std::size_t f = firstFile; f < draw.files.size(); ++f)
            if (draw.files[f].start <= offset + i + 2 && offset + i <= draw.files[f].end)
                mark.files.push_back(f);
        if (mark.files.empty())
            for (std::size_t f = firstFile; f < draw.files.size(); ++f) mark.files.push_back(f);
        draw.marks.push_back(mark);
    }
    draw.forms.push_back(p.form);
}

// One piece of the input: an outside encoder's files, or one of the suite's own forms.
void addPiece(Draw& draw, Random& r, std::vector<std::string>& names, const std::string& folder,
              std::vector<std::size_t>& ownUsed) {
    static const std::pair<Encoder, const char*> encoders[] = {{Encoder::Uuencode, "uuencode"},
                                                               {Encoder::UuencodeBase64, "uuencode -m"},
                                                               {Encoder::Binhex, "binhex"},
                                                               {Encoder::Mpack, "mpack"},
                                                               {Encoder::PythonMulti, "python multipart"},
                                                               {Encoder::PythonSingle, "python single"}};
    const std::size_t pick = r.below(std::size(encoders) + 2);
    if (pick >= std::size(encoders)) {
        // The suite's own forms but the one cut into several inputs, each once.
        std::size_t form = 0;
        // This ends only while some allowed form is unused; a case has at most three pieces, so at
        // most two are taken by now.
        do form = r.below(formCount());
        while (form == 10 || std::find(ownUsed.begin(), ownUsed.end(), form) != ownUsed.end());
        ownUsed.push_back(form);
        ownForm(draw, r, form);
        return;
    }
    const auto& [encoder, label] = encoders[pick];
    outside::Files files;
    const std::size_t count = encoder == Encoder::PythonMulti ? 1 + r.below(3) : 1;
    for (std::size_t k = 0; k < count; ++k) {
        const std::string name = randomName(r, names);
        files.push_back({name, randomBytes(randomSize(r), std::uint32_t(r.engine()))});
    }
    const std::optional<std::string> text = outside::encode(encoder, files, folder);
    if (!text) return; // not installed here
    const std::vector<std::string> lines = linesOf(*text);
    const std::size_t offset = draw.lines.size();
    draw.lines.insert(draw.lines.end(), lines.begin(), lines.end());
    locate(draw, offset, lines, files);
    draw.forms.push_back(label);
}

// What a damage to a body line of `file` asks: the checked forms show it, the others may not.
void lineMoved(FileAt& file) {
    if (file.body == Body::Yenc || file.body == Body::BinHex)
        raiseTo(file.want, Want::ExactOrTold);
    else
        raiseTo(file.want, Want::Unjudged,
                "a whole body line lost, doubled or moved leaves a clean encoding");
}

} // namespace

RandomCase randomMailCase(std::uint64_t seed, std::size_t index, const std::string& folder) {
    Random r{std::mt19937_64(seed * 7368787u + index)};
    Draw draw;
    std::vector<std::string> names;
    std::vector<std::size_t> ownUsed;
    const std::size_t pieces = 1 + r.below(3);
    for (std::size_t k = 0; k < pieces; ++k) {
        if (k > 0) {
            draw.lines.push_back("");
            if (r.chance(40)) {
                const std::vector<std::string> text = mailText(r);
                draw.lines.insert(draw.lines.end(), text.begin(), text.end());
                draw.lines.push_back("");
            }
        }
        addPiece(draw, r, names, folder + "/enc", ownUsed);
    }
    std::string damages;
    std::vector<bool> removed(draw.files.size(), false);

    // The input cut short, at a line's end or inside it.
    std::size_t cut = draw.lines.size();
    if (r.chance(15) && draw.lines.size() > 2) {
        cut = 1 + r.below(draw.lines.size() - 1);
        const bool inside = r.chance(50) && draw.lines[cut].size() > 1;
        if (inside) {
            draw.lines[cut].resize(1 + r.below(draw.lines[cut].size() - 1));
            ++cut;
        }
        draw.lines.resize(cut);
        const std::size_t whole = inside ? cut - 1 : cut; // lines before it are whole
        for (std::size_t f = 0; f < draw.files.size(); ++f) {
            FileAt& file = draw.files[f];
            if (file.end < whole) continue;
            if (file.start >= cut) {
                removed[f] = true; // nothing of it is left
                continue;
            }
            if (file.spans.empty() || file.spans.front().first >= whole)
                raiseTo(file.want, Want::Unjudged, "cut before its first body line");
            else if (!file.endMarked && (!inside || file.body == Body::Base64))
                raiseTo(
                    file.want, Want::Unjudged,
                    "a body without an end mark cut at a line's end, or a Base64 one inside its last line, "
                    "may be a clean shorter encoding");
            else
                raiseTo(file.want, Want::ExactOrTold);
        }
        damages += "; cut at line " + std::to_string(cut) + (inside ? " inside it" : "");
    }

    // Up to three damages above the cut, made from the last line up so that none moves another.
    struct Place {
        std::size_t line, file, kind;
        bool mark;
        std::size_t markIndex;
    };
    std::vector<Place> places;
    for (std::size_t n = r.below(4); n > 0; --n) {
        if (r.chance(25) && !draw.marks.empty()) {
            const std::size_t m = r.below(draw.marks.size());
            // The cut may have removed the marked line or shortened it to before `from`; the line
            // number is tested first, as it would otherwise index past the end. A refused place
            // still uses up one of the draws.
            if (draw.marks[m].line < cut && draw.marks[m].from < draw.lines[draw.marks[m].line].size())
                places.push_back({draw.marks[m].line, 0, 0, true, m});
            continue;
        }
        std::vector<std::size_t> withBody;
        for (std::size_t f = 0; f < draw.files.size(); ++f)
            if (!draw.files[f].spans.empty() && !removed[f]) withBody.push_back(f);
        if (withBody.empty()) break;
        const std::size_t f = withBody[r.below(withBody.size())];
        const auto& span = draw.files[f].spans[r.below(draw.files[f].spans.size())];
        const std::size_t line = span.first + r.below(span.second - span.first + 1);
        // Spans can still reach past the cut, so this also keeps the index inside the lines. The
        // last line left is not drawn, as a swap needs the line after it.
        if (line + 1 >= cut) continue;
        std::size_t kind = r.below(4);
        if (kind == 2 && line + 1 > span.second) kind = 0; // swapped within the body only
        places.push_back({line, f, kind, false, 0});
    }
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.line > b.line; });
    places.erase(
        std::unique(places.begin(), places.end(),
                    [](const Place& a, const Place& b) { return a.line == b.line || a.line == b.line + 1; }),
        places.end());
    for (const Place& place : places) {
        std::string& line = draw.lines[place.line];
        const auto at = draw.lines.begin() + std::ptrdiff_t(place.line);
        if (place.mark) {
            const Mark& mark = draw.marks[place.markIndex];
            const std::size_t where = mark.from + r.below(line.size() - mark.from);
            // (A name hit by a path's separator loses what stood before it: not drawn.)
            char c = char(33 + r.below(94));
            // A draw equal to the old character would change nothing, so it becomes 'x', or 'y'
            // where an 'x' stood; the separators go the same way. The line keeps its length.
            if (c == line[where] || c == '/' || c == '\\' || c == ':') c = line[where] == 'x' ? 'y' : 'x';
            line[where] = c;
            // Marks of begin, yEnc and name lines start past column 2, so a hit there counts as a
            // hit on the name; on a boundary line, with `from` 2, it does so only if the line
            // holds the file's name.
            for (const std::size_t f : mark.files) {
                raiseTo(draw.files[f].want, Want::ExactOrTold);
                if (line.find(draw.files[f].name) != std::string::npos || mark.from > 2)
                    draw.files[f].want.nameHit = true;
            }
            damages += "; character hit in line " + std::to_string(place.line + 1);
            continue;
        }
        FileAt& file = draw.files[place.file];
        // A BinHex body's first line holds its header, where its name stands.
        if (file.body == Body::BinHex && place.line == file.spans.front().first && place.kind < 3)
            file.want.toldAs = {"The BinHex data is damaged"};
        switch (place.kind) {
        case 0:
            // `line` and `at` point into the vector and are not to be used once it has changed;
            // the texts for the label build on place.line instead.
            draw.lines.erase(at);
            lineMoved(file);
            if (file.spans.size() == 1 && file.spans.front().first == file.spans.front().second)
                raiseTo(file.want, Want::Unjudged, "its only body line deleted: no body is left to find");
            damages += "; line " + std::to_string(place.line + 1) + " deleted";
            break;
        case 1:
            draw.lines.insert(at, line);
            lineMoved(file);
            damages += "; line " + std::to_string(place.line + 1) + " doubled";
            break;
        case 2:
            std::swap(draw.lines[place.line], draw.lines[place.line + 1]);
            lineMoved(file);
            damages += "; lines " + std::to_string(place.line + 1) + " and " +
                       std::to_string(place.line + 2) + " swapped";
            break;
        default: {
            const std::vector<std::string> text = mailText(r);
            draw.lines.insert(at + 1, text.begin(), text.end());
            // (A rule of dashes in a mail whose boundary is "-" is its closing boundary.)
            const bool headers = text.size() > 3, boundary = file.dashBoundary && text.front() == "-----";
            // Plain text inside a body may be skipped without notice, so the milder grade fits.
            // Header lines, a closing boundary, or text in yEnc, where nearly any character can be
            // data, may cost the file bytes, and then it has to be told.
            raiseTo(file.want, headers || boundary || file.body == Body::Yenc ? Want::ExactOrTold
                                                                              : Want::ExactMaybeTold);
            damages += "; \"" + text.front() + "\"" + (text.size() > 1 ? " and more" : "") + " after line " +
                       std::to_string(place.line + 1);
        }
        }
    }

    RandomCase c;
    std::string forms;
    for (const std::string& form : draw.forms) forms += (forms.empty() ? "" : " + ") + form;
    c.label =
        "#" + std::to_string(index) + " " + forms + " / " + (damages.empty() ? "clean" : damages.substr(2));
    c.posting.form = forms;
    c.posting.inputs = {draw.lines};
    // Files and wants are filled in step, so wants[i] grades files[i]; a file cut away whole
    // appears in neither.
    for (std::size_t f = 0; f < draw.files.size(); ++f) {
        if (removed[f]) continue;
        c.posting.files.push_back({draw.files[f].name, draw.files[f].bytes});
        c.wants.push_back(draw.files[f].want);
    }
    return c;
}

} // namespace damaged
