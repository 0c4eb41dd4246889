/*
 * Keeps pieces in a map ordered by mail id, then piece number, until a caller takes them. start()
 * opens an entry and points keeping_ at it, addLine() fills that entry, and take() or
 * takeMailExcept() moves its lines out. Wherever an entry is erased, its line sizes come off
 * bytes_, and keeping_ is null or still points at a live entry.
 */
#include "platform/codec/split_mail_joiner.h"

#include "platform/codec/mime_header.h"

#include <algorithm>

namespace codec {

bool SplitMailJoiner::start(const std::string& id, int number) {
    keeping_ = nullptr;
    const Key key{id, number};
    // A key never leaves doubled_, so a third copy is refused too.
    if (doubled_.count(key)) return false;
    if (const auto kept = pieces_.find(key); kept != pieces_.end()) {
        // Two copies of one piece: which one belongs is not known.
        for (const std::string& line : kept->second) bytes_ -= line.size();
        pieces_.erase(kept);
        doubled_.insert(key);
        return false;
    }
    if (bytes_ >= maxKeptBytes) return false;
    // Map entries stay put while others come and go, so the pointer holds until this entry is
    // erased.
    keeping_ = &pieces_[key];
    return true;
}

void SplitMailJoiner::addLine(std::string_view text, bool first) {
    if (!keeping_) return;
    if (bytes_ + text.size() > maxKeptBytes) {
        // Too much to keep: the piece is dropped whole, never kept in part.
        for (auto it = pieces_.begin(); it != pieces_.end(); ++it)
            if (&it->second == keeping_) {
                for (const std::string& line : it->second) bytes_ -= line.size();
                pieces_.erase(it);
                break;
            }
        // Further lines of this piece are ignored until the next start().
        keeping_ = nullptr;
        return;
    }
    if (first || keeping_->empty())
        keeping_->emplace_back(text);
    else
        keeping_->back() += text;
    bytes_ += text.size();
}

bool mayBeOfMail(const std::string& read, const std::string& id) {
    // (A quote hit leaves the other one in the id as read.)
    std::string bare = read;
    bare.erase(std::remove(bare.begin(), bare.end(), '"'), bare.end());
    // A lone quote counts as a lost id and fits every mail; with fewer than eight characters left,
    // only an identical id fits.
    return bare.empty() || read == id || (bare.size() >= 8 && withinOneEdit(bare, id));
}

std::optional<std::string> SplitMailJoiner::mailNear(const std::string& id, int number,
                                                     const std::set<std::string>& except) const {
    if (pieces_.count(Key{id, number})) return id;
    // Where several mails fit, the first in id order is returned.
    for (const auto& [key, lines] : pieces_)
        if (key.second == number && !except.count(key.first) && mayBeOfMail(id, key.first)) return key.first;
    return std::nullopt;
}

std::optional<std::vector<std::string>> SplitMailJoiner::take(const std::string& id, int number) {
    const auto kept = pieces_.find(Key{id, number});
    if (kept == pieces_.end()) return std::nullopt;
    std::vector<std::string> lines = std::move(kept->second);
    // Cleared before the erase, or addLine() would write to a destroyed vector.
    if (keeping_ == &kept->second) keeping_ = nullptr;
    for (const std::string& line : lines) bytes_ -= line.size();
    pieces_.erase(kept);
    return lines;
}

std::optional<std::vector<std::string>> SplitMailJoiner::takeMailExcept(const std::set<std::string>& except) {
    const auto first = std::find_if(pieces_.begin(), pieces_.end(),
                                    [&](const auto& piece) { return !except.count(piece.first.first); });
    if (first == pieces_.end()) return std::nullopt;
    // A copy, since erasing the first piece destroys the key the loop compares with.
    const std::string id = first->first.first;
    std::vector<std::string> lines;
    // One mail's pieces are adjacent and ascend by number: 2, 3 and 5 come out so, with nothing
    // marking the gap.
    for (auto piece = first; piece != pieces_.end() && piece->first.first == id;) {
        if (keeping_ == &piece->second) keeping_ = nullptr;
        for (std::string& line : piece->second) {
            bytes_ -= line.size();
            lines.push_back(std::move(line));
        }
        piece = pieces_.erase(piece);
    }
    return lines;
}

} // namespace codec
