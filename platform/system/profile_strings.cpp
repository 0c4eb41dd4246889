/*
 * Reads and writes entries by loading the file into a list of lines and finding the section's
 * header, then the key among the lines up to the next header. A read returns the first match; a
 * write changes or adds lines in the list and puts the whole text back. Nothing is kept between
 * calls.
 */
#include "platform/system/profile_strings.h"

#include "platform/system/atomic_file.h"
#include "platform/system/blanks.h"
#include "platform/system/drives.h"
#include "platform/system/name_case.h"

#include <vector>

namespace sys {
namespace {

// A final newline adds no empty line, so rewriting a file does not make it grow: "a\r\nb\r\n"
// gives "a" and "b".
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The section a line opens, or nullptr-like "" with `isSection` false.
bool sectionName(const std::string& line, std::string& name) {
    // Text after the bracket is ignored: "[ boot ] x" opens "boot". A "[" with no "]" is an
    // ordinary line of the section around it.
    const std::string t(trimBlanks(line));
    if (t.size() < 2 || t.front() != '[') return false;
    size_t close = t.find(']');
    if (close == std::string::npos) return false;
    name = trimBlanks(t.substr(1, close - 1));
    return true;
}

// Splits at the first "=", so a value may hold more of them: "a = b=c" gives "a" and "b=c".
bool keyOf(const std::string& line, std::string& key, std::string& value) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    key = trimBlanks(line.substr(0, eq));
    value = trimBlanks(line.substr(eq + 1));
    return true;
}

// Index range [begin, end) of the section's lines after its header; begin = 0 when missing.
bool findSection(const std::vector<std::string>& lines, const std::string& section, size_t& begin,
                 size_t& end) {
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string name;
        if (!sectionName(lines[i], name) || !sameNameIgnoringCase(name, section)) continue;
        begin = i + 1;
        end = begin;
        while (end < lines.size() && !sectionName(lines[end], name)) ++end;
        // The first section of that name wins; a later one with the same name is not looked at.
        return true;
    }
    return false;
}

} // namespace

std::string GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                     const std::string& defaultText, const std::string& windowsFile) {
    std::vector<std::string> lines = splitLines(readHostFile(toHostPath(windowsFile)));
    size_t begin = 0, end = 0;
    if (!findSection(lines, section, begin, end)) return defaultText;
    for (size_t i = begin; i < end; ++i) {
        std::string name, value;
        if (!keyOf(lines[i], name, value) || !sameNameIgnoringCase(name, key)) continue;
        // The length test keeps a lone quote character from counting as a pair.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return defaultText;
}

bool WritePrivateProfileStringA(const std::string& section, const std::string& key, const std::string& value,
                                const std::string& windowsFile) {
    if (section.empty() || key.empty()) return false;
    std::string host = toHostPath(windowsFile);
    if (host.empty()) return false;
    std::vector<std::string> lines = splitLines(readHostFile(host));
    // A replaced line takes the caller's spelling of the key and loses its old spacing.
    std::string entry = key + "=" + value;
    size_t begin = 0, end = 0;
    if (!findSection(lines, section, begin, end)) {
        lines.push_back("[" + section + "]");
        lines.push_back(entry);
    } else {
        bool replaced = false;
        for (size_t i = begin; i < end && !replaced; ++i) {
            std::string name, old;
            if (keyOf(lines[i], name, old) && sameNameIgnoringCase(name, key)) {
                lines[i] = entry;
                replaced = true;
            }
        }
        if (!replaced) {
            // Step back over the blank lines that end the section, so the new entry joins the
            // others and the gap before the next header stays.
            size_t at = end;
            while (at > begin && trimBlanks(lines[at - 1]).empty()) --at;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
        }
    }
    std::string text;
    // Each line gets CR LF, whatever ended it before.
    for (const auto& line : lines) text += line + "\r\n";
    return replaceFileContents(host, text);
}

} // namespace sys
