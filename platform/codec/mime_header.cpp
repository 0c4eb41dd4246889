/*
 * Collects the header fields that describe a mail body and answers what the body is: its encoding,
 * its file name, its boundary or its place in a split mail. Fields are stored as raw text while
 * lines arrive, and each question parses that text anew, so answers are complete only after the
 * last line, folded ones included. A folded line joins the field added just before it, which makes
 * the order of calls matter. Names pass through parameter lookup, then unescaping, then conversion
 * to UTF-8. Field names and some values are matched with one wrong character allowed.
 */
#include "platform/codec/mime_header.h"

#include "platform/system/blanks.h"

#include <iconv.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace codec {

namespace {

// A field longer than this is cut: no real header comes near it.
constexpr std::size_t maxFieldSize = 64 * 1024;

// Changes ASCII letters only, so matching does not depend on the locale and bytes above 0x7F stay
// as they are.
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

bool isFieldNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Each `marker` followed by two hex digits stands for that byte; in encoded words "_" is a blank.
std::string hexEscapesDecoded(std::string_view text, char marker, bool underscoreIsBlank) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape that is cut short or has other characters after the marker is copied as it
        // stands: "%4" at the end stays "%4", while "%41" gives "A".
        if (text[i] == marker && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
            hexDigit(text[i + 2]) >= 0) {
            out += char(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += underscoreIsBlank && text[i] == '_' ? ' ' : text[i];
        }
    }
    return out;
}

std::string percentDecoded(std::string_view text) { return hexEscapesDecoded(text, '%', false); }

// Text in the charset a name gives, as UTF-8; unchanged when it is UTF-8 or ASCII already, or
// when the charset is unknown here (the name rules then read it as Windows-1252).
std::string inUtf8(const std::string& bytes, std::string_view charset) {
    const std::string name(sys::trimBlanks(charset));
    if (name.empty() || equalsNoCase(name, "utf-8") || equalsNoCase(name, "us-ascii")) return bytes;
    const iconv_t convert = iconv_open("UTF-8", name.c_str());
    if (convert == iconv_t(-1)) return bytes;
    // Room for four UTF-8 bytes per input byte, with a little over for empty input.
    std::string out(bytes.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    char* to = out.data();
    std::size_t inLeft = bytes.size(), outLeft = out.size();
    // All or nothing: when a byte cannot be converted or a character is incomplete, the caller
    // gets the original bytes, never a half-converted name.
    const bool whole = iconv(convert, &in, &inLeft, &to, &outLeft) != std::size_t(-1) && inLeft == 0;
    iconv_close(convert);
    if (!whole) return bytes;
    out.resize(out.size() - outLeft);
    return out;
}

// The charset of an extended parameter's first piece (before its first "'").
std::string_view charsetOf(std::string_view text) {
    const std::size_t first = text.find('\'');
    return first == std::string_view::npos ? std::string_view() : text.substr(0, first);
}

// The value after charset'language' of an extended parameter's first piece.
std::string_view withoutCharset(std::string_view text) {
    const std::size_t first = text.find('\'');
    if (first == std::string_view::npos) return text;
    const std::size_t second = text.find('\'', first + 1);
    return second == std::string_view::npos ? text : text.substr(second + 1);
}

// name*=, or the pieces name*0=, name*0*=, name*1*= … joined; empty when there is none.
std::string extendedParameter(std::string_view value, std::string_view parameter) {
    const std::string name(parameter);
    // The key includes the star because headerParameter wants "=" right after the name it is
    // given; a lookup of "filename" passes over "filename*=".
    if (std::string whole = headerParameter(value, name + "*"); !whole.empty())
        return inUtf8(percentDecoded(withoutCharset(whole)), charsetOf(whole));
    std::string joined;
    std::string charset;
    // Pieces are fetched by number, so their order in the field does not matter, and the first
    // missing or empty number ends the name. For example, filename*1=b.txt;
    // filename*0*=utf-8''a%20 gives "a b.txt".
    for (int piece = 0; piece < 1000; ++piece) {
        const std::string key = name + "*" + std::to_string(piece);
        if (std::string encoded = headerParameter(value, key + "*"); !encoded.empty()) {
            // Only piece 0 carries the charset. It is copied into a string because `encoded` is
            // gone after this round.
            if (piece == 0) charset = charsetOf(encoded);
            joined += percentDecoded(piece == 0 ? withoutCharset(encoded) : std::string_view(encoded));
        } else if (std::string plain = headerParameter(value, key); !plain.empty()) {
            joined += plain;
        } else {
            break;
        }
    }
    // Converted after joining, since a character of several bytes may be split between two pieces.
    return inUtf8(joined, charset);
}

// Characters outside the alphabet, "=" and blanks among them, are skipped, and fewer than eight
// bits left at the end are dropped: "QUI=" holds 18 bits and gives the two bytes "AB".
std::string base64Decoded(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const int v = value(c);
        if (v < 0) continue;
        // Old bits fall off the top of `bits` unharmed, as only the low `count` bits are still to
        // be used.
        bits = bits << 6 | std::uint32_t(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += char((bits >> count) & 0xFF);
        }
    }
    return out;
}

