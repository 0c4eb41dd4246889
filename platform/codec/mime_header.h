#pragma once
// The few fields of a MIME header block that say whether a body is a Base64 file and its name.
#include <optional>
#include <string>
#include <string_view>

namespace codec {

// "Name: value" with a field name of letters, digits, "-" or "_".
bool isHeaderField(std::string_view line);

// Whether `a` turns into `b` by one character put in, left out or changed (or none), any case.
bool withinOneEdit(std::string_view a, std::string_view b);

// A line of a header block whose field name, or the colon after it, was hit by one character (put
// in, left out or changed: "MIME-Ve sion: 1.0", "Content-Dispositi on: attachment"): the field as
// it was written, with the value the line holds; empty when the line is no such field.
// `partFieldsOnly` knows only the fields that head a part of a mail (Content-*, MIME-Version).
std::string repairedHeaderField(std::string_view line, bool partFieldsOnly = false);

// The value of a parameter such as name= or filename= in a field value, quoted or not (a quoted
// one with its \" and \\ pairs read as the character); empty when it is missing.
std::string headerParameter(std::string_view value, std::string_view parameter);

// The text with its =?charset?B?...?= and =?charset?Q?...?= words decoded, each into UTF-8 from
// the charset it names (its bytes as they stand when that charset is unknown here); other text
// unchanged.
std::string decodeEncodedWords(std::string_view text);

// One piece of a mail split into several (Content-Type: message/partial): the pieces of one mail
// share the id and are numbered from 1; the total may be given by the last one only.
struct PartialPiece {
    std::string id;
    int number = 0;
    int total = 0; // 0: not given
};

class MimeHeader {
public:
    void addField(std::string_view line);
    // A folded line (starting with a blank) that continues the previous field.
    void continueField(std::string_view line);

    bool isBase64() const;
    bool isQuotedPrintable() const;
    // A named attachment whose text stands as it is (7bit, 8bit or binary, or no encoding given).
    bool isUnencodedAttachment() const;
    // A Content-Type that names a boundary: the parts of a multipart message follow.
    bool declaresBoundary() const;
    // The boundary it names ("" when none).
    std::string boundary() const;
    // filename= of Content-Disposition, else name= of Content-Type, decoded where mail encodes
    // names (the charset'language'%XX form, continued or not, and =?charset?B|Q?...?= words),
    // in UTF-8 from the charset the name gives.
    std::string fileName() const;
    // The piece this block heads, when its Content-Type is message/partial with an id and a number.
    std::optional<PartialPiece> partialPiece() const;
    // A Content-Type of message/partial (or one character from it) whose piece cannot be read:
    // its id or number was hit.
    bool isUnreadablePiece() const;
    // No Content- field at all: a mail's head, or a forwarded message's, that heads no file.
    bool saysNothingOfItsBody() const {
        return type_.empty() && transferEncoding_.empty() && disposition_.empty();
    }
    // What such a piece's Content-Type still gives: its id ("" when lost), number (0) and total (0).
    PartialPiece pieceAsRead() const;

private:
    std::string type_;
    std::string disposition_;
    std::string transferEncoding_;
    std::string* current_ = nullptr;
};

} // namespace codec
