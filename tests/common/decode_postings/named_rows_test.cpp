// The postings users sent in, each a row: decoded exact, or the file named in a message, by the
// small decoder, the hub's hand-over and the decoder program alike.
#include "tests/common/decode_postings/damaged_postings.h"
#include "tests/common/decode_postings/decode_routes.h"
#include "tests/common/decode_postings/peer_runs.h"

#include "platform/codec/binhex_codec.h"
#include "platform/codec/codec.h"
#include "tests/smalldecoder/sample_encodings.h"
#include "tests/support/suite_test.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

using damaged::base64BodyLines;
using damaged::randomBytes;

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

const std::string kBoundary = "----=_Part_0_1";

std::string base64Part(const std::string& name, const std::string& body) {
    return "--" + kBoundary + "\r\nContent-Type: application/octet-stream; name=\"" + name +
           "\"\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"" + name +
           "\"\r\n\r\n" + body;
}

std::string mailTop() {
    return "From: a@example.com\r\nSubject: file\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; "
           "boundary=\"" +
           kBoundary + "\"\r\n\r\nThis is a multi-part message in MIME format.\r\n";
}

// The headers of piece `n` of `total` of a split mail of `name`; the first also carries the
// headers of the mail it splits.
std::string splitPieceHead(const std::string& name, const std::string& id, int n, int total) {
    const std::string of = std::to_string(n) + "/" + std::to_string(total);
    std::string head = "From: a@example.com\r\nSubject: " + name + " (" + of +
                       ")\r\nMIME-Version: 1.0\r\nContent-Type: message/partial; id=\"" + id +
                       "\"; number=" + std::to_string(n) + "; total=" + std::to_string(total) + "\r\n\r\n";
    if (n == 1)
        head += "MIME-Version: 1.0\r\nContent-Type: application/octet-stream; name=\"" + name +
                "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    return head;
}

std::string uue(const std::string& name, const std::vector<std::string>& body) {
    return "begin 644 " + name + "\r\n" + joined(body) + "end\r\n";
}

std::string yencBlock(const std::string& name, const std::string& data, std::size_t headerSize) {
    return "=ybegin line=128 size=" + std::to_string(headerSize) + " name=" + name + "\r\n" +
           joined(damaged::yencBodyLines(data)) + "=yend size=" + std::to_string(data.size()) +
           " crc32=" + damaged::crc32Hex(data) + "\r\n";
}

// BinHex 4.0 with both forks, as a Macintosh writes it.
std::string binHexWithForks(const std::string& name, const std::string& data, const std::string& resource) {
    std::string bytes;
    auto put32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes += char(v >> shift);
    };
    auto putCrc = [&](std::size_t from) {
        const std::uint16_t crc = codec::binHexCrc(
            0, reinterpret_cast<const unsigned char*>(bytes.data()) + from, bytes.size() - from);
        bytes += char(crc >> 8);
        bytes += char(crc & 0xFF);
    };
    bytes += char(name.size());
    bytes += name;
    bytes += '\0';
    bytes += "TEXTttxt";
    bytes += std::string(2, '\0');
    put32(std::uint32_t(data.size()));
    put32(std::uint32_t(resource.size()));
    putCrc(0);
    std::size_t at = bytes.size();
    bytes += data;
    putCrc(at);
    at = bytes.size();
    bytes += resource;
    putCrc(at);
    std::string coded; // 0x90 escaped; no runs
    for (char c : bytes) {
        coded += c;
        if (static_cast<unsigned char>(c) == 0x90) coded += '\0';
    }
    static const std::string alphabet = "!\"#$%&'()*+,-012345689@ABCDEFGHIJKLMNPQRSTUVXYZ[`abcdefhijklmpqr";
    std::string chars = ":";
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : coded) {
        bits = bits << 8 | static_cast<unsigned char>(c);
        count += 8;
        while (count >= 6) {
            count -= 6;
            chars += alphabet[(bits >> count) & 63];
        }
    }
    if (count > 0) chars += alphabet[(bits << (6 - count)) & 63];
    chars += ':';
    std::string text = "(This file must be converted with BinHex 4.0)\r\n";
    for (std::size_t line = 0; line < chars.size(); line += 64) text += chars.substr(line, 64) + "\r\n";
    return text;
}

struct Row {
    std::string label;
    std::vector<std::string> inputs;
    std::vector<std::pair<std::string, std::string>> exact; // files that must come out byte for byte
    std::vector<std::string> told;                          // names a message must hold
    std::string toldWords;                                  // and the words it must hold, if any
    // Other readers run on the first input: each must give every `exact` file byte for byte too,
    // so that the row's demand is what a user gets elsewhere.
    std::vector<std::vector<std::string>> peers = {};
};

using peers::kHexbin;
using peers::kMunpack;
using peers::kPythonEmail;
using peers::kUudecode;
using peers::kUudeview;

