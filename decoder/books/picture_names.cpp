/*
 * Turns given names into plain, distinct picture names, and takes Windows paths apart and puts
 * them together. Names are compared with ASCII case folded, while the spelling given back keeps
 * its case.
 */
#include "decoder/books/picture_names.h"

#include "platform/codec/file_names.h"

#include <set>

namespace decoder::books {

namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

std::string numbered(const std::string& name, int number) {
    const std::size_t dot = name.rfind('.');
    // A leading dot starts no extension: ".jpg" becomes ".jpg~2", while "a.jpg" becomes "a~2.jpg".
    const std::size_t stemEnd = dot == std::string::npos || dot == 0 ? name.size() : dot;
    return name.substr(0, stemEnd) + "~" + std::to_string(number) + name.substr(stemEnd);
}

} // namespace

bool isPlainName(std::string_view name) { return !name.empty() && codec::plainName(name) == name; }

std::vector<std::string> distinctPictureNames(const std::vector<std::string>& names) {
    std::set<std::string> taken;
    // All names are gathered first so that a number never takes a later picture's name: "a.jpg",
    // "a.jpg", "a~2.jpg" gives the second "a~3.jpg" and leaves the third alone.
    for (const std::string& name : names) taken.insert(lowered(codec::plainName(name)));
    std::set<std::string> used;
    std::vector<std::string> out;
    for (const std::string& raw : names) {
        std::string name = codec::plainName(raw);
        if (used.count(lowered(name))) {
            int number = 2;
            while (taken.count(lowered(numbered(name, number))) ||
                   used.count(lowered(numbered(name, number))))
                ++number;
            name = numbered(name, number);
        }
        used.insert(lowered(name));
        out.push_back(std::move(name));
    }
    return out;
}

std::string fileNameOfPath(const std::string& windowsPath) {
    const std::size_t slash = windowsPath.rfind('\\');
    return slash == std::string::npos ? windowsPath : windowsPath.substr(slash + 1);
}

std::string joinWindowsPath(const std::string& folder, const std::string& name) {
    // Three characters are taken as a drive root, which brings its own backslash.
    if (folder.size() == 3 || (!folder.empty() && folder.back() == '\\')) return folder + name;
    return folder + "\\" + name;
}

} // namespace decoder::books