// The fields a part of a mail is headed by, then those of a mail's own head.
constexpr std::string_view kPartFields[] = {"content-type",        "content-transfer-encoding",
                                            "content-disposition", "content-description",
                                            "content-id",          "content-md5",
                                            "mime-version"};
constexpr std::string_view kMailFields[] = {
    "from",       "date",         "subject",    "message-id",  "reply-to",   "sender",     "x-mailer",
    "user-agent", "organization", "references", "in-reply-to", "newsgroups", "return-path"};

} // namespace

bool withinOneEdit(std::string_view a, std::string_view b) {
    // From here `a` is the shorter one, so a character left out of one text is handled as one put
    // into the other.
    if (a.size() > b.size()) std::swap(a, b);
    if (b.size() - a.size() > 1) return false;
    std::size_t i = 0;
    while (i < a.size() && lower(a[i]) == lower(b[i])) ++i;
    if (a.size() == b.size()) {
        ++i; // one changed
        while (i < a.size() && lower(a[i]) == lower(b[i])) ++i;
        // Equal texts pass too: i was already at the end and the step above took it one further.
        return i >= a.size();
    }
    // One put in: the rest of the longer one a place further on.
    for (; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i + 1])) return false;
    return true;
}

// Compares the start of the line with each known field name plus its colon. A hit returns the
// table's lower-case spelling followed by the rest of the line: "Content-Typx: text/plain" gives
// "content-type: text/plain". An undamaged field is a hit as well, so a non-empty result alone
// does not mean that something was repaired.
std::string repairedHeaderField(std::string_view line, bool partFieldsOnly) {
    const auto repaired = [line](std::string_view field) -> std::string {
        const std::size_t written = field.size() + 1; // with its colon
        // The exact length comes first. With the shorter one first, "Content-Type: x" would pass
        // as a field that lost its colon, and the real colon would end up in the value.
        for (const std::size_t size : {written, written - 1, written + 1}) {
            if (size > line.size()) continue;
            std::string withColon(field);
            withColon += ':';
            if (!withinOneEdit(line.substr(0, size), withColon)) continue;
            // (A colon left out leaves the blank before the value where it stood.)
            return withColon + std::string(line.substr(size));
        }
        return {};
    };
    for (const std::string_view field : kPartFields)
        if (std::string fixed = repaired(field); !fixed.empty()) return fixed;
    if (!partFieldsOnly)
        for (const std::string_view field : kMailFields)
            if (std::string fixed = repaired(field); !fixed.empty()) return fixed;
    return {};
}

