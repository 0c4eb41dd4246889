/*
 * Builds well-formed encoded postings line by line from seeded pseudo-random data, and stores with
 * each one the bytes a decoder should return and the index ranges of its body lines. cleanForms()
 * and cleanForm() call a builder through the kForms table; the builder makes the data, writes the
 * headers and takes body lines either from the sample encoders or, through encoded(), from the
 * codec itself. Span and part indices are read from the line list while it grows, so anything
 * inserted before them later makes them stale. Lines stay without their ends until inputTexts()
 * joins them with the posting's own lineEnd.
 */
#include "tests/common/decode_postings/damaged_postings.h"

#include "platform/codec/codec.h"
#include "tests/smalldecoder/sample_encodings.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <random>

namespace damaged {

namespace {

// Only CR LF separates lines; a lone LF stays inside its line. Empty lines in the middle are kept,
// but a final CR LF adds no empty line after it: "a\r\n\r\nb\r\n" gives "a", "" and "b". A
// remainder without a line end becomes the last line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at));
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

void add(std::vector<std::string>& lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

// Appends body lines and returns their span.
Span addBody(std::vector<std::string>& lines, const std::vector<std::string>& body, const std::string& file,
             std::size_t input = 0) {
    // The span must be computed before the body is appended, while lines.size() is still the index
    // of the first body line. The last index is inclusive, so the body needs at least one line: 7
    // header lines and 51 body lines give 7 to 57.
    Span span{input, lines.size(), lines.size() + body.size() - 1, file};
    add(lines, body);
    return span;
}

// Feeds a string to encodeStream(). It keeps a reference, so the string must outlive the source,
// and once everything has been handed out read() returns 0.
class OneBlockSource final : public codec::ByteSource {
public:
    explicit OneBlockSource(const std::string& data) : data_(data) {}
    std::size_t read(char* dst, std::size_t capacity) override {
        const std::size_t n = std::min(capacity, data_.size() - at_);
        data_.copy(dst, n, at_);
        at_ += n;
        return n;
    }

private:
    const std::string& data_;
    std::size_t at_ = 0;
};

// The codec's own encoding, from its first body-related line on (the header block dropped).
std::vector<std::string> encoded(const std::string& data, codec::Encoding kind, const std::string& name,
                                 const std::string& from) {
    OneBlockSource source(data);
    codec::StringSink sink;
    codec::encodeStream(source, data.size(), sink, kind, name);
    std::vector<std::string> lines = splitLines(sink.data());
    // rfind with position 0 is a prefix test. If no line starts with the given text, all lines are
    // erased and the result is empty, while the builders call front() on it; the prefix therefore
    // has to match what the codec writes.
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return line.rfind(from, 0) == 0; });
    lines.erase(lines.begin(), first);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

const std::string kBoundary = "=_b0und4ry_7";

// The form string is more than a label: damageTable() compares it with literals such as "split
// mail" and finds the same form made from other data by it. It must be unique among the forms and
// be changed in both places together.
Posting named(std::string form, Body body) {
    Posting p;
    p.form = std::move(form);
    p.body = body;
    return p;
}

// The empty string at the end is the blank line that closes the part's headers, so body lines can
// be appended directly after it.
std::vector<std::string> mimePartHead(const std::string& name, const std::string& boundary = kBoundary) {
    return {"--" + boundary, "Content-Type: application/octet-stream; name=\"" + name + "\"",
            "Content-Transfer-Encoding: base64", "Content-Disposition: attachment; filename=\"" + name + "\"",
            ""};
}

Posting base64Single(std::uint32_t seed, std::size_t size, std::size_t other) {
    Posting p = named("base64 single", Body::Base64);
    const std::string data = randomBytes(size, seed);
    std::vector<std::string> lines = {"From: poster@example.com",
                                      "Subject: single.bin",
                                      "MIME-Version: 1.0",
                                      "Content-Type: application/octet-stream; name=\"single.bin\"",
                                      "Content-Transfer-Encoding: base64",
                                      "Content-Disposition: attachment; filename=\"single.bin\"",
                                      ""};
    // With the table's 2900 bytes at 57 a line this makes 51 body lines, the last one holding 50
    // bytes. The seven header lines before them put the span at 7 to 57.
    p.spans.push_back(addBody(lines, base64BodyLines(data), "single.bin"));
    p.inputs = {lines};
    p.files = {{"single.bin", data}};
    return p;
}

// Ends with the preamble and a blank line, so a boundary line can follow at once. No line here
// starts with "--", which damageTable() needs when it drops the top header by searching for the
// first line that does.
std::vector<std::string> mailHead(const std::string& subject, const std::string& boundary = kBoundary) {
    return {"From: poster@example.com",
            "Subject: " + subject,
            "MIME-Version: 1.0",
            "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"",
            "",
            "This is a multi-part message in MIME format.",
            ""};
}

Posting base64Multipart(std::uint32_t seed, std::size_t size, std::size_t other) {
    Posting p = named("base64 multipart", Body::Base64);
    const std::string a = randomBytes(size, seed), b = randomBytes(other, seed + 1);
    std::vector<std::string> lines = mailHead("two files");
    add(lines, mimePartHead("first.bin"));
    p.spans.push_back(addBody(lines, base64BodyLines(a), "first.bin"));
    // Only the second part's start is recorded. damageTable() takes a single entry as the gap
    // between two parts, and fewer than three entries keep this form out of the reordering and
    // missing-part damages.
    p.partStarts.push_back(lines.size());
    add(lines, mimePartHead("second.bin"));
    p.spans.push_back(addBody(lines, base64BodyLines(b), "second.bin"));
    lines.push_back("--" + kBoundary + "--");
    p.inputs = {lines};
    p.files = {{"first.bin", a}, {"second.bin", b}};
    return p;
}

Posting nestedMail(std::uint32_t seed, std::size_t size, std::size_t other) {
    Posting p = named("nested mail", Body::Base64);
    const std::string inner = randomBytes(size, seed), outer = randomBytes(other, seed + 1);
    // The inner mail needs a boundary of its own: with the outer one, its closing line would end
    // the outer multipart and outer.bin would fall behind the end.
    const std::string innerBoundary = "=_inner_3";
    std::vector<std::string> lines = mailHead("forwarded");
    add(lines, {"--" + kBoundary, "Content-Type: text/plain", "", "See the mail below.", ""});
    add(lines, {"--" + kBoundary, "Content-Type: message/rfc822", ""});
    add(lines, mailHead("inner", innerBoundary));
    add(lines, mimePartHead("inner.bin", innerBoundary));
    p.spans.push_back(addBody(lines, base64BodyLines(inner), "inner.bin"));
    add(lines, {"--" + innerBoundary + "--", ""});
    p.partStarts.push_back(lines.size());
    add(lines, mimePartHead("outer.bin"));
    p.spans.push_back(addBody(lines, base64BodyLines(outer), "outer.bin"));
    lines.push_back("--" + kBoundary + "--");
    p.inputs = {lines};
    p.files = {{"inner.bin", inner}, {"outer.bin", outer}};
    return p;
}

// A mail split by message/partial into three, saved one after another in a mailbox.
Posting splitMail(std::uint32_t seed, std::size_t size, std::size_t other) {
    Posting p = named("split mail", Body::Base64);
    const std::string data = randomBytes(size, seed);
    const std::vector<std::string> body = base64BodyLines(data);
    // Rounded up so that three pieces hold every line: 4400 bytes at 57 a line are 78 lines, 26 a
    // piece.
    const std::size_t third = (body.size() + 2) / 3;
    std::vector<std::string> lines;
    for (std::size_t part = 0; part < 3; ++part) {
        p.partStarts.push_back(lines.size());
        const std::string n = std::to_string(part + 1);
        // The id joins the three pieces and contains the seed, so a second posting of the same
        // file name made from another seed has another id and its pieces are not mixed with these.
        add(lines, {"From poster@example.com Tue Dec 15 10:00:0" + n + " 2026", "From: poster@example.com",
                    "Subject: split.bin (" + n + "/3)", "MIME-Version: 1.0",
                    "Content-Type: message/partial; number=" + n + "; total=3;",
                    "\tid=\"" + std::to_string(seed) + ".1765792800@example.com\"", ""});
        // The headers of the enclosed mail appear once, in the first piece; the later pieces go on
        // with bare body lines after their own message/partial headers.
        if (part == 0)
            add(lines, {"Message-ID: <" + std::to_string(seed) + ".1765792800@example.com>",
                        "MIME-Version: 1.0", "Content-Type: application/octet-stream; name=\"split.bin\"",
                        "Content-Transfer-Encoding: base64",
                        "Content-Disposition: inline; filename=\"split.bin\"", ""});
        // Both ends are clamped to the body's size, because rounding up can use up the lines
        // early: 4 lines give a third of 2 and pieces of 2, 2 and 0 lines.
        const auto from = body.begin() + std::ptrdiff_t(std::min(body.size(), part * third));
        const auto to = body.begin() + std::ptrdiff_t(std::min(body.size(), (part + 1) * third));
        p.spans.push_back(addBody(lines, std::vector<std::string>(from, to), "split.bin"));
        // The blank line separates this message from the next "From " line, as the mailbox format
        // expects. It lies outside the span but inside the part, since the next part start is
        // taken after it.
        lines.push_back("");
    }
    p.inputs = {lines};
    p.files = {{"split.bin", data}};
    return p;
}

Posting uueSingle(std::uint32_t seed, std::size_t size, std::size_t other) {
    Posting p = named("uue single", Body::Uue);
    const std::string data = randomBytes(size, seed);
    std::vector<std::string> lines = {"Subject: uu.bin", "", "begin 644 uu.bin"};
    std::vector<std::string> body = uueBodyLines(data);
    // Drops the zero-length line so that the span ends at the last line with data; the line is
    // written again by hand before "end".
    body.pop_back();
    p.spans.push_back(addBody(lines, body, "uu.bin"));
    add(lines, {"`", "end"});
    p.inputs = {lines};
    p.files = {{"uu.bin", data}};
    return p;
}

// Three parts as a newsreader saves them: each with its article's headers and a signature.
Posting uueParts(std::uint32_t seed, std::size_t size, std::size_t other) {
    Posting p = named("uue parts", Body::Uue);
    const std::string data = randomBytes(size, seed);
    std::vector<std::string> body = uueBodyLines(data);
    body.pop_back();
    // Rounding up leaves the shortage to the last part: a body of 116 lines is divided into 39, 39
    // and 38.
    const std::size_t third = (body.size() + 2) / 3;
    std::vector<std::string> lines;
    for (std::size_t part = 0; part < 3; ++part) {
        p.partStarts.push_back(lines.size());
        add(lines,
            {"From: poster@example.com", "Subject: parts.bin (" + std::to_string(part + 1) + "/3)",
             "Lines: " + std::to_string(third), "", part == 0 ? "begin 644 parts.bin" : "BEGIN -- CUT HERE"});
        const auto from = body.begin() + std::ptrdiff_t(part * third);
        const auto to = body.begin() + std::ptrdiff_t(std::min(body.size(), (part + 1) * third));
        p.spans.push_back(addBody(lines, std::vector<std::string>(from, to), "parts.bin"));
        // Only the last part carries the zero-length line and "end"; the others get a cut mark and
        // a signature. The empty line that closes the signature is the part's last line, and
        // damageTable() relies on that when it inserts signature text at the next part's start
        // minus one.
        if (part == 2)
            add(lines, {"`", "end"});
        else
            add(lines, {"END -- CUT HERE", "-- ", "poster", ""});
    }
    p.inputs = {lines};
    p.files = {{"parts.bin", data}};
    return p;
}

// As POSIX uuencode -m writes it: 45 bytes a line, "====" at the end.
Posting beginBase64(std::uint32_t seed, std::size_t size, std::size_t other) {
    Posting p = named("begin-base64", Body::Base64);
    const std::string data = randomBytes(size, seed);
    std::vector<std::string> lines = {"Subject: m.bin", "", "begin-base64 644 m.bin"};
    // 45 bytes encode to 60 characters. The table's 2600 bytes give 58 lines, the last one holding
    // 35 bytes.
    p.spans.push_back(addBody(lines, base64BodyLines(data, 45), "m.bin"));
    lines.push_back("====");
    p.inputs = {lines};
    p.files = {{"m.bin", data}};
    return p;
}

Posting xxe(std::uint32_t seed, std::size_t size, std::size_t other) {
    Posting p = named("xxe", Body::Xxe);
    const std::string data = randomBytes(size, seed);
    std::vector<std::string> lines = {"Subject: xx.bin", ""};
    // Since encoded() removes the header block and trailing empty lines, the first element is the
    // "begin" line and the last two are the zero-length line and "end". The slices below count
    // from both ends and depend on this.
    std::vector<std::string> code = encoded(data, codec::Encoding::Xxe, "xx.bin", "begin ");
    lines.push_back(code.front());
    // The body: every line between "begin" and the zero-length line.
    p.spans.push_back(addBody(lines, std::vector<std::string>(code.begin() + 1, code.end() - 2), "xx.bin"));
    add(lines, {code.end() - 2, code.end()});
    p.inputs = {lines};
    p.files = {{"xx.bin", data}};
    return p;
}

// The caller has not appended these lines yet, so `at` tells which index the first of them will
// get. "=ybegin" takes that index and the body starts one later: with `at` 2 and 24 body lines the
// span is 3 to 26.
std::vector<std::string> yencFile(const std::string& name, const std::string& data, Span& span,
                                  std::size_t at) {
    std::vector<std::string> lines = {"=ybegin line=128 size=" + std::to_string(data.size()) +
                                      " name=" + name};
    const std::vector<std::string> body = yencBodyLines(data);
    span = Span{0, at + 1, at + body.size(), name};
    add(lines, body);
    lines.push_back("=yend size=" + std::to_string(data.size()) + " crc32=" + crc32Hex(data));
    return lines;
}

Posting yencSingle(std::uint32_t seed, std::size_t size, std::size_t other) {
    Posting p = named("yenc single", Body::Yenc);
    const std::string data = randomBytes(size, seed);
    std::vector<std::string> lines = {"Subject: y.bin", ""};
    Span span;
    // lines.size() is evaluated as an argument before add() changes the list, so it is the index
    // at which "=ybegin" lands.
    add(lines, yencFile("y.bin", data, span, lines.size()));
    p.spans.push_back(span);
    p.inputs = {lines};
    p.files = {{"y.bin", data}};
    return p;
}

Posting yencParts(std::uint32_t seed, std::size_t size, std::size_t, bool severalFiles) {
    Posting p = named(severalFiles ? "yenc parts in files" : "yenc parts", Body::Yenc);
    const std::string data = randomBytes(size, seed);
    const std::vector<std::string> articles = sample::yencPartArticles(data, "yp.bin", 3);
    std::vector<std::string> lines;
    for (std::size_t part = 0; part < articles.size(); ++part) {
        // With one input per article the list starts afresh each time, so part starts are all 0
        // and span indices count within their own input. Otherwise the articles follow one another
        // and the indices keep growing.
        if (severalFiles) lines.clear();
        p.partStarts.push_back(lines.size());
        const std::vector<std::string> article = splitLines(articles[part]);
        const std::size_t first = lines.size() + 5; // headers, blank, =ybegin, =ypart
        add(lines, article);
        const std::size_t trailer =
            first +
            std::size_t(std::find_if(article.begin() + 5, article.end(),
                                     [](const std::string& line) { return line.rfind("=yend", 0) == 0; }) -
                        article.begin() - 5);
        p.spans.push_back(Span{severalFiles ? part : 0, first, trailer - 1, "yp.bin"});
        if (severalFiles) p.inputs.push_back(lines);
    }
    if (!severalFiles) p.inputs = {lines};
    p.files = {{"yp.bin", data}};
    return p;
}

Posting binHex(std::uint32_t seed, std::size_t size, std::size_t other) {
    Posting p = named("binhex", Body::BinHex);
    const std::string data = randomBytes(size, seed);
    std::vector<std::string> lines = {"Subject: mac.bin", ""};
    const std::vector<std::string> code = encoded(data, codec::Encoding::BinHex, "mac.bin", "(This file");
    lines.push_back(code.front());
    // The empty lines after the banner are copied but kept out of the span, so that its first line
    // really is encoded data. Nothing follows the body in this form, so the span runs to the end
    // of the input.
    std::size_t at = 1;
    while (at < code.size() && code[at].empty()) lines.push_back(code[at++]);
    p.spans.push_back(
        addBody(lines, std::vector<std::string>(code.begin() + std::ptrdiff_t(at), code.end()), "mac.bin"));
    p.inputs = {lines};
    p.files = {{"mac.bin", data}};
    return p;
}

} // namespace

// The standard fixes the sequence of mt19937, so a seed gives the same bytes on every platform. A
// longer size with the same seed only extends the shorter result.
std::string randomBytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::string data(size, '\0');
    // The generator yields 32-bit values; the shift keeps the top 8 bits, one byte per draw.
    for (char& c : data) c = static_cast<char>(random() >> 24);
    return data;
}

