/*
 * Turns a file name into one word of a command and back. A name without a quote, CR, LF or NUL is
 * just quoted; any other is kept in a process-wide list under a mutex, and its word carries its
 * place there.
 */
#include "platform/media/file_words.h"

#include <charconv>
#include <mutex>
#include <vector>

namespace media {
namespace {

constexpr std::string_view kOpen = "<file:", kClose = ">";

// Names handed out so far; a name keeps its word, so playing a song again adds nothing.
struct Registry {
    std::mutex mutex;
    std::vector<std::string> names;
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

std::string fileWord(std::string_view name) {
    // The explicit length 4 keeps the NUL in the set; without it the literal would end there.
    if (name.find_first_of(std::string_view("\"\r\n\0", 4)) == std::string_view::npos)
        return "\"" + std::string(name) + "\"";
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::size_t at = 0;
    while (at < r.names.size() && r.names[at] != name) ++at;
    if (at == r.names.size()) r.names.emplace_back(name);
    return std::string(kOpen) + std::to_string(at + 1) + std::string(kClose);
}

std::optional<std::string> nameOfFileWord(std::string_view word) {
    if (!word.starts_with(kOpen) || !word.ends_with(kClose)) return std::nullopt;
    const std::string_view digits = word.substr(kOpen.size(), word.size() - kOpen.size() - kClose.size());
    std::size_t number = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (ec != std::errc() || end != digits.data() + digits.size() || number == 0) return std::nullopt;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (number > r.names.size()) return std::nullopt;
    return r.names[number - 1];
}

} // namespace media