std::vector<Row> rows() {
    std::vector<Row> table;
    // 1. Saved from the preamble on, cut at a line end, no closing boundary.
    {
        const std::string data = randomBytes(30000, 1);
        std::vector<std::string> body = base64BodyLines(data);
        body.resize(body.size() / 2);
        const std::string cut = base64Part("cut.bin", joined(body));
        table.push_back({"1 cut, top header kept", {mailTop() + cut}, {}, {"cut.bin"}, ""});
        table.push_back({"1 cut, saved from the preamble on", {"\r\n" + cut}, {}, {"cut.bin"}, ""});
    }
    // 2. UUE lines holding characters outside the alphabet.
    for (const std::string noise : {"~~~~", "abcd"}) {
        const std::string data = randomBytes(100000, 2);
        std::vector<std::string> body = damaged::uueBodyLines(data);
        body[299].replace(20, 4, noise);
        table.push_back({"2 uue " + noise, {"Subject: u\r\n\r\n" + uue("u.bin", body)}, {}, {"u.bin"}, ""});
    }
    // 3. Base64 with an empty line or a line of blanks inside the body decodes whole; one padded
    // in the middle gives its first half, named as damaged (as other readers, it stops there).
    {
        const std::string data = randomBytes(20000, 3);
        for (const std::string gap : {"", "    "}) {
            std::vector<std::string> body = base64BodyLines(data);
            body.insert(body.begin() + 130, gap);
            table.push_back({"3 base64 gap \"" + gap + "\"",
                             {mailTop() + base64Part("g.bin", joined(body)) + "--" + kBoundary + "--\r\n"},
                             {{"g.bin", data}},
                             {},
                             ""});
        }
        std::vector<std::string> halves = base64BodyLines(data.substr(0, 9998));
        for (const std::string& line : base64BodyLines(data.substr(9998))) halves.push_back(line);
        table.push_back({"3 base64 padded in the middle",
                         {mailTop() + base64Part("h.bin", joined(halves)) + "--" + kBoundary + "--\r\n"},
                         {},
                         {"h.bin"},
                         ""});
    }
    // 4. yEnc: two files of one name; a header size the data does not fill.
    {
        const std::string first = randomBytes(20000, 4), second = randomBytes(25000, 5);
        table.push_back({"4 yenc same name twice",
                         {"Subject: y\r\n\r\n" + yencBlock("same.bin", first, first.size()) + "\r\n" +
                          yencBlock("same.bin", second, second.size())},
                         {{"same.bin", first}, {"same.bin", second}},
                         {},
                         ""});
        const std::string data = randomBytes(1000, 6);
        table.push_back({"4 yenc header size",
                         {"Subject: y\r\n\r\n" + yencBlock("size.bin", data, 2000)},
                         {},
                         {"size.bin"},
                         ""});
    }
    // 5. UUE in three parts, the second missing.
    {
        const std::string data = randomBytes(100000, 7);
        std::vector<std::string> body = damaged::uueBodyLines(data);
        const std::size_t third = body.size() / 3;
        const std::vector<std::string> one(body.begin(), body.begin() + std::ptrdiff_t(third)),
            three(body.begin() + std::ptrdiff_t(2 * third), body.end());
        table.push_back(
            {"5 uue part 2 missing",
             {"Subject: p.bin (1/3)\r\n\r\nbegin 644 p.bin\r\n" + joined(one) +
              "\r\nFrom: a@example.com\r\nSubject: p.bin (3/3)\r\n\r\n" + joined(three) + "end\r\n"},
             {},
             {"p.bin"},
             ""});
    }
    // 6. A mail split in three by message/partial.
    {
        const std::string data = randomBytes(21870 * 3 / 2, 8);
        const std::vector<std::string> body = base64BodyLines(data);
        const std::size_t third = (body.size() + 2) / 3;
        std::vector<std::string> pieces;
        for (int n = 1; n <= 3; ++n) {
            const std::string piece = splitPieceHead("s.bin", "x1@example.com", n, 3);
            const auto from = body.begin() + std::ptrdiff_t(std::size_t(n - 1) * third);
            const auto to = body.begin() + std::ptrdiff_t(std::min(body.size(), std::size_t(n) * third));
            pieces.push_back(piece + joined({from, to}) + "\r\n");
        }
        table.push_back(
            {"6 split mail in one file", {pieces[0] + pieces[1] + pieces[2]}, {{"s.bin", data}}, {}, ""});
        table.push_back({"6 split mail, parts 1 and 3", {pieces[0] + pieces[2]}, {}, {"s.bin"}, ""});
        // Pieces out of order are joined by their number; a missing or doubled one is named.
        table.push_back(
            {"6 split mail reversed", {pieces[2] + pieces[1] + pieces[0]}, {{"s.bin", data}}, {}, ""});
        table.push_back(
            {"6 split mail 3, 1, 2", {pieces[2] + pieces[0] + pieces[1]}, {{"s.bin", data}}, {}, ""});
        table.push_back({"6 split mail, parts 3 and 1", {pieces[2] + pieces[0]}, {}, {"s.bin"}, ""});
        table.push_back({"6 split mail, part 3 twice before 1",
                         {pieces[2] + pieces[2] + pieces[0] + pieces[1]},
                         {},
                         {"s.bin"},
                         ""});
    }
    // 7. POSIX forms: begin-base64, begin without a mode, and one after a UUE file.
    {
        const std::string a = randomBytes(5000, 9), b = randomBytes(4000, 10);
        const std::string b64 = "begin-base64 644 m.bin\r\n" + joined(base64BodyLines(b, 45)) + "====\r\n";
        table.push_back({"7 begin-base64", {b64}, {{"m.bin", b}}, {}, ""});
        table.push_back({"7 begin without a mode",
                         {"begin nomode.bin\r\n" + joined(damaged::uueBodyLines(a)) + "end\r\n"},
                         {{"nomode.bin", a}},
                         {},
                         ""});
        table.push_back({"7 uue then begin-base64",
                         {uue("a.bin", damaged::uueBodyLines(a)) + b64},
                         {{"a.bin", a}, {"m.bin", b}},
                         {},
                         ""});
        table.push_back(
            {"7 nothing to decode", {"Subject: hello\r\n\r\nJust words.\r\n"}, {}, {"post1.txt"}, ""});
    }
    // 8. BinHex with a resource fork.
    {
        const std::string resource = randomBytes(3000, 11), data = randomBytes(700, 12);
        table.push_back({"8 binhex empty data fork, resource fork",
                         {binHexWithForks("r.bin", "", resource)},
                         {},
                         {"r.bin"},
                         "resource fork"});
        table.push_back({"8 binhex both forks",
                         {binHexWithForks("f.bin", data, resource)},
                         {{"f.bin", data}},
                         {"f.bin"},
                         "resource fork"});
    }
    // 9. yEnc mixed with other forms in one file: every file comes out.
    {
        const std::string y = randomBytes(6000, 13), u = randomBytes(4500, 14), m = randomBytes(3000, 15);
        const std::string yencFile = yencBlock("y.bin", y, y.size());
        const std::string uueFile = uue("u.bin", damaged::uueBodyLines(u));
        const std::string mail =
            mailTop() + base64Part("m.bin", joined(base64BodyLines(m))) + "--" + kBoundary + "--\r\n";
        table.push_back({"9 yenc then uue",
                         {"Subject: y\r\n\r\n" + yencFile + "\r\n" + uueFile},
                         {{"y.bin", y}, {"u.bin", u}},
                         {},
                         ""});
        table.push_back(
            {"9 uue then yenc", {uueFile + "\r\n" + yencFile}, {{"u.bin", u}, {"y.bin", y}}, {}, ""});
        table.push_back(
            {"9 mail then yenc", {mail + "\r\n" + yencFile}, {{"m.bin", m}, {"y.bin", y}}, {}, ""});
        // Past the first fifty items, where the yEnc readers are not handed the file at once.
        std::string words;
        for (int n = 0; n < 60; ++n) words += "line " + std::to_string(n) + "\r\n";
        table.push_back({"9 uue, many lines of text, yenc",
                         {uueFile + words + yencFile},
                         {{"u.bin", u}, {"y.bin", y}},
                         {},
                         ""});
    }
    // 10. A line of text inside a Base64 body is passed over: the file comes out whole.
    {
        const std::string data = randomBytes(12000, 16);
        std::vector<std::string> body = base64BodyLines(data);
        body.insert(body.begin() + 100, "Thanks!");
        const std::string single = "From: a@example.com\r\nSubject: t\r\nMIME-Version: 1.0\r\n"
                                   "Content-Type: application/octet-stream; name=\"t.bin\"\r\n"
                                   "Content-Transfer-Encoding: base64\r\n\r\n" +
                                   joined(body);
        table.push_back({"10 text line in a single-part mail", {single}, {{"t.bin", data}}, {}, ""});
        table.push_back({"10 text line in a multipart mail",
                         {mailTop() + base64Part("t.bin", joined(body)) + "--" + kBoundary + "--\r\n"},
                         {{"t.bin", data}},
                         {},
                         ""});
        std::vector<std::string> posix = base64BodyLines(data, 45);
        posix.insert(posix.begin() + 100, "Thanks!");
        table.push_back({"10 text line in begin-base64",
                         {"begin-base64 644 t.bin\r\n" + joined(posix) + "====\r\n"},
                         {{"t.bin", data}},
                         {},
                         ""});
    }
    // 11. A UUE line whose length character is lower than its characters: told, and the bytes the
    // character gives are kept, as uudecode keeps them.
    {
        const std::string data = randomBytes(9000, 17);
        std::vector<std::string> body = damaged::uueBodyLines(data);
        body[100][0] = 'H';
        const std::string kept = data.substr(0, 100 * 45 + 40) + data.substr(101 * 45);
        table.push_back({"11 uue length character lowered",
                         {"Subject: h\r\n\r\n" + uue("h.bin", body)},
                         {{"h.bin", kept}},
                         {"h.bin"},
                         "does not add up"});
    }
    // 12. UUE parts out of order are told as such, not as cut short.
    {
        const std::string data = randomBytes(60000, 18);
        std::vector<std::string> body = damaged::uueBodyLines(data);
        const std::size_t third = body.size() / 3;
        const auto piece = [&](int n) {
            const auto from = body.begin() + std::ptrdiff_t(std::size_t(n - 1) * third);
            const auto to = n == 3 ? body.end() : from + std::ptrdiff_t(third);
            return "From: a@example.com\r\nSubject: q.bin (" + std::to_string(n) + "/3)\r\n\r\n" +
                   (n == 1 ? std::string("begin 644 q.bin\r\n") : std::string()) + joined({from, to}) +
                   (n == 3 ? "end\r\n" : "\r\n");
        };
        table.push_back(
            {"12 uue parts reversed", {piece(3) + piece(2) + piece(1)}, {}, {"q.bin"}, "out of order"});
        table.push_back({"12 uue parts 2, 1", {piece(2) + piece(1)}, {}, {"q.bin"}, "out of order"});
    }
    // 13. A forwarded mail whose inner body holds a line of text and, after it, a body line cut
    // short: the text is passed over, the cut line cannot be, and the inner file is named.
    {
        const std::string inner = randomBytes(2310, 19), outer = randomBytes(1400, 20);
        std::vector<std::string> body = base64BodyLines(inner);
        body[9].resize(17);
        body.insert(body.begin() + 9, "more follows (part two)?");
        const std::string innerMail =
            "From: b@example.com\r\nSubject: inner\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; "
            "boundary=\"=_inner_3\"\r\n\r\n--=_inner_3\r\nContent-Type: application/octet-stream; "
            "name=\"inner.bin\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
            joined(body) + "--=_inner_3--\r\n\r\n";
        table.push_back(
            {"13 nested mail, text and a cut line in the inner body",
             {mailTop() + "--" + kBoundary + "\r\nContent-Type: message/rfc822\r\n\r\n" + innerMail +
              base64Part("outer.bin", joined(base64BodyLines(outer))) + "--" + kBoundary + "--\r\n"},
             {{"outer.bin", outer}},
             {"inner.bin"},
             ""});
    }
    // 14. Base64 damage that still adds up to whole groups: a stray "=" inside a line, a first line
    // that ends inside a group with more lines after it. Each file is named.
    {
        const std::string data = randomBytes(3000, 21);
        std::vector<std::string> stray = base64BodyLines(data), uneven = base64BodyLines(data);
        stray[5].insert(11, "=");
        uneven[0].resize(31);
        for (const auto& [name, body] : {std::pair{"stray.bin", stray}, std::pair{"uneven.bin", uneven}})
            table.push_back({std::string("14 base64 ") + name,
                             {mailTop() + base64Part(name, joined(body)) + "--" + kBoundary + "--\r\n"},
                             {},
                             {name},
                             ""});
    }
    // 15. A split mail's piece whose first body line got a colon put in: it is no header field, the
    // colon is passed over as a stray and the file comes out whole.
    {
        const std::string data = randomBytes(3000, 22);
        const std::vector<std::string> body = base64BodyLines(data);
        std::string text;
        for (int n = 1; n <= 2; ++n) {
            text += splitPieceHead("c.bin", "c1@example.com", n, 2);
            std::vector<std::string> half(body.begin() + (n == 1 ? 0 : 20),
                                          n == 1 ? body.begin() + 20 : body.end());
            if (n == 2) half[0].insert(15, ":");
            text += joined(half) + "\r\n";
        }
        table.push_back({"15 split mail, colon in a piece's first line", {text}, {{"c.bin", data}}, {}, ""});
    }
    // 16. A BinHex body whose header line holds a character outside its alphabet: the file is told
    // as damaged, under the name a file without one gets, since its own cannot be read.
    {
        std::string text = binHexWithForks("hx.bin", randomBytes(900, 23), "");
        text.insert(text.find('\n') + 6, "\\");
        table.push_back({"16 binhex header line damaged", {text}, {}, {"NONAME.DAT"}, ""});
    }
    // 17. A yEnc posting of parts, then two files of one name without parts: every file comes out.
    {
        const std::string parts = randomBytes(900, 24), a = randomBytes(1300, 25), b = randomBytes(2100, 26);
        std::string text = "Subject: y\r\n\r\n";
        for (const std::string& article : sample::yencPartArticles(parts, "yp.bin", 3))
            text += article + "\r\n";
        text += yencBlock("y.bin", a, a.size()) + "\r\n" + yencBlock("y.bin", b, b.size());
        table.push_back({"17 yenc parts, then two files of one name",
                         {text},
                         {{"yp.bin", parts}, {"y.bin", a}, {"y.bin", b}},
                         {},
                         ""});
    }
    // 18. A BinHex header hit in its name: the data fork passes its own check and is written under
    // the name as it reads, told.
    {
        const std::string data = randomBytes(1500, 27);
        std::string text = binHexWithForks("hn.bin", data, "");
        const std::size_t name = text.find("\n:") + 4;
        text[name] = text[name] == 'A' ? 'B' : 'A';
        table.push_back(
            {"18 binhex header hit in its name", {text}, {{"hn.bin", data}}, {""}, "the name may be wrong"});
    }
    // 19. A UUE line with a small letter in place of a character: read by its low six bits after
    // the blank, as UUE always was, and told.
    {
        const std::string data = randomBytes(4500, 28);
        std::vector<std::string> body = damaged::uueBodyLines(data);
        std::string& line = body[40];
        const std::size_t at = line.find_first_of("!\"#$%&'()*+,-./0123456789:;<=>", 1);
        line[at] = char(line[at] + 64);
        table.push_back({"19 uue small letter in a line",
                         {"Subject: l\r\n\r\n" + uue("l.bin", body)},
                         {{"l.bin", data}},
                         {"l.bin"},
                         ""});
    }
    // 20. A begin-base64 file of one four-character line: its "====" ends it, nothing is told.
    {
        const std::string data = randomBytes(2, 29);
        table.push_back({"20 begin-base64 of two bytes",
                         {"begin-base64 644 two.bin\r\n" + joined(base64BodyLines(data, 45)) + "====\r\n"},
                         {{"two.bin", data}},
                         {},
                         ""});
    }
    // 21. A signature separator ("-- ") among a Base64 body's lines is a line of text, no boundary:
    // passed over in a single-part mail, an attachment and begin-base64, and in BinHex, whose
    // readers skip lines of another length.
    {
        const std::string data = randomBytes(12000, 30);
        std::vector<std::string> body = base64BodyLines(data);
        body.insert(body.begin() + 100, "-- ");
        const std::string single = "From: a@example.com\r\nSubject: t\r\nMIME-Version: 1.0\r\n"
                                   "Content-Type: application/octet-stream; name=\"sig.bin\"\r\n"
                                   "Content-Transfer-Encoding: base64\r\n\r\n" +
                                   joined(body);
        table.push_back({"21 \"-- \" in a single-part mail",
                         {single},
                         {{"sig.bin", data}},
                         {},
                         "",
                         {kUudeview, kMunpack, kPythonEmail}});
        table.push_back({"21 \"-- \" in an attachment",
                         {mailTop() + base64Part("sig.bin", joined(body)) + "--" + kBoundary + "--\r\n"},
                         {{"sig.bin", data}},
                         {},
                         "",
                         {kUudeview, kMunpack, kPythonEmail}});
        std::vector<std::string> posix = base64BodyLines(data, 45);
        posix.insert(posix.begin() + 100, "-- ");
        table.push_back({"21 \"-- \" in begin-base64",
                         {"begin-base64 644 sig.bin\r\n" + joined(posix) + "====\r\n"},
                         {{"sig.bin", data}},
                         {},
                         "",
                         {kUudeview}});
        std::string hex = binHexWithForks("sig.bin", data.substr(0, 3000), "");
        std::size_t at = 0;
        for (int line = 0; line < 10; ++line) at = hex.find('\n', at) + 1;
        hex.insert(at, "-- \r\n");
        table.push_back(
            {"21 \"-- \" in BinHex", {hex}, {{"sig.bin", data.substr(0, 3000)}}, {}, "", {kHexbin}});
    }
    // 22. A BinHex file whose last line was cut, then a clean XXE or UUE file: the BinHex file is
    // named, the next file comes out whole.
    {
        std::string hex = binHexWithForks("cut.hqx", randomBytes(2000, 31), "");
        hex.resize(hex.rfind('\n', hex.size() - 3) + 1 + 20);
        hex += "\r\n\r\n";
        const std::string next = randomBytes(3000, 32);
        table.push_back({"22 binhex cut, then xxe",
                         {hex + damaged::xxeFile("next.bin", next)},
                         {{"next.bin", next}},
                         {"cut.hqx"},
                         "",
                         {kUudeview}});
        table.push_back({"22 binhex cut, then uue",
                         {hex + uue("next.bin", damaged::uueBodyLines(next))},
                         {{"next.bin", next}},
                         {"cut.hqx"},
                         "",
                         {kUudeview, kUudecode}});
    }
    // 23. An empty attachment, then a yEnc posting: both files come out.
    // 24. A quoted-printable attachment, then a yEnc posting: the attachment is named.
    {
        const std::string y = randomBytes(3000, 33);
        // (The mail saved without its closing boundary, the posting right after it.)
        table.push_back({"23 empty attachment, then yenc",
                         {mailTop() + base64Part("empty.bin", "") + "\r\n" + yencBlock("y.bin", y, y.size())},
                         {{"empty.bin", ""}, {"y.bin", y}},
                         {},
                         ""});
        const std::string qp =
            "--" + kBoundary +
            "\r\nContent-Type: text/plain; name=\"note.txt\"\r\nContent-Transfer-Encoding: "
            "quoted-printable\r\nContent-Disposition: attachment; filename=\"note.txt\"\r\n\r\n"
            "caf=C3=A9 =3D soft=\r\nbreak\r\n";
        table.push_back({"24 quoted-printable attachment, then yenc",
                         {mailTop() + qp + "--" + kBoundary + "--\r\n\r\n" + yencBlock("y.bin", y, y.size())},
                         {{"y.bin", y}},
                         {"note.txt"},
                         "quoted-printable"});
    }
    // 25. A line of dashes before a mail of one part is no boundary: the file is whole, nothing told.
    {
        const std::string data = randomBytes(4200, 34); // a last line without padding
        table.push_back({"25 \"-----\" before a single-part mail",
                         {"-----\r\nFrom: a@example.com\r\nSubject: d\r\nMIME-Version: 1.0\r\n"
                          "Content-Type: application/octet-stream; name=\"dash.bin\"\r\n"
                          "Content-Transfer-Encoding: base64\r\n\r\n" +
                          joined(base64BodyLines(data))},
                         {{"dash.bin", data}},
                         {},
                         "",
                         {kUudeview, kMunpack}});
    }
    // 26. A split mail of seven pieces without its first: what the others hold is kept and the
    // missing piece told.
    {
        const std::string data = randomBytes(57 * 10 * 7, 35);
        const std::vector<std::string> body = base64BodyLines(data);
        std::string text;
        for (int n = 2; n <= 7; ++n)
            text += splitPieceHead("seven.bin", "s7@example.com", n, 7) +
                    joined({body.begin() + (n - 1) * 10, body.begin() + n * 10}) + "\r\n";
        table.push_back({"26 split mail of seven without its first", {text}, {}, {""}, "missing"});
    }
    // 27. A signature between UUE parts whose last line is shaped like a body line: passed over,
    // the file exact. An XXE body line replaced by "!!!!" is told.
    {
        const std::string data = randomBytes(9000, 36);
        std::vector<std::string> body = damaged::uueBodyLines(data);
        const auto piece = [&](int n, std::size_t from, std::size_t to) {
            return "From: a@example.com\r\nSubject: sg.bin (" + std::to_string(n) + "/2)\r\n\r\n" +
                   (n == 1 ? std::string("begin 644 sg.bin\r\n") : std::string()) +
                   joined({body.begin() + std::ptrdiff_t(from), body.begin() + std::ptrdiff_t(to)});
        };
        const std::string signature = "-- \r\nposter\r\nM" + std::string(60, '-') + "\r\n\r\n";
        table.push_back({"27 signature shaped like uue between uue parts",
                         {piece(1, 0, 100) + signature + piece(2, 100, body.size()) + "end\r\n"},
                         {{"sg.bin", data}},
                         {},
                         "",
                         {kUudeview}});
        std::string x = damaged::xxeFile("bang.bin", data);
        std::size_t at = 0;
        for (int line = 0; line < 101; ++line) at = x.find('\n', at) + 1;
        x.replace(at, x.find('\r', at) - at, "!!!!");
        table.push_back({"27 xxe line replaced by \"!!!!\"", {x}, {}, {"bang.bin"}, ""});
    }
    // 28. A forwarded message's head among a body's lines is text: the body goes on after it.
    {
        const std::string data = randomBytes(6000, 37);
        std::vector<std::string> body = base64BodyLines(data);
        body.insert(body.begin() + 40, {"----- Forwarded message -----", "From: Ann <ann@example.com>",
                                        "Date: Tue, 15 Dec 2026 10:00:00", "Subject: the files", ""});
        table.push_back({"28 forwarded head in a single-part mail",
                         {"From: a@example.com\r\nSubject: f\r\nMIME-Version: 1.0\r\n"
                          "Content-Type: application/octet-stream; name=\"fw.bin\"\r\n"
                          "Content-Transfer-Encoding: base64\r\n\r\n" +
                          joined(body)},
                         {{"fw.bin", data}},
                         {},
                         ""});
        table.push_back({"28 forwarded head in an attachment",
                         {mailTop() + base64Part("fw.bin", joined(body)) + "--" + kBoundary + "--\r\n"},
                         {{"fw.bin", data}},
                         {},
                         "",
                         {kUudeview}});
    }
    // 29. A mail of one empty attachment, a quoted reply after it, then another mail: both files.
    {
        const std::string data = randomBytes(900, 38);
        const auto single = [](const std::string& name, const std::string& body) {
            return "Content-Type: application/octet-stream; name=\"" + name +
                   "\"\r\nMIME-Version: 1.0\r\nContent-Transfer-Encoding: base64\r\nFrom: a@example.com\r\n"
                   "Subject: files\r\n\r\n" +
                   body;
        };
        table.push_back({"29 empty single-part mail, a quote, a mail",
                         {single("nothing.bin", "\r\n") + "> see you soon\r\n> ann\r\n\r\n" +
                          single("some.bin", joined(base64BodyLines(data)))},
                         {{"nothing.bin", ""}, {"some.bin", data}},
                         {},
                         "",
                         {kUudeview}});
    }
    // 30. A BinHex body whose first line was lost, and one whose own closing boundary stands in an
    // attachment's body (a "-----" in a mail of boundary "-"): each is told.
    {
        std::string hex = binHexWithForks("lost.bin", randomBytes(1500, 39), "");
        const std::size_t first = hex.find("\n:") + 1;
        hex.erase(first, hex.find('\n', first) + 1 - first);
        table.push_back(
            {"30 binhex without its first line", {hex}, {}, {"NONAME.DAT"}, "BinHex data is damaged"});
        // Its last line moved before its first: the body is read from its first line, and told.
        std::string moved = binHexWithForks("moved.bin", randomBytes(1500, 41), "");
        const std::size_t last = moved.rfind('\n', moved.size() - 2) + 1, start = moved.find("\n:") + 1;
        const std::string tail = moved.substr(last);
        moved.erase(last);
        moved.insert(start, tail);
        table.push_back({"30 binhex, last line first", {moved}, {}, {"moved.bin"}, "BinHex data is damaged"});
        const std::string data = randomBytes(3000, 40);
        std::vector<std::string> body = base64BodyLines(data);
        body.insert(body.begin() + 20, "-----");
        table.push_back({"30 closing boundary inside a body",
                         {"MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"-\"\r\n\r\n---\r\n"
                          "Content-Type: application/octet-stream; name=\"dash.bin\"\r\n"
                          "Content-Transfer-Encoding: base64\r\n\r\n" +
                          joined(body) + "\r\n-----\r\n"},
                         {},
                         {"dash.bin"},
                         ""});
    }
    // 31. A yEnc posting whose first part's number was hit: only part of the file, told.
    {
        std::string text = "Subject: y\r\n\r\n";
        for (const std::string& article : sample::yencPartArticles(randomBytes(3000, 42), "yq.bin", 3))
            text += article + "\r\n";
        text.replace(text.find("part=1 "), 7, "part}1 ");
        table.push_back({"31 yenc part number hit", {text}, {}, {"yq.bin"}, ""});
    }
    // 32. An opening line hit in transit, another file after it: the file is found by the lines
    // right after it and comes out exact. Lines like them before no such body stay text.
    {
        const std::string a = randomBytes(2000, 43), after = randomBytes(700, 44);
        const std::string next = "\r\n" + uue("next.bin", damaged::uueBodyLines(after));
        const std::string begin = uue("a.bin", damaged::uueBodyLines(a));
        const std::vector<std::pair<std::string, std::string>> hits = {
            {"begin word", "bxgin 644 a.bin"}, {"mode", "begin 6x4 a.bin"}, {"blank lost", "begin644 a.bin"}};
        for (const auto& [where, line] : hits)
            table.push_back({"32 begin line hit: " + where,
                             {line + begin.substr(begin.find("\r\n")) + next},
                             {{"a.bin", a}, {"next.bin", after}},
                             {},
                             ""});
        std::string b64 = "begin-bse64 644 m.bin\r\n" + joined(base64BodyLines(a, 45)) + "====\r\n";
        table.push_back(
            {"32 begin-base64 line hit", {b64 + next}, {{"m.bin", a}, {"next.bin", after}}, {}, ""});
        std::string hex = binHexWithForks("mac.bin", a, "");
        hex.replace(0, hex.find('\n'), "(This flie must be cnverted with BinHex 4.0)");
        table.push_back({"32 binhex banner hit",
                         {hex + next},
                         {{"mac.bin", a}, {"next.bin", after}},
                         {},
                         "",
                         {kUudeview}});
        std::string yenc = yencBlock("y.bin", a, a.size());
        yenc.replace(0, 7, "=ybgin");
        table.push_back({"32 =ybegin line hit", {yenc + next}, {{"y.bin", a}, {"next.bin", after}}, {}, ""});
        // Left alone: a line near "begin" before text, a colon line of the BinHex alphabet whose
        // header does not pass, and fields of a yEnc line in a sentence.
        table.push_back({"32 near lines before text",
                         {"Begin 1 of them\r\nthanks!\r\n:" + std::string(63, 'A') +
                          "\r\nI set size=3 name=x.bin today\r\n" + next},
                         {{"next.bin", after}},
                         {},
                         ""});
    }
    // 33. A yEnc part whose name was hit: its numbers, sizes and CRC-32 values tie it to its
    // posting, where it is joined. A part of another posting of the same count and size stays
    // apart: its CRC-32 of the whole file is another, and both postings are told short of parts.
    {
        const std::string data = randomBytes(5000, 45);
        std::string text;
        for (const std::string& article : sample::yencPartArticles(data, "yp.bin", 3)) text += article;
        const std::size_t second = text.find("part=2 total=3");
        text.replace(text.find("name=yp.bin", second), 11, "name=yp.bjn");
        table.push_back({"33 yenc part name hit", {text}, {{"yp.bin", data}}, {}, "", {kUudeview}});
        const std::vector<std::string> one = sample::yencPartArticles(data, "one.bin", 3);
        const std::vector<std::string> other = sample::yencPartArticles(randomBytes(5000, 46), "two.bin", 3);
        table.push_back({"33 yenc part of another posting",
                         {one[0] + other[1] + one[2]},
                         {},
                         {"one.bin", "two.bin"},
                         ""});
    }
    // 40. A mail as Python's email package writes it, two attachments of one size: one header line
    // of the second hit (its field's name or its encoding) loses neither file, and blames neither.
    {
        const std::string a = randomBytes(44, 43), b = randomBytes(44, 44);
        const std::string boundary = "===============5167016565773375924==";
        const auto mail = [&](const std::string& hitFrom, const std::string& hitTo) {
            std::string text = "Content-Type: multipart/mixed; boundary=\"" + boundary +
                               "\"\nMIME-Version: 1.0\nFrom: poster@example.com\nSubject: files\n\n";
            for (const auto& [name, bytes] : {std::pair{"a.bin", a}, std::pair{"photo.zip", b}}) {
                std::string part = "--" + boundary +
                                   "\nContent-Type: application/octet-stream\nMIME-Version: "
                                   "1.0\nContent-Transfer-Encoding: base64\nContent-Disposition: attachment; "
                                   "filename=\"" +
                                   std::string(name) + "\"\n\n" + base64BodyLines(bytes).front() + "\n\n";
                if (std::string(name) == "photo.zip") part.replace(part.find(hitFrom), hitFrom.size(), hitTo);
                text += part;
            }
            return text + "--" + boundary + "--\n";
        };
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"MIME-Version", "MIME-Ve sion"},
                                       {"MIME-Version", "MIM=-Version"},
                                       {"Encoding: base64", "Encoding: ba:e64"},
                                       {"Content-Disposition", "Content-Dispositi on"}})
            table.push_back({"40 second attachment's \"" + to + "\"",
                             {mail(from, to)},
                             {{"a.bin", a}, {"photo.zip", b}},
                             {},
                             "",
                             // (uudeview reads no encoding of that name.)
                             to == "Encoding: ba:e64" ? std::vector<std::vector<std::string>>{}
                                                      : std::vector<std::vector<std::string>>{kUudeview}});
    }
    // 41. Text a body may hold that ends no file: "-- " and a short line of a signature between its
    // lines, "-- " just before its last line; a mail of mpack's after another, right after its
    // closing "-----"; a split mail saved out of order right before a yEnc file.
    {
        const std::string data = randomBytes(12000, 45);
        const std::string head = "From: a@example.com\r\nSubject: t\r\nMIME-Version: 1.0\r\n"
                                 "Content-Type: application/octet-stream; name=\"sig.bin\"\r\n"
                                 "Content-Transfer-Encoding: base64\r\n\r\n";
        std::vector<std::string> body = base64BodyLines(data);
        std::vector<std::string> signature = body, beforeLast = body;
        signature.insert(signature.begin() + 100, {"-- ", "Ann"});
        beforeLast.insert(beforeLast.end() - 1, "-- ");
        table.push_back({"41 \"-- \" and a short line in a body",
                         {head + joined(signature)},
                         {{"sig.bin", data}},
                         {},
                         ""});
        table.push_back({"41 \"-- \" before a body's last line",
                         {head + joined(beforeLast)},
                         {{"sig.bin", data}},
                         {},
                         "",
                         {kUudeview, kMunpack}});
        const std::string m = randomBytes(300, 46), n = randomBytes(500, 47);
        const std::string mpack =
            "MIME-Version: 1.0\nSubject: files\nContent-Type: multipart/mixed; boundary=\"-\"\n\n"
            "This is a MIME encoded message.\n---\nContent-Type: application/octet-stream; "
            "name=\"m.bin\"\nContent-Transfer-Encoding: base64\nContent-Disposition: inline; "
            "filename=\"m.bin\"\n\n" +
            joined(base64BodyLines(m, 54)) + "\n-----\n";
        table.push_back({"41 mpack's mail, then a mail of one part",
                         {mpack +
                          "From: a@example.com\nMIME-Version: 1.0\nContent-Type: application/octet-stream; "
                          "name=\"n.bin\"\nContent-Transfer-Encoding: base64\n\n" +
                          joined(base64BodyLines(n))},
                         {{"m.bin", m}, {"n.bin", n}},
                         {},
                         ""});
        const std::string split = randomBytes(3000, 48), y = randomBytes(2000, 49);
        const std::vector<std::string> lines = base64BodyLines(split);
        std::string pieces[3];
        for (int k = 1; k <= 3; ++k)
            pieces[k - 1] =
                splitPieceHead("o.bin", "o1@example.com", k, 3) +
                joined({lines.begin() + (k - 1) * 18, k == 3 ? lines.end() : lines.begin() + k * 18}) +
                "\r\n";
        table.push_back({"41 split mail out of order, then yenc",
                         {pieces[1] + pieces[0] + pieces[2] + yencBlock("y.bin", y, y.size())},
                         {{"o.bin", split}, {"y.bin", y}},
                         {},
                         ""});
        table.push_back({"41 split mail, last piece first, then yenc",
                         {pieces[2] + pieces[0] + pieces[1] + yencBlock("y.bin", y, y.size())},
                         {{"o.bin", split}, {"y.bin", y}},
                         {},
                         ""});
    }
    // 42. Split mails: an "Original Message" block inside a piece is text; a first piece whose
    // headers were hit, and a UUE posting of numbered articles without its first: each file named.
    {
        const std::string data = randomBytes(57 * 20 * 3, 50);
        const std::vector<std::string> lines = base64BodyLines(data);
        std::string pieces[3];
        for (const std::size_t at : {0, 7, 20}) {
            for (int k = 1; k <= 3; ++k) {
                std::vector<std::string> part(lines.begin() + (k - 1) * 20, lines.begin() + k * 20);
                if (k == 2)
                    part.insert(part.begin() + std::ptrdiff_t(at),
                                {"-----Original Message-----", "From: Ann [mailto:ann@example.com]",
                                 "Sent: Tuesday, December 15, 2026 10:00 AM", "To: Bob",
                                 "Subject: RE: the files", ""});
                pieces[k - 1] = splitPieceHead("om.bin", "om@example.com", k, 3) + joined(part) + "\r\n";
            }
            table.push_back({"42 \"Original Message\" inside a piece, at line " + std::to_string(at),
                             {pieces[0] + pieces[1] + pieces[2]},
                             {{"om.bin", data}},
                             {},
                             ""});
        }
        std::string hit = pieces[0];
        hit.replace(hit.find("number=1"), 8, "numbe =1");
        table.push_back(
            {"42 first piece's headers hit", {hit + pieces[1] + pieces[2]}, {{"om.bin", data}}, {}, ""});
        const std::string u = randomBytes(9000, 51);
        const std::vector<std::string> body = damaged::uueBodyLines(u);
        std::string text;
        for (int k = 2; k <= 3; ++k)
            text += "From: a@example.com\r\nSubject: np.bin (" + std::to_string(k) + "/3)\r\n\r\n" +
                    joined({body.begin() + (k - 1) * 67, k == 3 ? body.end() : body.begin() + k * 67}) +
                    (k == 3 ? "end\r\n" : "\r\n");
        table.push_back({"42 uue articles without the first", {text}, {}, {""}, "missing"});
    }
    // 43. A UUE body line replaced by "!!!!" is told; signatures between UUE parts whose separator
    // lost its blank, or two of them, are passed over.
    {
        const std::string data = randomBytes(9000, 52);
        std::vector<std::string> body = damaged::uueBodyLines(data);
        std::vector<std::string> bang = body;
        bang[100] = "!!!!";
        table.push_back({"43 uue line replaced by \"!!!!\"", {uue("bang.bin", bang)}, {}, {"bang.bin"}, ""});
        const auto piece = [&](int n, std::size_t from, std::size_t to) {
            return "From: a@example.com\r\nSubject: sg.bin (" + std::to_string(n) + "/2)\r\n\r\n" +
                   (n == 1 ? std::string("begin 644 sg.bin\r\n") : std::string()) +
                   joined({body.begin() + std::ptrdiff_t(from), body.begin() + std::ptrdiff_t(to)});
        };
        const std::string shaped = "M" + std::string(60, '-') + "\r\n";
        for (const auto& [label, signature] :
             {std::pair<std::string, std::string>{"without its blank", "--\r\nposter\r\n" + shaped + "\r\n"},
              {"twice", "-- \r\nposter\r\n" + shaped + "\r\n-- \r\nagain\r\n" + shaped + "\r\n"}})
            table.push_back({"43 uue signature " + label,
                             {piece(1, 0, 100) + signature + piece(2, 100, body.size()) + "end\r\n"},
                             {{"sg.bin", data}},
                             {},
                             ""});
    }
    // 44. Split mails as mail programs write them: a forwarded head after a blank line in the last
    // piece, and one between two pieces, are text; a first piece whose folded id or number line lost
    // its blank, or whose id was hit, is joined with the pieces after it.
    {
        const std::string data = randomBytes(57 * 20 * 3, 53);
        const std::vector<std::string> lines = base64BodyLines(data);
        const std::vector<std::string> forwarded = {"-----Original Message-----",
                                                    "From: Ann",
                                                    "Sent: Tuesday, December 15, 2026 10:00 AM",
                                                    "To: Bob",
                                                    "Subject: files",
                                                    "MIME-Version: 1.0"};
        const auto piece = [&](int k, std::size_t at, bool blankAround) {
            std::vector<std::string> part(lines.begin() + (k - 1) * 20, lines.begin() + k * 20);
            if (at != std::string::npos) {
                std::vector<std::string> block = forwarded;
                if (blankAround) {
                    block.insert(block.begin(), "");
                    block.push_back("");
                }
                part.insert(part.begin() + std::ptrdiff_t(at), block.begin(), block.end());
            }
            return "From: a@example.com\r\nSubject: fw.bin (" + std::to_string(k) +
                   "/3)\r\nMIME-Version: 1.0\r\nContent-Type: "
                   "message/partial;\r\n\tid=\"fw@example.com\";\r\n"
                   "\tnumber=" +
                   std::to_string(k) + "; total=3\r\n\r\n" +
                   (k == 1
                        ? "MIME-Version: 1.0\r\nContent-Type: application/octet-stream; name=\"fw.bin\"\r\n"
                          "Content-Transfer-Encoding: base64\r\n\r\n"
                        : "") +
                   joined(part) + "\r\n";
        };
        const std::string one = piece(1, std::string::npos, false), two = piece(2, std::string::npos, false);
        for (const std::size_t at : {0, 1, 10})
            table.push_back(
                {"44 forwarded head after a blank line in the last piece, at line " + std::to_string(at),
                 {one + two + piece(3, at, true)},
                 {{"fw.bin", data}},
                 {},
                 ""});
        table.push_back({"44 forwarded head between two pieces",
                         {one +
                          "-----Original Message-----\r\nFrom: Ann\r\nSent: Tuesday\r\nTo: Bob\r\n"
                          "Subject: files\r\n\r\n" +
                          two + piece(3, std::string::npos, false)},
                         {{"fw.bin", data}},
                         {},
                         ""});
        const std::string three = piece(3, std::string::npos, false);
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"\tid=", "id="},
                                       {"\tid=", "xid="},
                                       {"\tnumber=1", "number=1"},
                                       {"id=\"fw@", "id=xfw@"},
                                       {"fw@example.com", "fw@examp1e.com"}}) {
            std::string hit = one;
            hit.replace(hit.find(from), from.size(), to);
            table.push_back(
                {"44 first piece's \"" + to + "\"", {hit + two + three}, {{"fw.bin", data}}, {}, ""});
        }
    }
    // 45. Signatures between the parts of a UUE posting whose lines hold fields ("Tel: ...") and
    // end in a line shaped like a body line: passed over.
    {
        const std::string data = randomBytes(9000, 54);
        const std::vector<std::string> body = damaged::uueBodyLines(data);
        const std::string full = damaged::uueBodyLines(randomBytes(45, 55)).front(), shortLine = "&9F]O8F%R";
        for (const auto& [label, signature] :
             {std::pair<std::string, std::string>{"field, full line",
                                                  "-- \r\nAnn\r\nTel: +1 555 0100\r\n" + full},
              {"field, short line", "-- \r\nWeb: http://www.example.com/ann\r\n" + shortLine},
              {"fields, dashes", "--\r\nAnn\r\nann@example.com\r\nICQ: 123456\r\nM" + std::string(60, '-')}})
            table.push_back({"45 uue signature with a " + label,
                             {"From: a@example.com\r\nSubject: sf.bin (1/2)\r\n\r\nbegin 644 sf.bin\r\n" +
                              joined({body.begin(), body.begin() + 100}) + signature +
                              "\r\n\r\nFrom: a@example.com\r\nSubject: sf.bin (2/2)\r\n\r\n" +
                              joined({body.begin() + 100, body.end()}) + "end\r\n"},
                             {{"sf.bin", data}},
                             {},
                             "",
                             {kUudeview}});
    }
    return table;
}

