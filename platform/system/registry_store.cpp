/*
 * Holds registry keys and their text values in memory and converts them to and from REGEDIT4 text.
 * Keys and values are indexed by folded name, while the spelling first given is kept beside them
 * for output. Parsing feeds the same create and set methods that callers use, so parents and
 * duplicates are treated alike in both.
 */
#include "platform/system/registry_store.h"

#include "platform/system/name_case.h"

#include <sstream>

namespace sys {
namespace {

// Line breaks must be escaped because the parser works line by line; a raw one would split the
// entry.
std::string quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

// Reads a quoted string starting at s[pos] == '"'; pos ends after the closing quote.
bool unquote(const std::string& s, size_t& pos, std::string& out) {
    if (pos >= s.size() || s[pos] != '"') return false;
    out.clear();
    for (++pos; pos < s.size(); ++pos) {
        char c = s[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c == '\\' && pos + 1 < s.size()) {
            char e = s[++pos];
            // Besides "n" and "r", an escaped character stands for itself, which covers the quote
            // and the backslash.
            out += e == 'n' ? '\n' : e == 'r' ? '\r' : e;
        } else {
            out += c;
        }
    }
    // The text ended before a closing quote; `out` may hold a partial result.
    return false;
}

std::string trimSlashes(std::string path) {
    while (!path.empty() && path.back() == '\\') path.pop_back();
    while (!path.empty() && path.front() == '\\') path.erase(0, 1);
    return path;
}

} // namespace

RegistryStore RegistryStore::parse(const std::string& text) {
    RegistryStore store;
    std::istringstream in(text);
    std::string line, current;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            current = trimSlashes(line.substr(1, line.size() - 2));
            // An empty name such as "[]" leaves no current key, so the values below it are
            // skipped.
            if (!current.empty()) store.createKey(current);
            continue;
        }
        // This also passes over the "REGEDIT4" line, which comes before any key.
        if (current.empty() || line.empty()) continue;
        std::string name;
        size_t pos = 0;
        if (line[0] == '@') {
            // "@" leaves `name` empty, the default value's name, and the "=" is expected right
            // after it.
            pos = 1;
        } else if (!unquote(line, pos, name)) {
            continue;
        }
        if (pos >= line.size() || line[pos] != '=') continue;
        ++pos;
        std::string text;
        // Data that is not a quoted string is skipped. When a name occurs twice, the later text
        // wins.
        if (unquote(line, pos, text)) store.setValue(current, name, text);
    }
    return store;
}

std::string RegistryStore::serialize() const {
    std::string out = "REGEDIT4\n";
    for (const auto& [folded, key] : keys_) {
        out += "\n[" + key.name + "]\n";
        for (const auto& [foldedName, entry] : key.values)
            out += (entry.first.empty() ? std::string("@") : quote(entry.first)) + "=" + quote(entry.second) +
                   "\n";
    }
    return out;
}

bool RegistryStore::hasKey(const std::string& path) const {
    return keys_.count(foldCase(trimSlashes(path))) > 0;
}

void RegistryStore::createKey(const std::string& path) {
    std::string clean = trimSlashes(path);
    // Adds each parent on the way: "A\B\C" makes "A", "A\B" and "A\B\C". A key already there keeps
    // its first spelling.
    for (size_t cut = clean.find('\\');; cut = clean.find('\\', cut + 1)) {
        std::string prefix = cut == std::string::npos ? clean : clean.substr(0, cut);
        auto [it, inserted] = keys_.try_emplace(foldCase(prefix));
        if (inserted) it->second.name = prefix;
        if (cut == std::string::npos) break;
    }
}

// The pointer leads into the store, so use it before the store is changed or replaced. Null means
// the key or the value is missing.
const std::string* RegistryStore::value(const std::string& path, const std::string& valueName) const {
    auto key = keys_.find(foldCase(trimSlashes(path)));
    if (key == keys_.end()) return nullptr;
    auto entry = key->second.values.find(foldCase(valueName));
    return entry == key->second.values.end() ? nullptr : &entry->second.second;
}

void RegistryStore::setValue(const std::string& path, const std::string& valueName, const std::string& text) {
    // Must come first: the lookup below would otherwise add a missing key without a name or
    // parents.
    createKey(path);
    auto& values = keys_[foldCase(trimSlashes(path))].values;
    auto [it, inserted] = values.try_emplace(foldCase(valueName), valueName, text);
    // Just the text is replaced; the value keeps the spelling of its name from when it was first
    // set.
    if (!inserted) it->second.second = text;
}

} // namespace sys
