#include "platform/forms/web_page_rules.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>

namespace forms::web {

namespace fs = std::filesystem;

std::optional<std::string> insideFolder(const std::string& hostPath, const std::string& root) {
    if (hostPath.empty() || root.empty()) return std::nullopt;
    std::error_code ec;
    const fs::path real = fs::canonical(hostPath, ec);
    if (ec || !fs::is_regular_file(real, ec)) return std::nullopt;
    const std::string text = real.string();
    const std::string prefix = root.ends_with('/') ? root : root + "/";
    if (!text.starts_with(prefix)) return std::nullopt;
    return text;
}

std::string realFolder(const std::string& hostPath) {
    std::error_code ec;
    const fs::path real = fs::canonical(hostPath, ec);
    if (ec || !fs::is_directory(real, ec)) return {};
    return real.string();
}

std::vector<std::string> pictureSources(const std::string& html) {
    static const std::regex tag(R"re(<img\b[^>]*?\bsrc\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re",
                                std::regex::icase);
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        for (int g = 1; g <= 3; ++g)
            if (m[g].matched) {
                out.push_back(m[g].str());
                break;
            }
    }
    return out;
}

std::optional<std::string> bodyTextColour(const std::string& html) {
    static const std::regex body(R"re(<body\b[^>]*?\btext\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>"']+)))re",
                                 std::regex::icase);
    std::smatch m;
    if (!std::regex_search(html, m, body)) return std::nullopt;
    for (int g = 1; g <= 3; ++g)
        if (m[g].matched) {
            std::string colour = m[g].str();
            // Only a colour: a hex number or a name, nothing that could reach past the rule.
            const bool plain =
                !colour.empty() && std::all_of(colour.begin(), colour.end(),
                                               [](unsigned char c) { return std::isalnum(c) || c == '#'; });
            if (!plain) return std::nullopt;
            return colour;
        }
    return std::nullopt;
}

std::string collapseBlanks(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

} // namespace forms::web
