#pragma once
// The pieces of mails split by message/partial that came before their turn: kept (their body
// lines) until the piece before them has been decoded, so that pieces saved out of order are
// joined by their number all the same.
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace codec {

// Whether a piece whose id reads `read` may be one of the mail `id`: the same, one character from
// it (a long id hit), or any when it was lost.
bool mayBeOfMail(const std::string& read, const std::string& id);

class SplitMailJoiner {
public:
    // Pieces kept at most, in bytes: beyond it a piece is not kept (and its file is named as
    // short of it).
    static constexpr std::size_t maxKeptBytes = std::size_t(64) << 20;

    // Starts keeping piece `number` of mail `id`; false when it cannot be kept (kept already,
    // which makes both copies unusable, or too large together with the rest).
    bool start(const std::string& id, int number);
    // A body line of the piece being kept; `first` is false for the rest of an over-long line.
    void addLine(std::string_view text, bool first);
    // Ends keeping the piece (the next line belongs to something else).
    void stop() { keeping_ = nullptr; }
    bool keeping() const { return keeping_ != nullptr; }

    // The id of a kept piece `number` of a mail not among `except` that a piece whose id was hit
    // may belong to: its own id, one character from it, or any when it was lost ("").
    std::optional<std::string> mailNear(const std::string& id, int number,
                                        const std::set<std::string>& except) const;

    // The lines of the piece, which are then no longer kept.
    std::optional<std::vector<std::string>> take(const std::string& id, int number);
    // The lines of every piece kept of one mail whose id is not among `except`, in the pieces'
    // order, which are then no longer kept; none when there is no such mail.
    std::optional<std::vector<std::string>> takeMailExcept(const std::set<std::string>& except);

private:
    using Key = std::pair<std::string, int>;
    std::map<Key, std::vector<std::string>> pieces_;
    std::set<Key> doubled_;
    std::vector<std::string>* keeping_ = nullptr;
    std::size_t bytes_ = 0;
};

} // namespace codec
