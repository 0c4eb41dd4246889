#include "platform/codec/mime_header.h"

#include "platform/system/blanks.h"

namespace codec {

namespace {

// A field longer than this is cut: no real header comes near it.
constexpr std::size_t maxFieldSize = 64 * 1024;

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

} // namespace

bool isHeaderField(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && isFieldNameChar(line[i])) ++i;
    return i > 0 && i < line.size() && line[i] == ':';
}

std::string headerParameter(std::string_view value, std::string_view parameter) {
    for (std::size_t at = 0; at + parameter.size() <= value.size(); ++at) {
        if (at > 0 && value[at - 1] != ';' && !sys::isBlankChar(value[at - 1])) continue;
        if (!equalsNoCase(value.substr(at, parameter.size()), parameter)) continue;
        std::size_t p = at + parameter.size();
        while (p < value.size() && sys::isBlankChar(value[p])) ++p;
        if (p >= value.size() || value[p] != '=') continue;
        std::string_view rest = sys::trimBlanks(value.substr(p + 1));
        if (!rest.empty() && rest.front() == '"') {
            rest.remove_prefix(1);
            return std::string(rest.substr(0, rest.find('"')));
        }
        return std::string(sys::trimBlanks(rest.substr(0, rest.find(';'))));
    }
    return {};
}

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
    if (current_) current_->assign(value.substr(0, maxFieldSize));
}

void MimeHeader::continueField(std::string_view line) {
    if (current_ && current_->size() < maxFieldSize) {
        *current_ += ' ';
        current_->append(sys::trimBlanks(line));
    }
}

bool MimeHeader::isBase64() const {
    std::string_view v = sys::trimBlanks(transferEncoding_);
    if (v.size() < 6 || !equalsNoCase(v.substr(0, 6), "base64")) return false;
    return v.size() == 6 || sys::isBlankChar(v[6]) || v[6] == ';';
}

std::string MimeHeader::fileName() const {
    std::string name = headerParameter(disposition_, "filename");
    return name.empty() ? headerParameter(type_, "name") : name;
}

} // namespace codec