std::string decodeEncodedWords(std::string_view text) {
    std::string out;
    std::size_t at = 0;
    bool lastWasEncoded = false;
    while (at < text.size()) {
        const std::size_t start = text.find("=?", at);
        if (start == std::string_view::npos) break;
        const std::size_t q1 = text.find('?', start + 2);
        const std::size_t q2 = q1 == std::string_view::npos ? q1 : text.find('?', q1 + 1);
        // The search starts after the third "?", so that a payload beginning with "=" is not taken
        // for the end: in "=?utf-8?Q?=41?=" the word ends at the last "?=".
        const std::size_t end = q2 == std::string_view::npos ? q2 : text.find("?=", q2 + 1);
        // The kind must be exactly one character. If the word is malformed or unfinished, just its
        // "=?" is copied and the search goes on behind it, so a good word later in the text is
        // still found.
        if (end == std::string_view::npos || q2 != q1 + 2) {
            out.append(text.substr(at, start + 2 - at));
            at = start + 2;
            lastWasEncoded = false;
            continue;
        }
        const std::string_view between = text.substr(at, start - at);
        // Blanks between two encoded words belong to neither.
        if (!(lastWasEncoded && sys::trimBlanks(between).empty())) out.append(between);
        // Each word is converted by itself, with its own charset. One of an unknown kind is copied
        // whole, with its delimiters.
        const char kind = lower(text[q1 + 1]);
        const std::string_view payload = text.substr(q2 + 1, end - q2 - 1);
        // charset*language, as RFC 2231 lets an encoded word carry it
        std::string_view charset = text.substr(start + 2, q1 - start - 2);
        charset = charset.substr(0, charset.find('*'));
        if (kind == 'b')
            out += inUtf8(base64Decoded(payload), charset);
        else if (kind == 'q')
            out += inUtf8(hexEscapesDecoded(payload, '=', true), charset);
        else
            out.append(text.substr(start, end + 2 - start));
        at = end + 2;
        lastWasEncoded = true;
    }
    // Whatever follows the last word, or the whole text when it holds none.
    out.append(text.substr(std::min(at, text.size())));
    return out;
}

// The colon must follow the name directly: "Subject: x" passes, "Subject : x" and ": x" do not.
bool isHeaderField(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && isFieldNameChar(line[i])) ++i;
    return i > 0 && i < line.size() && line[i] == ':';
}