// perLine should be a multiple of 3, because each chunk is encoded by itself and any other length
// would put padding inside the body. The default of 57 gives lines of 76 characters. It must not
// be 0, or the loop would not advance; empty data gives no lines.
std::vector<std::string> base64BodyLines(const std::string& data, std::size_t perLine) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < data.size(); at += perLine) {
        std::string line = sample::base64Lines(data.substr(at, perLine));
        // Cuts off the two characters of the line end, as the lists hold bare lines.
        lines.push_back(line.substr(0, line.size() - 2));
    }
    return lines;
}

std::vector<std::string> uueBodyLines(const std::string& data) { return splitLines(sample::uuLines(data)); }

std::vector<std::string> yencBodyLines(const std::string& data) {
    return splitLines(sample::yencLines(data, false));
}

std::string crc32Hex(const std::string& data) { return sample::hex8(sample::crc32Of(data)); }

std::string xxeFile(const std::string& name, const std::string& data) {
    std::string text;
    for (const std::string& line : encoded(data, codec::Encoding::Xxe, name, "begin ")) text += line + "\r\n";
    return text;
}

namespace {

// Each form's builder with the sizes of the fixed table.
struct FormBuilder {
    Posting (*make)(std::uint32_t seed, std::size_t size, std::size_t other);
    // `other` is the size of the second file and is 0 for the forms that have just one.
    std::size_t size, other;
};

// The position in this table is the form number cleanForm() takes, and it also enters the seed in
// cleanForms(). A row inserted in the middle therefore renumbers the later forms and changes their
// data.
const FormBuilder kForms[] = {
    {base64Single, 2900, 0},
    {base64Multipart, 2300, 1700},
    {nestedMail, 2000, 1400},
    {splitMail, 4400, 0},
    {uueSingle, 2500, 0},
    {uueParts, 5200, 0},
    {beginBase64, 2600, 0},
    {xxe, 2400, 0},
    {yencSingle, 3000, 0},
    {[](std::uint32_t seed, std::size_t size, std::size_t other) {
         // A lambda without captures converts to the plain function pointer of FormBuilder; it
         // fixes the extra argument that tells one input from several.
         return yencParts(seed, size, other, false);
     },
     4100, 0},
    {[](std::uint32_t seed, std::size_t size, std::size_t other) {
         return yencParts(seed, size, other, true);
     },
     4100, 0},
    {binHex, 2200, 0},
};

} // namespace