class NamedRows : public suite_test::SuiteTest {};

TEST_F(NamedRows, EachFileExactOrNamedInEveryRoute) {
    std::size_t folder = 0;
    for (const Row& row : rows()) {
        for (const routes::Route route : routes::kAll) {
            SCOPED_TRACE(row.label + " (" + routes::nameOf(route) + ")");
            const std::string name = "n" + std::to_string(folder++);
            const routes::Outcome out = routes::decode(route, driveC, name, row.inputs);
            for (const auto& [file, bytes] : row.exact)
                EXPECT_TRUE(std::any_of(out.files.begin(), out.files.end(),
                                        [&](const auto& written) { return written.second == bytes; }))
                    << file << " is not among the files written";
            for (const std::string& file : row.told) {
                const bool told =
                    std::any_of(out.trouble.begin(), out.trouble.end(), [&](const std::string& text) {
                        return text.find(file) != std::string::npos &&
                               (row.toldWords.empty() || text.find(row.toldWords) != std::string::npos);
                    });
                EXPECT_TRUE(told || (out.nothingDecodedTold && row.toldWords.empty()))
                    << file
                    << " is not named; said: " << (out.messages.empty() ? "nothing" : out.messages.front());
            }
            if (row.told.empty()) {
                EXPECT_TRUE(out.trouble.empty()) << out.trouble.front();
            }
            fs::remove_all(driveC + "/" + name);
        }
        for (const std::vector<std::string>& peer : row.peers) {
            if (::access(peer[0].c_str(), X_OK) != 0) continue;
            SCOPED_TRACE(row.label + " (" + peer[0] + ")");
            const std::string peerFolder = scratch + "/peer" + std::to_string(folder++);
            const std::string input = peerFolder + "-in.txt";
            std::ofstream(input, std::ios::binary) << row.inputs.front();
            ::waitpid(peers::startPeer(peer, peerFolder, input), nullptr, 0);
            const std::map<std::string, std::string> files = peers::filesIn(peerFolder);
            for (const auto& [file, bytes] : row.exact)
                EXPECT_TRUE(std::any_of(files.begin(), files.end(),
                                        [&](const auto& written) { return written.second == bytes; }))
                    << "the peer does not give " << file << " exact either: the row asks too much";
        }
    }
}

// BinHex gives a fork's length in 32 bits: a larger file is refused before anything is written.
TEST(BinHexLimit, AFileOverFourGibibytesIsRefused) {
    struct Endless : codec::ByteSource {
        std::size_t read(char* dst, std::size_t capacity) override {
            std::fill(dst, dst + capacity, 'x');
            return capacity;
        }
    } source;
    codec::StringSink sink;
    EXPECT_FALSE(
        codec::encodeStream(source, codec::kBinHexMaxLength + 1, sink, codec::Encoding::BinHex, "big"));
    EXPECT_TRUE(sink.data().empty());
}

} // namespace