std::string headerParameter(std::string_view value, std::string_view parameter) {
    for (std::size_t at = 0; at + parameter.size() <= value.size(); ++at) {
        // A parameter starts at the front, after ";" or after a blank, which keeps a lookup of
        // "name" from matching inside "filename=".
        if (at > 0 && value[at - 1] != ';' && !sys::isBlankChar(value[at - 1])) continue;
        if (!equalsNoCase(value.substr(at, parameter.size()), parameter)) continue;
        std::size_t p = at + parameter.size();
        while (p < value.size() && sys::isBlankChar(value[p])) ++p;
        if (p >= value.size() || value[p] != '=') continue;
        std::string_view rest = sys::trimBlanks(value.substr(p + 1));
        if (!rest.empty() && rest.front() == '"') {
            // A quoted string: a backslash takes the quote or backslash after it as it stands
            // (a backslash before anything else stays, as names written by hand have them).
            std::string out;
            // A missing closing quote is tolerated: the value then runs to the end of the field.
            // In "a\"b" the pair gives one quote, while "C:\dir" keeps its backslash.
            for (std::size_t i = 1; i < rest.size() && rest[i] != '"'; ++i) {
                if (rest[i] == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\'))
                    ++i;
                out += rest[i];
            }
            return out;
        }
        // Unquoted values end at ";" and not at a blank, so name=my file.txt; size=3 gives "my
        // file.txt".
        return std::string(sys::trimBlanks(rest.substr(0, rest.find(';'))));
    }
    return {};
}

// Expects a line with a colon, as isHeaderField establishes. When a field comes twice, the later
// value replaces the earlier one.
void MimeHeader::addField(std::string_view line) {
    std::size_t colon = line.find(':');
    std::string_view name = line.substr(0, colon);
    std::string_view value = line.substr(colon + 1);
    if (equalsNoCase(name, "content-type"))
        current_ = &type_;
    else if (equalsNoCase(name, "content-disposition"))
        current_ = &disposition_;
    else if (equalsNoCase(name, "content-transfer-encoding"))
        current_ = &transferEncoding_;
    else
        current_ = nullptr;
    // For other fields current_ is now null, so their folded lines are ignored instead of being
    // added to an earlier field.
    if (current_) {
        // The recursion ends after one step: the repaired line carries a known name, which either
        // is stored or comes back from the next repair unchanged, and the name comparison stops it
        // there.
        current_->assign(value.substr(0, maxFieldSize));
    } else if (const std::string repaired = repairedHeaderField(line, true);
               !repaired.empty() && !equalsNoCase(repaired.substr(0, repaired.find(':')), name)) {
        // A field whose name was hit by a character ("Content-Typx:"), as it was written.
        addField(repaired);
    }
}

void MimeHeader::continueField(std::string_view line) {
    // The line's own indent is trimmed and one blank put in its place, so a parameter at its start
    // still follows a blank and is found by headerParameter. Lines after the field has reached
    // maxFieldSize are dropped.
    if (current_ && current_->size() < maxFieldSize) {
        *current_ += ' ';
        current_->append(sys::trimBlanks(line));
    }
}

bool MimeHeader::isBase64() const {
    std::string_view v = sys::trimBlanks(transferEncoding_);
    // (One character of it hit, "ba:e64" or "bas;64", still names it: no other encoding is that near.)
    if (v.size() >= 5 && withinOneEdit(v, "base64")) return true;
    // Cut at ";" only after the one-character test, which needs "bas;64" whole.
    v = sys::trimTrailingBlanks(v.substr(0, std::min(v.find(';'), v.size())));
    // Accepts words after a blank, such as "base64 (note)", but not a longer word such as
    // "base64url".
    if (v.size() >= 6 && equalsNoCase(v.substr(0, 6), "base64") && (v.size() == 6 || sys::isBlankChar(v[6])))
        return true;
    return false;
}

bool MimeHeader::isQuotedPrintable() const {
    return equalsNoCase(sys::trimBlanks(transferEncoding_), "quoted-printable");
}

bool MimeHeader::isUnencodedAttachment() const {
    const std::string_view encoding = sys::trimBlanks(transferEncoding_);
    const std::string_view disposition = sys::trimBlanks(disposition_);
    constexpr std::string_view attachment = "attachment";
    // Compares only the start, since parameters such as filename= usually follow the word.
    if (disposition.size() < attachment.size() ||
        !equalsNoCase(disposition.substr(0, attachment.size()), attachment))
        return false;
    if (!encoding.empty() && !equalsNoCase(encoding, "7bit") && !equalsNoCase(encoding, "8bit") &&
        !equalsNoCase(encoding, "binary"))
        return false;
    // The name may come from either field, so an attachment named only by its Content-Type
    // qualifies.
    return !fileName().empty();
}

bool MimeHeader::declaresBoundary() const { return !boundary().empty(); }

std::string MimeHeader::boundary() const { return headerParameter(type_, "boundary"); }

std::optional<PartialPiece> MimeHeader::partialPiece() const {
    const std::string_view type = sys::trimBlanks(type_);
    constexpr std::string_view partial = "message/partial";
    if (type.size() < partial.size() || !equalsNoCase(type.substr(0, partial.size()), partial))
        return std::nullopt;
    const PartialPiece piece = pieceAsRead();
    // A number that is missing or not numeric reads as 0 and fails here. The total is not required
    // and stays 0 when not given.
    if (piece.id.empty() || piece.number < 1) return std::nullopt;
    return piece;
}

bool MimeHeader::isUnreadablePiece() const {
    // Must come first, because a readable piece also matches the type test below. What remains is
    // the right type without a usable id or number, or a type one character off, such as
    // "messge/partial".
    if (partialPiece()) return false;
    std::string_view type = sys::trimBlanks(type_);
    type = sys::trimTrailingBlanks(type.substr(0, std::min(type.find(';'), type.size())));
    return withinOneEdit(type, "message/partial");
}

PartialPiece MimeHeader::pieceAsRead() const {
    return PartialPiece{headerParameter(type_, "id"), std::atoi(headerParameter(type_, "number").c_str()),
                        std::atoi(headerParameter(type_, "total").c_str())};
}

// Content-Disposition wins over Content-Type, and within each field the extended form wins over
// the plain one. Only the plain form is searched for encoded words, as the extended form has its
// own escapes and charset. The name may still hold folder parts; plainNameFromEncoded is what
// removes them.
std::string MimeHeader::fileName() const {
    for (const auto& [field, parameter] :
         {std::pair<const std::string*, std::string_view>{&disposition_, "filename"}, {&type_, "name"}}) {
        if (std::string name = extendedParameter(*field, parameter); !name.empty()) return name;
        if (std::string name = headerParameter(*field, parameter); !name.empty())
            return decodeEncodedWords(name);
    }
    return {};
}

} // namespace codec
