#pragma once
// Clean mails of several attachments, drawn from a seed, in the shapes mail is written in:
// Python's email package (with the name in the type, or in the disposition alone), mpack's (its
// boundary "-"), a mail program's (a folded boundary, lines of 72), and UUE put in a mail's text.
// The attachments have equal and near sizes (up to 200 bytes, and lengths at the edges of Base64
// and UUE lines), LF or CR LF line ends, text parts among them. Each mail knows the lines that
// head or bound its parts, to hit one at a time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace cleanmail {

// In a head line's files: a line of no attachment (a text part's).
inline constexpr std::size_t kNone = SIZE_MAX;

struct HeadLine {
    std::size_t line = 0;           // its place among the mail's lines
    std::vector<std::size_t> files; // the attachments it heads or bounds; none: every one (the mail's head)
};

struct Mail {
    std::string label; // shape, line ends and sizes
    std::string shape;
    std::vector<std::string> lines; // without their ends
    std::string lineEnd = "\n";
    std::vector<std::pair<std::string, std::string>> files; // names and bytes, in order
    std::vector<HeadLine> heads;                            // header fields and boundaries
    std::string text() const;
};

// The mail numbered `index` of the draw of `seed`.
Mail randomCleanMail(std::uint64_t seed, std::size_t index);

} // namespace cleanmail
