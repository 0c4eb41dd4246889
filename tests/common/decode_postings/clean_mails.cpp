/*
 * Builds a mail from a seed and an index, as a list of lines plus a record of which lines carry
 * its structure. randomCleanMail draws the files first, then one shape function reads them from
 * the mail and writes the lines through a Writer, which notes the structural lines as it goes. The
 * draws share one engine in a fixed order, so adding, dropping or moving one changes what the
 * later ones yield for the same seed.
 */
#include "tests/common/decode_postings/clean_mails.h"

#include "tests/common/decode_postings/damaged_postings.h"

#include <random>

namespace cleanmail {

namespace {

// The C++ standard fixes this engine's sequence but not the results of the library's
// distributions, so a plain modulo repeats the same draws under another standard library. below(0)
// gives 0 without drawing.
struct Random {
    std::mt19937_64 engine;
    std::size_t below(std::size_t n) { return n == 0 ? 0 : std::size_t(engine() % n); }
    bool chance(unsigned percent) { return below(100) < percent; }
};

// A size of up to 200 bytes, or one at the edge of a line of Base64 (57 or 54 bytes) or UUE (45).
std::size_t baseSize(Random& r) {
    if (r.chance(40)) return r.below(201);
    static const std::size_t lines[] = {57, 54, 45};
    // One to three full lines, then a byte short, exact or a byte over: 45 taken twice gives 89,
    // 90 or 91.
    const std::size_t line = lines[r.below(std::size(lines))] * (1 + r.below(3));
    return line - 1 + r.below(3);
}

// Draws without putting back, so no name comes twice in a mail; `count` must not exceed the nine
// names.
std::vector<std::string> names(Random& r, std::size_t count) {
    static const char* const all[] = {"a.bin",    "photo.zip", "report 2.pdf", "notes.txt", "song.mp3",
                                      "scan.PNG", "data",      "b.bin",        "map.tar.gz"};
    std::vector<std::string> pool(std::begin(all), std::end(all)), picked;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t at = r.below(pool.size());
        picked.push_back(pool[at]);
        pool.erase(pool.begin() + std::ptrdiff_t(at));
    }
    return picked;
}

class Writer {
public:
    explicit Writer(Mail& mail) : mail_(mail) {}
    void line(const std::string& text) { mail_.lines.push_back(text); }
    // A line that heads or bounds the attachments `files` (none: every one).
    void head(const std::string& text, std::vector<std::size_t> files = {}) {
        // Noted before line() adds the text, while the count of lines is still the index the new
        // line will get.
        mail_.heads.push_back({mail_.lines.size(), std::move(files)});
        line(text);
    }
    void body(const std::string& bytes, std::size_t perLine) {
        for (const std::string& text : damaged::base64BodyLines(bytes, perLine)) line(text);
    }
    // The part of attachment `f`: its opening boundary (which also ends the part before it), its
    // head lines, a blank line, its Base64 body in lines of `perLine` bytes and a blank line.
    void attachment(std::size_t f, const std::string& boundary, const std::vector<std::string>& fields,
                    const std::string& bytes, std::size_t perLine) {
        std::vector<std::size_t> around{f};
        // For f = 2 the list is {2, 1}, even when a text part stands between the two. For f = 0
        // there is no part before, and f - 1 would wrap to kNone.
        if (f > 0) around.push_back(f - 1);
        head(boundary, around);
        for (const std::string& field : fields) head(field, {f});
        line("");
        body(bytes, perLine);
        line("");
    }

private:
    Mail& mail_;
};

// Python's email package: MIME-Version in every part, a blank line after each body.
void python(Mail& mail, Random& r, bool nameInType) {
    Writer w(mail);
    // The number has up to nineteen digits and is not padded. Base64 has no '-' in its alphabet,
    // so no body line can be mistaken for a "--" boundary line.
    const std::string boundary =
        "===============" + std::to_string(r.engine() % 10000000000000000000u) + "==";
    w.head("Content-Type: multipart/mixed; boundary=\"" + boundary + "\"");
    w.head("MIME-Version: 1.0");
    w.head("From: poster@example.com");
    w.head("Subject: files");
    w.line("");
    const auto textPart = [&](const std::string& words, std::vector<std::size_t> around) {
        w.head("--" + boundary, around);
        // kNone and not an empty list, which would count the line as touching every attachment.
        w.head("Content-Type: text/plain; charset=\"us-ascii\"", {kNone});
        w.head("MIME-Version: 1.0", {kNone});
        w.head("Content-Transfer-Encoding: 7bit", {kNone});
        w.line("");
        w.line(words);
        w.line("");
    };
    textPart("The files are attached.", {kNone});
    for (std::size_t f = 0; f < mail.files.size(); ++f) {
        const auto& [name, bytes] = mail.files[f];
        // This part's boundary is what ends attachment f - 1, so a hit on it may cost that file;
        // the part's other lines touch none.
        if (f > 0 && r.chance(20)) textPart("And one more:", {f - 1});
        // The name stands in the disposition either way, and in the type only with nameInType.
        // Bodies take 57 bytes a line, which is 76 characters of Base64.
        w.attachment(f, "--" + boundary,
                     {"Content-Type: application/octet-stream" +
                          (nameInType ? "; Name=\"" + name + "\"" : std::string()),
                      "MIME-Version: 1.0", "Content-Transfer-Encoding: base64",
                      "Content-Disposition: attachment; filename=\"" + name + "\""},
                     bytes, 57);
    }
    w.head("--" + boundary + "--", {mail.files.size() - 1});
}

// mpack's boundary "-": "---" opens a part, "-----" closes the mail.
void mpack(Mail& mail, Random& r) {
    Writer w(mail);
    w.head("Message-ID: <" + std::to_string(r.below(100000)) + ".1797486866@vm>");
    w.head("MIME-Version: 1.0");
    w.head("Subject: files");
    w.head("Content-Type: multipart/mixed; boundary=\"-\"");
    w.line("");
    w.line("This is a MIME encoded message.  Decode it with \"munpack\"");
    w.line("or any other MIME reading software.  Mpack/munpack is available");
    w.line("via anonymous FTP in ftp.andrew.cmu.edu:pub/mpack/");
    for (std::size_t f = 0; f < mail.files.size(); ++f) {
        const auto& [name, bytes] = mail.files[f];
        w.attachment(f, "---",
                     {"Content-Type: application/octet-stream; name=\"" + name + "\"",
                      "Content-Transfer-Encoding: base64",
                      "Content-Disposition: inline; filename=\"" + name + "\"",
                      "Content-MD5: 1B2M2Y8AsgTpgAmY7PhCfg=="},
                     bytes, 54);
    }
    w.head("-----", {mail.files.size() - 1});
}

// A mail program's: the boundary on a folded line, lines of 72, text parts at will.
void mailProgram(Mail& mail, Random& r) {
    Writer w(mail);
    const std::string boundary = "------------" + std::to_string(100000000 + r.below(900000000)) + "ABCDEF";
    w.head("From: Ann <ann@example.com>");
    w.head("To: bob@example.com");
    w.head("Subject: the files");
    w.head("Date: Tue, 15 Dec 2026 10:00:00 +0100");
    w.head("MIME-Version: 1.0");
    w.head("Content-Type: multipart/mixed;");
    // A line that begins with a space continues the field above. It is a head of its own, so the
    // boundary can be hit while the type stays whole.
    w.head(" boundary=\"" + boundary + "\"");
    w.line("");
    w.line("This is a multi-part message in MIME format.");
    // Drawn once, so the attachments of a mail all have the version line or all lack it.
    const bool versionInParts = r.chance(50);
    const auto textPart = [&](std::vector<std::size_t> around) {
        w.head("--" + boundary, around);
        w.head("Content-Type: text/plain; charset=UTF-8; format=flowed", {kNone});
        w.head("Content-Transfer-Encoding: 7bit", {kNone});
        w.line("");
        w.line("Here they are.");
        w.line("");
    };
    textPart({kNone});
    for (std::size_t f = 0; f < mail.files.size(); ++f) {
        const auto& [name, bytes] = mail.files[f];
        if (f > 0 && r.chance(30)) textPart({f - 1});
        std::vector<std::string> fields{"Content-Type: application/octet-stream;", " name=\"" + name + "\""};
        if (versionInParts) fields.push_back("MIME-Version: 1.0");
        fields.insert(fields.end(), {"Content-Disposition: attachment;", " filename=\"" + name + "\"",
                                     "Content-Transfer-Encoding: base64"});
        w.attachment(f, "--" + boundary, fields, bytes, 54);
    }
    w.head("--" + boundary + "--", {mail.files.size() - 1});
}

// UUE put in a mail's text, each file after a line of words.
void uueInText(Mail& mail, Random&) {
    Writer w(mail);
    w.head("From: Ann <ann@example.com>");
    w.head("Subject: the files");
    w.head("MIME-Version: 1.0");
    w.head("Content-Type: text/plain; charset=us-ascii");
    w.head("Content-Transfer-Encoding: 7bit");
    w.line("");
    for (const auto& [name, bytes] : mail.files) {
        w.line("Here is " + name + ":");
        w.line("");
        // The begin and end lines go in by line(), not head(), so this shape's heads are the five
        // mail fields alone, each counted for all the files.
        w.line("begin 644 " + name);
        for (const std::string& text : damaged::uueBodyLines(bytes)) w.line(text);
        w.line("end");
        w.line("");
    }
}

} // namespace

