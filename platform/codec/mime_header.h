#pragma once
// The few fields of a MIME header block that say whether a body is a Base64 file and its name.
#include <string>
#include <string_view>

namespace codec {

// "Name: value" with a field name of letters, digits, "-" or "_".
bool isHeaderField(std::string_view line);

// The value of a parameter such as name= or filename= in a field value, quoted or not; empty
// when it is missing.
std::string headerParameter(std::string_view value, std::string_view parameter);

// The text with its =?charset?B?...?= and =?charset?Q?...?= words decoded (their bytes as they
// stand, whatever the charset); other text unchanged.
std::string decodeEncodedWords(std::string_view text);

class MimeHeader {
public:
    void addField(std::string_view line);
    // A folded line (starting with a blank) that continues the previous field.
    void continueField(std::string_view line);

    bool isBase64() const;
    bool isQuotedPrintable() const;
    // A Content-Type that names a boundary: the parts of a multipart message follow.
    bool declaresBoundary() const;
    // filename= of Content-Disposition, else name= of Content-Type, decoded where mail encodes
    // names (the charset'language'%XX form, continued or not, and =?charset?B|Q?...?= words).
    std::string fileName() const;

private:
    std::string type_;
    std::string disposition_;
    std::string transferEncoding_;
    std::string* current_ = nullptr;
};

} // namespace codec
