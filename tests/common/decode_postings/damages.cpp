// The damages of the table, each applied to every clean form at every place it fits.
#include "tests/common/decode_postings/damaged_postings.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace damaged {

namespace {

// A character that no body line of the family holds.
char foreignTo(Body body) {
    switch (body) {
    case Body::Base64: return '*';
    case Body::Uue: return '~';
    case Body::Xxe: return '*';
    case Body::BinHex: return '~';
    case Body::Yenc: return 'A';
    }
    return '~';
}

bool carriesCheck(Body body) { return body == Body::Yenc || body == Body::BinHex; }

bool severalInputs(const Posting& p) { return p.inputs.size() > 1; }

// Whether one byte less on a UUE or XXE line needs as many characters as the line's count.
bool keepsCharacterCount(const std::string& line, Body body) {
    static const std::string uue = "`!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_";
    static const std::string xxe = "+-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const std::size_t count = (body == Body::Uue ? uue : xxe).find(line[0]);
    return count > 0 && (count + 2) / 3 == (count + 1) / 3;
}

struct Place {
    std::string where;
    std::size_t input, line;
    std::string file;
};

// The first, a middle and the last body line of the posting (first part, middle part, last part).
std::vector<Place> bodyPlaces(const Posting& p) {
    const Span& first = p.spans.front();
    const Span& middle = p.spans[p.spans.size() / 2];
    const Span& last = p.spans.back();
    return {{"first line", first.input, first.first, first.file},
            {"middle line", middle.input, (middle.first + middle.last) / 2, middle.file},
            {"last line", last.input, last.last, last.file}};
}

std::vector<std::string>& linesOf(Posting& p, std::size_t input) { return p.inputs[input]; }

using LineDamage =
    std::function<bool(std::string& line, std::vector<std::string>& lines, std::size_t at, Body body)>;

struct LineDamageRow {
    std::string name;
    LineDamage apply;
    // The damage leaves the text a clean encoding of other data where the form has no check.
    bool hiddenWithoutCheck = false;
    bool harmless = false;
};

std::vector<LineDamageRow> lineDamages() {
    auto mid = [](const std::string& line) { return line.size() / 2; };
    return {
        {"character deleted",
         [=](std::string& line, auto&, std::size_t, Body) {
             line.erase(mid(line), 1);
             return true;
         }},
        {"character inserted",
         [=](std::string& line, auto&, std::size_t, Body) {
             line.insert(mid(line), 1, line[mid(line) / 2 + 1]);
             return true;
         }},
        {"character replaced",
         [=](std::string& line, auto&, std::size_t, Body body) {
             char& c = line[mid(line)];
             c = body == Body::Yenc ? (c == 'A' ? 'B' : 'A') : foreignTo(body);
             return true;
         }},
        {"several characters deleted",
         [=](std::string& line, auto&, std::size_t, Body) {
             line.erase(mid(line), 4);
             return true;
         }},
        {"line deleted",
         [](std::string&, std::vector<std::string>& lines, std::size_t at, Body) {
             lines.erase(lines.begin() + std::ptrdiff_t(at));
             return true;
         },
         true},
        {"line doubled",
         [](std::string& line, std::vector<std::string>& lines, std::size_t at, Body) {
             const std::string copy = line;
             lines.insert(lines.begin() + std::ptrdiff_t(at), copy);
             return true;
         },
         true},
        {"line emptied",
         [](std::string& line, auto&, std::size_t, Body) {
             line.clear();
             return true;
         },
         true},
        {"line made blank",
         [](std::string& line, auto&, std::size_t, Body) {
             line.assign(line.size(), ' ');
             return true;
         },
         true},
        {"line cut short",
         [=](std::string& line, auto&, std::size_t, Body) {
             line.resize(mid(line));
             return true;
         }},
        {"empty line after",
         [](std::string&, std::vector<std::string>& lines, std::size_t at, Body) {
             lines.insert(lines.begin() + std::ptrdiff_t(at) + 1, "");
             return true;
         },
         false, true},
        {"blank line after",
         [](std::string&, std::vector<std::string>& lines, std::size_t at, Body) {
             lines.insert(lines.begin() + std::ptrdiff_t(at) + 1, "   ");
             return true;
         },
         false, true},
        {"length character changed",
         [](std::string& line, auto&, std::size_t, Body body) {
             if (body != Body::Uue && body != Body::Xxe) return false;
             static const std::string xxe =
                 "+-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
             if (body == Body::Uue)
                 line[0] = char(line[0] - 1);
             else
                 line[0] = xxe[xxe.find(line[0]) - 1];
             return true;
         }},
    };
}

// The clean form again from other data, under the same names.
Posting sameFormOtherData(const Posting& p) {
    for (const Posting& other : cleanForms(1))
        if (other.form == p.form) return other;
    return p;
}

void add(std::vector<std::string>& lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

bool isSplitForm(const Posting& p) { return p.partStarts.size() >= 3; }

// Lines [from, to) of part `part`, for split forms in one input.
std::pair<std::size_t, std::size_t> partLines(const Posting& p, std::size_t part) {
    const std::size_t from = p.partStarts[part];
    const std::size_t to = part + 1 < p.partStarts.size() ? p.partStarts[part + 1] : p.inputs[0].size();
    return {from, to};
}

} // namespace

std::vector<Case> damageTable() {
    std::vector<Case> table;
    for (const Posting& clean : cleanForms()) {
        auto push = [&](const std::string& damage, const std::string& where, Posting p, Demand demand,
                        const std::string& file = "") {
            table.push_back({clean.form + " / " + damage + (where.empty() ? "" : " / " + where), std::move(p),
                             demand, file});
        };
        const Demand whole = severalInputs(clean) ? Demand::ExactOrTold : Demand::Exact;
        push("clean", "", clean, whole);

        for (const LineDamageRow& row : lineDamages())
            for (const Place& place : bodyPlaces(clean)) {
                Posting p = clean;
                std::vector<std::string>& lines = linesOf(p, place.input);
                if (!row.apply(lines[place.line], lines, place.line, clean.body)) continue;
                // A line of blanks is data to yEnc (blanks are bytes there), and a file of several
                // inputs decoded one by one is never whole from one of them.
                const bool harmless =
                    row.harmless && !(clean.body == Body::Yenc && row.name == "blank line after");
                Demand demand = harmless && !severalInputs(clean) ? Demand::Exact : Demand::ExactOrTold;
                if (row.hiddenWithoutCheck && !carriesCheck(clean.body)) demand = Demand::OthersOnly;
                // Four characters less leave Base64 groups whole: only a line shorter than its
                // neighbours shows it, and the last line has none after it.
                if ((row.name == "several characters deleted" || row.name == "line cut short") &&
                    clean.body == Body::Base64 && place.where == "last line")
                    demand = Demand::OthersOnly;
                // A last line whose count, one less, needs as many characters shows it only in the
                // padding bits old encoders left as they were.
                if (row.name == "length character changed" && place.where == "last line" &&
                    keepsCharacterCount(clean.inputs[place.input][place.line], clean.body))
                    demand = Demand::OthersOnly;
                push(row.name, place.where, std::move(p), demand, place.file);
            }

        // Whole-posting damages a transport does.
        {
            Posting p = clean;
            p.lineEnd = "\n";
            push("line ends LF", "", p, whole);
            p.lineEnd = "\r";
            push("line ends CR", "", p, whole);
            p = clean;
            for (auto& lines : p.inputs)
                for (std::string& line : lines)
                    while (!line.empty() && line.back() == ' ') line.pop_back();
            push("trailing blanks stripped", "", p, whole);
        }
        {
            // Everything after the last body line cut away (closing boundary, end line, trailer).
            Posting p = clean;
            const Span& last = p.spans.back();
            p.inputs[last.input].resize(last.last + 1);
            push("end cut away", "", p, Demand::ExactOrTold);
            // Cut at a line end in the middle of the last file's body.
            p = clean;
            const std::size_t middle = (last.first + last.last) / 2;
            p.inputs[last.input].resize(middle + 1);
            // A mail of one part, and the last piece of a split one, have no end mark to miss.
            const bool endMarked = clean.form != "base64 single" && clean.form != "split mail";
            push("cut inside the body", "", p, endMarked ? Demand::ExactOrTold : Demand::OthersOnly,
                 last.file);
            if (clean.form == "base64 multipart" || clean.form == "nested mail") {
                // Saved from the preamble on: the top header that named the boundary is gone.
                auto& lines = p.inputs[0];
                const auto dashes = std::find_if(lines.begin(), lines.end(),
                                                 [](const std::string& l) { return l.rfind("--", 0) == 0; });
                lines.erase(lines.begin(), dashes);
                push("cut inside the body, no top header", "", p, Demand::ExactOrTold);
            }
        }
        if (clean.body == Body::Yenc) {
            // The header's size changed; the trailer agrees with the data.
            Posting p = clean;
            for (auto& lines : p.inputs)
                for (std::string& line : lines)
                    if (line.rfind("=ybegin", 0) == 0) {
                        const std::size_t at = line.find(" size=") + 6;
                        line.insert(at, "1");
                        break;
                    }
            push("size field changed", "", p, Demand::ExactOrTold, clean.files.front().first);
        }
        {
            // A second file of the same name, other bytes, after the first.
            Posting p = clean;
            const Posting other = sameFormOtherData(clean);
            if (severalInputs(clean)) {
                for (const auto& lines : other.inputs) p.inputs.push_back(lines);
            } else {
                p.inputs[0].push_back("");
                add(p.inputs[0], other.inputs[0]);
            }
            for (const auto& file : other.files) p.files.push_back(file);
            push("second file of the same name", "", p, Demand::ExactOrTold);
        }

        // Between the parts of a split or multipart posting.
        if (clean.partStarts.empty()) continue;
        const std::size_t gap = clean.partStarts.size() >= 2 ? 1 : 0;
        if (!severalInputs(clean)) {
            for (const std::string& text : {std::string(), std::string("   ")}) {
                Posting p = clean;
                p.inputs[0].insert(p.inputs[0].begin() + std::ptrdiff_t(clean.partStarts[gap]), text);
                push(text.empty() ? "empty line" : "blank line", "between parts", p, Demand::Exact);
            }
            // A line that looks like body: a copy of the first part's middle body line.
            Posting p = clean;
            const Span& span = clean.spans.front();
            p.inputs[0].insert(p.inputs[0].begin() + std::ptrdiff_t(clean.partStarts[gap]),
                               clean.inputs[0][(span.first + span.last) / 2]);
            // Where no check covers the data, a line of the body's alphabet and length carries no
            // mark of not belonging to it.
            push("text like body", "between parts", p,
                 carriesCheck(clean.body) ? Demand::ExactOrTold : Demand::OthersOnly, span.file);
        }
        // Mail text that people and mail programs put inside a posting in several: a forwarded
        // message's head under its caption after a blank line in a split mail's last piece; a
        // signature with a field whose last line is shaped like a body line between UUE parts.
        if (clean.form == "split mail" && !severalInputs(clean)) {
            Posting p = clean;
            const Span& last = clean.spans.back();
            p.inputs[0].insert(p.inputs[0].begin() + std::ptrdiff_t((last.first + last.last) / 2),
                               {"", "-----Original Message-----", "From: Ann",
                                "Sent: Tuesday, December 15, 2026 10:00 AM", "To: Bob", "Subject: files",
                                ""});
            push("forwarded head after a blank line", "in the last piece", p, Demand::Exact);
        }
        if (clean.form == "uue parts" && !severalInputs(clean)) {
            Posting p = clean;
            // (After the signature's last line, before the blank line that ends it.)
            p.inputs[0].insert(p.inputs[0].begin() + std::ptrdiff_t(clean.partStarts[1] - 1),
                               {"Tel: +1 555 0100", uueBodyLines(randomBytes(45, 7)).front()});
            push("signature with a field and a body line's shape", "between parts", p, Demand::Exact);
        }
        if (!isSplitForm(clean)) continue;
        const std::string name = clean.files.front().first;
        if (severalInputs(clean)) {
            Posting p = clean;
            p.inputs.erase(p.inputs.begin() + 1);
            push("part missing", "", p, Demand::ExactOrTold);
            p = clean;
            std::swap(p.inputs[1], p.inputs[2]);
            push("parts reordered", "", p, Demand::ExactOrTold);
            continue;
        }
        const auto [from2, to2] = partLines(clean, 1);
        auto& cleanLines = clean.inputs[0];
        {
            Posting p = clean;
            p.inputs[0].erase(p.inputs[0].begin() + std::ptrdiff_t(from2),
                              p.inputs[0].begin() + std::ptrdiff_t(to2));
            push("part missing", "", p, Demand::ExactOrTold);
        }
        {
            // The parts in another order, some left out: a split mail's pieces carry their
            // numbers and are joined by them; other forms' parts are named.
            const auto part = [&](std::size_t n) {
                const auto [from, to] = partLines(clean, n);
                return std::vector<std::string>(cleanLines.begin() + std::ptrdiff_t(from),
                                                cleanLines.begin() + std::ptrdiff_t(to));
            };
            const Demand joined = clean.form == "split mail" ? Demand::Exact : Demand::ExactOrTold;
            const std::pair<const char*, std::vector<std::size_t>> orders[] = {
                {"parts reordered", {0, 2, 1}},
                {"parts reversed", {2, 1, 0}},
                {"last part first", {2, 0, 1}},
                {"part missing, the rest reversed", {2, 0}},
            };
            for (const auto& [damage, order] : orders) {
                Posting p = clean;
                std::vector<std::string> lines(cleanLines.begin(),
                                               cleanLines.begin() + std::ptrdiff_t(clean.partStarts[0]));
                for (const std::size_t n : order) add(lines, part(n));
                p.inputs[0] = lines;
                push(damage, "", p, order.size() == 3 ? joined : Demand::ExactOrTold);
            }
        }
        {
            // Part 2 twice: first with other bytes, then the good one.
            Posting p = clean;
            std::vector<std::string> other(cleanLines.begin() + std::ptrdiff_t(from2),
                                           cleanLines.begin() + std::ptrdiff_t(to2));
            const Span& span = clean.spans[1];
            for (std::size_t line = span.first; line <= span.last; ++line) {
                std::string& text = other[line - from2];
                if (text.size() > 8) std::rotate(text.begin() + 2, text.begin() + 4, text.end() - 2);
            }
            p.inputs[0].insert(p.inputs[0].begin() + std::ptrdiff_t(from2), other.begin(), other.end());
            push("part doubled with other bytes", "", p, Demand::ExactOrTold, name);
        }
    }
    return table;
}

} // namespace damaged