std::string Mail::text() const {
    std::string all;
    // The last line gets an end too.
    for (const std::string& line : lines) all += line + lineEnd;
    return all;
}

Mail randomCleanMail(std::uint64_t seed, std::size_t index) {
    Random r{std::mt19937_64(seed * 9176461u + index)};
    Mail mail;
    const std::size_t count = 2 + r.below(4);
    const std::size_t base = baseSize(r);
    static const int nearBy[] = {0, 0, 0, 1, -1, 2, -2, 3};
    std::string sizes;
    for (const std::string& name : names(r, count)) {
        // Signed arithmetic and the floor at 0 keep a small base from wrapping: base 1 with -2
        // gives an empty file. Three of the eight offsets are 0, so equal sizes come up often.
        const long size = std::max(0L, long(base) + nearBy[r.below(std::size(nearBy))]);
        mail.files.push_back({name, damaged::randomBytes(std::size_t(size), std::uint32_t(r.engine()))});
        sizes += (sizes.empty() ? "" : ", ") + std::to_string(size);
    }
    mail.lineEnd = r.chance(50) ? "\n" : "\r\n";
    switch (r.below(5)) {
    case 0:
        mail.shape = "python";
        python(mail, r, true);
        break;
    case 1:
        mail.shape = "python, names in dispositions";
        python(mail, r, false);
        break;
    case 2:
        mail.shape = "mpack";
        mpack(mail, r);
        break;
    case 3:
        mail.shape = "mail program";
        mailProgram(mail, r);
        break;
    default:
        // The clean mail table test compares this string to choose its peer reader, so the two
        // must change together.
        mail.shape = "uue in text";
        uueInText(mail, r);
        break;
    }
    mail.label = "#" + std::to_string(index) + " " + mail.shape +
                 (mail.lineEnd == "\n" ? ", LF" : ", CR LF") + ", sizes " + sizes;
    return mail;
}

} // namespace cleanmail