std::vector<Posting> cleanForms(std::uint32_t seed) {
    // Spaces the seeds so that runs do not overlap: the twelve forms use 11 to 22 for seed 0 and
    // 111 to 122 for seed 1, and a second file's seed + 1 stays within the gap.
    const std::uint32_t s = seed * 100;
    std::vector<Posting> forms;
    for (std::size_t k = 0; k < std::size(kForms); ++k)
        forms.push_back(kForms[k].make(s + 11 + std::uint32_t(k), kForms[k].size, kForms[k].other));
    return forms;
}

std::size_t formCount() { return std::size(kForms); }

// The index is not checked, so `form` must be below formCount(). The seed goes to the builder
// unchanged, without the offsets cleanForms() adds, so equal seeds in the two functions give
// different data.
Posting cleanForm(std::size_t form, std::uint32_t seed, std::size_t size, std::size_t other) {
    return kForms[form].make(seed, size, other);
}

// Each input becomes one text, and its last line gets a line end too. As the end comes from the
// posting, changing lineEnd alone turns the whole posting into LF or CR text.
std::vector<std::string> inputTexts(const Posting& posting) {
    std::vector<std::string> texts;
    for (const std::vector<std::string>& lines : posting.inputs) {
        std::string text;
        for (const std::string& line : lines) text += line + posting.lineEnd;
        texts.push_back(text);
    }
    return texts;
}

} // namespace damaged
