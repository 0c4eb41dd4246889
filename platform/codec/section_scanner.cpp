#include "platform/codec/section_scanner.h"

#include "platform/codec/base64_codec.h"
#include "platform/codec/binhex_codec.h"
#include "platform/codec/file_names.h"
#include "platform/codec/mime_header.h"
#include "platform/codec/near_words.h"
#include "platform/codec/split_mail_joiner.h"
#include "platform/codec/uu_codec.h"
#include "platform/system/blanks.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace codec {

namespace {

// Lines a "begin" line may be followed by before its first body line, before it is taken for prose.
constexpr int maxLinesBeforeBody = 8;
// Fields an article's head holds at most between the parts of a posting.
constexpr int maxHeadFields = 64;

bool isBlank(std::string_view s) { return sys::trimTrailingBlanks(s).empty(); }

bool isEndLine(std::string_view s) { return sys::trimTrailingBlanks(s) == "end"; }

// "begin", blanks, an octal mode, blanks, the name (which may hold blanks of its own).
bool parseBeginLine(std::string_view s, std::string_view& name) {
    if (s.size() < 7 || s[0] != 'b' || s.substr(0, 5) != "begin" || !sys::isBlankChar(s[5])) return false;
    std::string_view rest = sys::trimLeadingBlanks(s.substr(5));
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '7') ++digits;
    if (digits == 0 || digits > 6) return false;
    if (digits < rest.size() && !sys::isBlankChar(rest[digits])) return false;
    name = sys::trimTrailingBlanks(sys::trimLeadingBlanks(rest.substr(digits)));
    return true;
}

// "begin" and a name of one word without a mode, as some encoders write it.
bool parseModelessBeginLine(std::string_view s, std::string_view& name) {
    if (s.size() < 7 || s.substr(0, 6) != "begin ") return false;
    const std::string_view rest = sys::trimTrailingBlanks(sys::trimLeadingBlanks(s.substr(6)));
    if (rest.empty() || std::any_of(rest.begin(), rest.end(), sys::isBlankChar)) return false;
    if (std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '7'; })) return false;
    name = rest;
    return true;
}

// POSIX "begin-base64", blanks, an octal mode, blanks, the name.
bool parseBeginBase64Line(std::string_view s, std::string_view& name) {
    constexpr std::string_view head = "begin-base64";
    if (s.size() < head.size() + 2 || s.substr(0, head.size()) != head || !sys::isBlankChar(s[head.size()]))
        return false;
    std::string_view rest = sys::trimLeadingBlanks(s.substr(head.size()));
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '7') ++digits;
    if (digits > 6 || (digits < rest.size() && !sys::isBlankChar(rest[digits]))) return false;
    name = sys::trimTrailingBlanks(sys::trimLeadingBlanks(rest.substr(digits)));
    return !name.empty();
}

bool isOctalDigit(char c) { return c >= '0' && c <= '7'; }

// Where the first blank stands among the first `limit` (at most 32) characters of `s`; the number
// of characters looked at when none is there. (Asked of every line of text: two compares of 16.)
std::size_t firstBlankWithin(std::string_view s, std::size_t limit) {
    const std::size_t n = std::min(s.size(), limit);
#ifdef __SSE2__
    if (n >= 16) {
        const __m128i blank = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t');
        const auto blanksAt = [&](std::size_t at) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + at));
            return unsigned(
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, blank), _mm_cmpeq_epi8(v, tab))));
        };
        if (const unsigned first = blanksAt(0)) return std::size_t(__builtin_ctz(first));
        // (The second block overlaps the first where n is under 32.)
        if (const unsigned second = blanksAt(n - 16)) return n - 16 + std::size_t(__builtin_ctz(second));
        return n;
    }
#endif
    std::size_t at = 0;
    while (at < n && !sys::isBlankChar(s[at])) ++at;
    return at;
}

// A "begin" or "begin-base64" line one of whose characters a transport hit, so that neither
// parser takes it: its first word a few characters from the word (a blank lost after it leaves
// the mode on it), then a mode unless it was lost, then the name (empty when it was lost). Only a
// body line right after it makes it an opening line.
bool parseHitBeginLine(std::string_view s, std::string_view& name, bool& base64) {
    // (Looked at on every line of text: a line whose first word is longer than any such word with a
    // mode run into it is passed at once.)
    constexpr std::size_t longestWord = 24;
    if (s.size() < 2 || s.size() > 300 || sys::isBlankChar(s[0])) return false;
    const std::size_t wordEnd = firstBlankWithin(s, longestWord + 1);
    if (wordEnd > longestWord) return false;
    // Each character that is in neither word nor a mode's digit takes an edit of its own: a word of
    // more such characters than the most edits allowed is passed before any distance is worked out.
    static constexpr std::string_view wordCharacters = "begin-as01234567";
    if (std::count_if(s.begin(), s.begin() + std::ptrdiff_t(wordEnd),
                      [](char c) { return wordCharacters.find(c) == std::string_view::npos; }) > 3)
        return false;
    const std::string_view line = sys::trimTrailingBlanks(s);
    const std::string_view word = line.substr(0, wordEnd);
    std::string_view rest = sys::trimLeadingBlanks(line.substr(wordEnd));
    // The word as it stands, or without the octal digits at its end (a mode run into it); the
    // nearer of the two readings counts.
    std::size_t digits = word.size();
    while (digits > 0 && isOctalDigit(word[digits - 1])) --digits;
    const std::string_view bare = word.substr(0, digits);
    const std::size_t toBegin = wordDistance(word, "begin", 3),
                      toBase64 = wordDistance(word, "begin-base64", 3);
    const bool strip = word.size() - digits >= 2 && digits >= 2;
    const std::size_t bareToBegin = strip ? wordDistance(bare, "begin", 3) : 4;
    const std::size_t bareToBase64 = strip ? wordDistance(bare, "begin-base64", 3) : 4;
    const std::size_t nearest = std::min({toBegin, toBase64, bareToBegin, bareToBase64});
    // (A header field's name one character from the word: a colon put in.)
    if (nearest > (isHeaderField(line) ? 1 : 3)) return false;
    base64 = nearest == toBase64 || nearest == bareToBase64;
    const bool modeRead = nearest < std::min(toBegin, toBase64);
    if (!modeRead) {
        // The next word is the mode when it is mostly octal digits, and a name follows it.
        const std::size_t end =
            std::size_t(std::find_if(rest.begin(), rest.end(), sys::isBlankChar) - rest.begin());
        const std::string_view next = rest.substr(0, end);
        const std::size_t octal = std::size_t(std::count_if(next.begin(), next.end(), isOctalDigit));
        if (end < rest.size() && next.size() <= 7 && octal >= 1 && octal * 2 >= next.size())
            rest = sys::trimLeadingBlanks(rest.substr(end));
    }
    name = rest;
    return true;
}

// The first line of a BinHex body without the banner before it (the banner hit, or lost): a
// colon, then the alphabet alone, as long as a full line or ended by the closing colon. Its
// header's checksum decides whether it is one.
bool opensBinHexBody(std::string_view text) {
    static constexpr std::string_view alphabet =
        "!\"#$%&'()*+,-012345689@ABCDEFGHIJKLMNPQRSTUVXYZ[`abcdefhijklmpqr";
    const std::string_view line = sys::trimTrailingBlanks(text);
    if (line.size() < 20 || line[0] != ':') return false;
    const bool closed = line.back() == ':' && line.size() < 64;
    if (!closed && line.size() != 64) return false;
    return line.substr(1, line.size() - 1 - closed).find_first_not_of(alphabet) == std::string_view::npos;
}

// The part number and count a subject gives: "(2/3)", "[2/3]" or "part 2 of 3".
std::optional<std::pair<int, int>> subjectPart(std::string_view line) {
    for (std::size_t at = line.size(); at-- > 0;) {
        if (line[at] != '/') continue;
        std::size_t from = at, to = at + 1;
        while (from > 0 && line[from - 1] >= '0' && line[from - 1] <= '9') --from;
        while (to < line.size() && line[to] >= '0' && line[to] <= '9') ++to;
        if (from == at || to == at + 1 || from == 0 || to >= line.size()) continue;
        const char open = line[from - 1], close = line[to];
        if ((open == '(' && close == ')') || (open == '[' && close == ']'))
            return std::pair{std::atoi(std::string(line.substr(from, at - from)).c_str()),
                             std::atoi(std::string(line.substr(at + 1, to - at - 1)).c_str())};
    }
    return std::nullopt;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char a = s[i], b = prefix[i];
        if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = char(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

bool isBinHexBanner(std::string_view s) {
    return startsWithNoCase(sys::trimLeadingBlanks(s), "(This file must be converted");
}

// A line that starts another kind of section and so ends a UUE or XXE body that lacks its "end".
bool startsOtherSection(std::string_view s) {
    return isBinHexBanner(s) || (startsWithNoCase(s, "content-") && isHeaderField(s)) ||
           s.substr(0, 8) == "=ybegin ";
}

// "name=value" parameters, as a folded Content-Type line holds them: a word, "=", a value.
// (The blank that folded it may have become another character: "x id=...".)
bool looksLikeParameters(std::string_view text) {
    std::string_view line = sys::trimTrailingBlanks(text);
    if (line.size() > 2 && sys::isBlankChar(line[1])) line = sys::trimLeadingBlanks(line.substr(1));
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0 || equals + 1 >= line.size() || line.size() > 998)
        return false;
    return std::all_of(line.begin(), line.begin() + std::ptrdiff_t(equals), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) || c == '-' || c == '*';
    });
}

// The line a mail program puts above a message it forwards or answers ("-----Original
// Message-----", "----- Forwarded message -----", a rule of underscores): no body line.
bool isForwardCaption(std::string_view text) {
    const std::string_view line = sys::trimTrailingBlanks(text);
    if (line.size() >= 10 && line.size() <= 80 && line.find_first_not_of('_') == std::string_view::npos)
        return true;
    return line.size() >= 12 && line.size() <= 80 && line.substr(0, 3) == "---" &&
           line.substr(line.size() - 3) == "---" && std::any_of(line.begin(), line.end(), [](char c) {
               return std::isalpha(static_cast<unsigned char>(c));
           });
}

// A line of mail text made of dashes: a signature's separator ("-- ") or a rule ("-----"). Neither
// is a boundary, whose name holds more than dashes.
bool isDashRule(std::string_view s) {
    const std::string_view line = sys::trimTrailingBlanks(s);
    return line.size() >= 2 && line.find_first_not_of('-') == std::string_view::npos;
}

class Scanner {
public:
    explicit Scanner(SectionHandler& handler) : handler_(handler) {}

    void line(const Line& line) {
        while (!handle(line.text, line.first)) {}
    }

    // Many body lines at once, straight from the reader's buffer, while they are plain full lines.
    void bulk(LineReader& reader) {
        constexpr std::size_t piece = 64 * 1024;
        // (A short line after text waits to see whether more of the body follows it.)
        while ((state_ == State::Base64Body && !shortLineAfterText_) ||
               (state_ == State::UuData && !signature_)) {
            std::string_view text = reader.buffered().substr(0, piece);
            if (text.empty()) return;
            std::size_t written = 0, used = 0;
            if (state_ == State::Base64Body) {
                used = base64_.decodeWholeLines(text, room(Base64Decoder::maxOutput(text.size())), written);
            } else {
                // A held short line before full ones is damaged data when it is a clean body line.
                if (heldLine_ && startsWithFullUuLine(text) && heldLineWasDamagedData()) commitHeldLine();
                used = decodeFullUuLines(variant_, text, room(text.size() / 61 * 46 + 64), written);
                if (written > 0) {
                    if (uuLineLost_) ++uuBadLines_;
                    uuLineLost_ = false;
                    uuLinesWithLength_ = true;
                    // A first line shorter than the full ones after it lost its length character.
                    if (uuLineLength_ != 0 && uuLineLength_ < 45 && uuLinesTaken_ == 1) ++uuBadLines_;
                    uuLineLength_ = 45;
                    uuLinesTaken_ += written / 45;
                    dropHeldLine(); // a short line followed by full ones was not data
                }
            }
            if (used == 0) return;
            commit(written);
            reader.skip(used);
        }
    }

    void finishInput() {
        switch (state_) {
        case State::Base64Body:
        case State::Base64Gap:
            // Parts of a multipart message end at a boundary, a begin-base64 body at "====", a
            // split mail at its last piece: an input that ends first was cut.
            endBase64(multipart_ || beginBase64_ ? SectionEnd::CutShort : SectionEnd::Complete);
            break;
        case State::Base64AfterPad: endBase64(); break;
        case State::Base64Foreign:
            if (foreign_.bodyLike) base64_.noteDamage();
            endBase64(foreign_.how);
            break;
        case State::UuData:
            commitHeldLine();
            endSection(SectionEnd::CutShort);
            break;
        case State::UuAfterZero: endSection(SectionEnd::Complete); break;
        case State::BinHexBody: endBrokenBinHex(); break;
        case State::BinHexWait:
            // A body's last line and no first line after it.
            if (binHexTailSeen_) {
                beginSection(Encoding::BinHex, std::string(nonameName));
                endSection(SectionEnd::Broken);
            }
            break;
        case State::Base64Wait:
            // A named attachment whose body is empty: an empty file.
            if (!pendingName_.empty()) emptyBase64File();
            break;
        default: break;
        }
        closeWaitingPiece();
        state_ = State::Idle;
        decodePiecesWithoutTheirFirst();
    }

private:
    enum class State {
        Idle,
        Headers,
        Base64Wait,
        Base64Body,
        Base64Gap,      // blank lines inside a body: more of it may follow
        Base64AfterPad, // after a padded line: a full line goes on with the data
        Base64Foreign,  // after a line of text inside a body: more of the body may follow
        PartialWait,    // a split mail's piece ended: the next piece's headers may follow
        PieceKept,      // the body of a split mail's piece that came before its turn
        UuTentative,
        UuData,
        UuAfterZero,
        BinHexWait,
        BinHexBody
    };

    // Returns false when the line has to be looked at again in the state just entered.
    bool handle(std::string_view text, bool first) {
        switch (state_) {
        case State::Idle: return first ? idle(text) : true;
        case State::Headers: return first ? headers(text) : true;
        case State::Base64Wait: return first ? base64Wait(text) : true;
        case State::Base64Body: return base64Body(text, first);
        case State::Base64Gap: return first ? base64Gap(text) : true;
        case State::Base64AfterPad: return first ? base64AfterPad(text) : true;
        case State::Base64Foreign: return first ? base64Foreign(text) : true;
        case State::PartialWait: return first ? partialWait(text) : true;
        case State::PieceKept: return keepPieceLine(text, first);
        case State::UuTentative: return first ? uuTentative(text) : true;
        case State::UuData: return first ? uuData(text) : true;
        case State::UuAfterZero: return first ? uuAfterZero(text) : true;
        case State::BinHexWait: return first ? binHexWait(text) : true;
        case State::BinHexBody:
            // A body that broke off before its end, and the next file's first line.
            if (first && startsSectionAfterBinHex(text)) {
                endBrokenBinHex();
                return false;
            }
            return first && isTextAmongBinHex(text) ? true : feedBinHex(text, first);
        }
        return true;
    }

    char* scratch(std::size_t size) {
        if (scratch_.size() < size) scratch_.resize(size);
        return scratch_.data();
    }

    char* room(std::size_t size) { return out_ ? out_->reserve(size) : scratch(size); }

    void commit(std::size_t size) {
        if (out_) out_->commit(size);
    }

    // A split mail whose next piece never came is over, short of its pieces.
    void closeWaitingPiece() {
        if (!waitingForPiece_) return;
        waitingForPiece_ = false;
        const State keep = state_;
        endSection(SectionEnd::PartsMissing);
        state_ = keep;
    }

    void beginSection(Encoding encoding, std::string name) {
        closeWaitingPiece();
        openingHit_ = false;
        endedBody_.reset();
        uuShortLines_ = 0;
        uuLengthlessShort_ = 0;
        uuBadLines_ = 0;
        uuLineLength_ = 0;
        uuLinesTaken_ = 0;
        heldLine_.reset();
        uuLinesWithLength_ = false;
        uuZeroLineMet_ = false;
        uuLastLineXxeZero_ = false;
        uuFirstCountLowered_ = false;
        uuPartsTrouble_ = false;
        uuWithoutFirstPart_ = false;
        uuLineLost_ = false;
        shortLineAfterText_ = shortLineTaken_ = pieceStart_ = false;
        signature_.reset();
        uuLastPart_ = encoding == Encoding::Uue || encoding == Encoding::Xxe ? subjectPart_ : std::nullopt;
        partial_ = encoding == Encoding::Base64 ? pendingPartial_ : std::nullopt;
        pendingPartial_.reset();
        const bool unreadablePiece = std::exchange(unreadablePiece_, false);
        inUnreadablePiece_ = encoding == Encoding::Base64 && unreadablePiece;
        out_ = handler_.begin(SectionStart{encoding, std::move(name)});
    }

    void endSection(SectionEnd how) {
        // Old encoders wrote blanks for zero, and mailers strip blanks at line ends, so a short
        // line is damage only where the body shows its zeros as characters: its zero-length line
        // ("`" or "+") was there, or it is XXE, which has no blank among its characters.
        if (how == SectionEnd::Complete && uuShortLines_ > 0 &&
            (variant_ == UuVariant::Xxe || uuZeroLineMet_))
            how = SectionEnd::ShortLines;
        // A body that ends with its zero-length line was written with length characters: lines
        // read whole for want of characters were short of their counts.
        if (how == SectionEnd::Complete && uuLengthlessShort_ > 0 && uuZeroLineMet_)
            how = SectionEnd::ShortLines;
        if ((how == SectionEnd::Complete || how == SectionEnd::ShortLines) && uuBadLines_ > 0)
            how = SectionEnd::BadData;
        if (how != SectionEnd::Broken && (uuPartsTrouble_ || uuWithoutFirstPart_ || inUnreadablePiece_))
            how = SectionEnd::PartsMissing;
        inUnreadablePiece_ = false;
        // A body of numbered parts that breaks off short of its last part, or with a later part
        // elsewhere in the input, lacks parts.
        if (how == SectionEnd::CutShort && uuLastPart_ &&
            (uuLastPart_->first < uuLastPart_->second || laterPartSeen(*uuLastPart_)))
            how = SectionEnd::PartsMissing;
        beginBase64_ = false;
        partial_.reset();
        waitingForPiece_ = headInPiece_ = false;
        handler_.end(how);
        out_ = nullptr;
        state_ = State::Idle;
    }

    bool idle(std::string_view text) {
        std::string_view name;
        noteSubject(text);
        noteBodyAfterItsEnd(text);
        // (A closing boundary opens no part: a mail after it is one of its own.)
        const bool dashLine = (isBoundaryLine(text) && !isClosingBoundary(text)) || isHitBoundaryLine(text);
        if (parseBeginBase64Line(text, name)) {
            pendingName_ = plainNameFromEncoded(name);
            base64_ = Base64Decoder{};
            beginBase64_ = true;
            state_ = State::Base64Wait;
        } else if (parseBeginLine(text, name) || parseModelessBeginLine(text, name)) {
            pendingName_ = plainNameFromEncoded(name);
            linesBeforeBody_ = 0;
            state_ = State::UuTentative;
        } else if (subjectPart_ && subjectPart_->first > 1 && fullUuLineKind(text) != Encoding::None) {
            // A later part of a posting whose first part, with its "begin" line, is not here: what
            // the parts hold is decoded into a file of no name, told as short of its parts.
            const Encoding kind = fullUuLineKind(text);
            variant_ = kind == Encoding::Xxe ? UuVariant::Xxe : UuVariant::Uue;
            beginSection(kind, std::string(nonameName));
            uuWithoutFirstPart_ = true;
            state_ = State::UuData;
            return false;
        } else if (isBinHexBanner(text)) {
            state_ = State::BinHexWait;
            binHexTailSeen_ = false;
            binHexUnannounced_ = false;
            linesBeforeBody_ = 0;
        } else if (opensBinHexBody(text)) {
            state_ = State::BinHexWait;
            binHexTailSeen_ = false;
            binHexUnannounced_ = true;
            linesBeforeBody_ = 0;
            afterDashLine_ = false;
            // (Taken here at once: a line its decoder refuses goes nowhere else.)
            binHexWait(text);
            return true;
        } else if (bool base64 = false; parseHitBeginLine(text, name, base64)) {
            // Taken only if a body line follows at once: the name, if any, is kept as it reads.
            pendingName_ = name.empty() ? std::string(nonameName) : plainNameFromEncoded(name);
            openingHit_ = true;
            linesBeforeBody_ = 0;
            if (base64) {
                base64_ = Base64Decoder{};
                beginBase64_ = true;
                state_ = State::Base64Wait;
            } else {
                state_ = State::UuTentative;
            }
        } else if (isHeaderField(text) || (afterDashLine_ && !repairedHeaderField(text, true).empty())) {
            header_ = MimeHeader{};
            // Lines of a body's length after it are the new part's, not the last body's.
            endedBody_.reset();
            // A part opened by a boundary line is a part of a multipart message, though the header
            // that declared the boundary may not have been saved with it.
            openedByBoundary_ = afterDashLine_;
            state_ = State::Headers;
            afterDashLine_ = false;
            return headers(text);
        }
        afterDashLine_ = dashLine;
        return true;
    }

    void noteSubject(std::string_view text) {
        if (text.size() <= 8 || !startsWithNoCase(text, "subject:")) return;
        subjectPart_ = subjectPart(text);
        if (subjectPart_) subjectsSeen_.insert(*subjectPart_);
    }

    // A later part of the same count stood somewhere in the input: a body that breaks off lacks
    // parts that came out of order, not its end alone.
    bool laterPartSeen(const std::pair<int, int>& part) const {
        return std::any_of(subjectsSeen_.begin(), subjectsSeen_.end(), [&](const std::pair<int, int>& seen) {
            return seen.second == part.second && seen.first > part.first;
        });
    }

    bool headers(std::string_view text) {
        noteSubject(text);
        if (isBlank(text)) {
            enterBodyOrIdle();
            return true;
        }
        // (A field whose first character was hit by a blank is no continuation of the one before.)
        if (sys::isBlankChar(text[0]) && repairedHeaderField(sys::trimLeadingBlanks(text), true).empty()) {
            header_.continueField(text);
            return true;
        }
        if (isHeaderField(text)) {
            header_.addField(text);
            return true;
        }
        // A field whose name or colon was hit by a character is still a field of the block.
        if (const std::string field = repairedHeaderField(sys::trimLeadingBlanks(text)); !field.empty()) {
            header_.addField(field);
            return true;
        }
        // A folded line of a split mail's piece whose leading blank was lost or hit ("id=\"...\";",
        // "xnumber=1; total=3"): the rest of its Content-Type.
        if (header_.isUnreadablePiece() && looksLikeParameters(text)) {
            header_.continueField(text);
            return true;
        }
        // A header block without its empty line: the body may start right here.
        if (header_.isBase64() && looksLikeBase64Line(text))
            enterBodyOrIdle();
        else
            state_ = State::Idle;
        return false;
    }

    void enterBodyOrIdle() {
        if (state_ == State::Headers && resumePartial()) return;
        // A mail of one part after a multipart one ends where its input ends.
        multipart_ = header_.declaresBoundary() || openedByBoundary_;
        if (const std::string boundary = header_.boundary(); !boundary.empty()) {
            boundaries_.insert(boundary);
            lastBoundary_ = boundary;
        }
        openedByBoundary_ = false;
        // A piece whose number or id was hit: the file its body starts is told as short of pieces.
        if (header_.isUnreadablePiece()) {
            unreadablePiece_ = true;
            hitPiece_ = header_.pieceAsRead();
            state_ = State::Idle;
            return;
        }
        if (const std::optional<PartialPiece> piece = header_.partialPiece()) {
            // The first piece holds the mail's own headers and the start of its body; the
            // pieces after it continue that body, and are kept when they come before it.
            pendingPartial_ = piece->number == 1 ? piece : std::nullopt;
            if (piece->number == 1) startedMails_.insert(piece->id);
            state_ = State::Idle;
            if (piece->number > 1) keepPiece(*piece, State::Idle);
            return;
        }
        if (header_.isQuotedPrintable()) {
            // Said, not skipped in silence.
            const std::string named = header_.fileName();
            if (!named.empty())
                handler_.notDecoded(SectionStart{Encoding::None, plainNameFromEncoded(named)}, true);
        } else if (header_.isUnencodedAttachment()) {
            handler_.notDecoded(SectionStart{Encoding::None, plainNameFromEncoded(header_.fileName())},
                                false);
        }
        // The mail's own head at the top of a piece whose number or id was hit: the piece was its
        // first, as no later piece starts with one. Its file is joined with the pieces after it.
        if (unreadablePiece_ && hitPiece_.number <= 1 && header_.isBase64()) {
            pendingPartial_ = PartialPiece{hitPiece_.id, 1, hitPiece_.total};
            if (!hitPiece_.id.empty()) startedMails_.insert(hitPiece_.id);
            unreadablePiece_ = false;
        }
        if (header_.isBase64()) {
            const std::string named = header_.fileName();
            pendingName_ = named.empty() ? std::string() : plainNameFromEncoded(named);
            state_ = State::Base64Wait;
        } else {
            state_ = State::Idle;
        }
    }
    bool unreadablePiece_ = false; // the header block before held a piece that cannot be read
    PartialPiece hitPiece_;        // what could be read of it

    bool base64Wait(std::string_view text) {
        if (isBlank(text)) return true;
        if (openingHit_ && !openedByBodyLine(text)) return dropHitOpening();
        // A first line hit by a stray character is still the body's first line (however short,
        // right after the headers of a named attachment).
        if (looksLikeBase64Line(text) || ((text.size() >= 40 || !pendingName_.empty()) &&
                                          (holdsStrays(text) || firstLineWithStrays(text)))) {
            if (!beginBase64_) base64_ = Base64Decoder{};
            beginSection(Encoding::Base64,
                         pendingName_.empty() ? std::string(nonameName) : std::move(pendingName_));
            state_ = State::Base64Body;
        } else {
            // A named attachment followed at once by the next part's boundary is an empty file.
            // So is one followed by another section, a mail's headers or text.
            if (!pendingName_.empty()) emptyBase64File();
            beginBase64_ = false;
            state_ = State::Idle;
        }
        return false;
    }

    // A first body line hit by a stray or two: no blanks, mostly the alphabet (a colon put in
    // does not make it a header field where the headers have just ended).
    static bool firstLineWithStrays(std::string_view text) {
        const std::string_view line = sys::trimTrailingBlanks(text);
        if (line.substr(0, 2) == "--" || std::any_of(line.begin(), line.end(), sys::isBlankChar))
            return false;
        const std::size_t strays = base64Strays(line);
        return strays >= 1 && strays <= 2 && strays * 4 <= line.size();
    }

    void emptyBase64File() {
        beginSection(Encoding::Base64, std::move(pendingName_));
        endSection(SectionEnd::Complete);
    }

    bool base64Body(std::string_view text, bool first) {
        if (first && isBlank(text)) {
            state_ = State::Base64Gap;
            return true;
        }
        char* dst = room(Base64Decoder::maxOutput(text.size()));
        Base64LineResult r = base64_.decodeLine(text, dst);
        if (first) pieceStart_ = false;
        // A short line taken after text for the body's last was none: more of the body follows.
        if (first && shortLineAfterText_ && r.kind != Base64LineKind::Invalid) base64_.noteDamage();
        if (first) shortLineAfterText_ = std::exchange(shortLineTaken_, false);
        if (r.kind == Base64LineKind::Invalid && first &&
            (holdsStrays(text) || bodyLineWithStrays(text) ||
             (base64_.firstLineSize() == 0 && firstLineWithStrays(text))))
            r = base64_.decodeLineSkippingStrays(text, dst);
        switch (r.kind) {
        case Base64LineKind::Data: commit(r.bytes); return true;
        case Base64LineKind::Padded:
            commit(r.bytes);
            if (beginBase64_ &&
                sys::trimTrailingBlanks(text).find_first_not_of('=') == std::string_view::npos)
                endBase64(); // "===="
            else
                state_ = State::Base64AfterPad;
            return true;
        case Base64LineKind::Invalid: {
            // Within a multipart message only a boundary ends a part whose data has not ended, and
            // a begin-base64 body only its "====".
            const SectionEnd how = beginBase64_ || (multipart_ && !isBoundaryLine(text))
                                       ? SectionEnd::CutShort
                                       : SectionEnd::Complete;
            const bool hitBoundary = first && isHitBoundaryLine(text);
            if (!first || isBoundaryLine(text) || hitBoundary ||
                (opensSomethingElse(text) && !bodyLineWithStrays(text) && !isMailHeadField(text))) {
                endBase64(hitBoundary ? SectionEnd::Complete : how);
                return !first;
            }
            // A line of text put in among the body's lines ("Thanks!"): passed over when the body
            // goes on after it. One as long as a body line may have been one, and is told.
            foreign_ = ForeignText{how, mayHaveBeenBodyLine(text)};
            foreign_.signature = sys::trimTrailingBlanks(text) == "--" || isForwardCaption(text);
            foreign_.captionHead = partial_ && isForwardCaption(text);
            state_ = State::Base64Foreign;
            return true;
        }
        }
        return true;
    }

    // A line of the body's length without blanks and a stray or two (a colon among them makes it
    // look like a header field, which no body line between body lines is).
    // So is a shorter one whose other characters make whole groups ("$gTA9", a last line hit by
    // noise), unlike a word of text ("Thanks!").
    bool bodyLineWithStrays(std::string_view text) const {
        const std::string_view line = sys::trimTrailingBlanks(text);
        if (line.substr(0, 2) == "--" || std::any_of(line.begin(), line.end(), sys::isBlankChar))
            return false;
        const std::size_t strays = base64Strays(line);
        // A line of the body's length with a stray or two in place of its characters or put in
        // among them (a colon in it too: no header field is a run of Base64 without a blank).
        if (line.size() == base64_.firstLineSize() ||
            (strays >= 1 && line.size() - strays == base64_.firstLineSize()))
            return strays <= 2;
        const std::size_t pads = line.size() - line.find_last_not_of('=') - 1;
        const std::size_t rest = line.size() - strays - pads;
        // A stray put in, or put in place of a character of the line.
        const bool groups = (rest + pads) % 4 == 0 || (rest + pads + strays) % 4 == 0;
        // (A padded one may keep only one: no word of text ends in "=".)
        return strays >= 1 && strays <= 2 && (rest >= 3 || (pads > 0 && rest >= 1)) && groups &&
               line.size() < base64_.firstLineSize();
    }

    // A MIME boundary: "--" and a boundary a header declared, or, where none was read (a mail saved
    // from its parts on), "--" and a name of more than dashes without blanks.
    bool isBoundaryLine(std::string_view text) const {
        const std::string_view line = sys::trimTrailingBlanks(text);
        if (line.size() <= 2 || line.substr(0, 2) != "--") return false;
        // (Inside a begin-base64 body a rule of dashes is text, whatever mail came before.)
        if (beginBase64_ && isDashRule(line)) return false;
        std::string_view name = line.substr(2);
        if (name.size() > 2 && name.substr(name.size() - 2) == "--" &&
            boundaries_.count(std::string(name.substr(0, name.size() - 2))) > 0)
            name.remove_suffix(2);
        // (A rule of dashes is a boundary only of the mail that declared it last, as mpack's "-".)
        if (isDashRule(line)) return name == lastBoundary_;
        return boundaries_.count(std::string(name)) > 0 ||
               std::none_of(name.begin(), name.end(), sys::isBlankChar);
    }

    // "--", a boundary a header declared, "--": the end of that mail's parts.
    bool isClosingBoundary(std::string_view text) const {
        const std::string_view line = sys::trimTrailingBlanks(text);
        return line.size() > 4 && line.substr(0, 2) == "--" && line.substr(line.size() - 2) == "--" &&
               boundaries_.count(std::string(line.substr(2, line.size() - 4))) > 0;
    }

    // A boundary line a header declared, hit by one character (put in, left out or changed), which
    // the shape of a boundary alone does not find (a blank put in, its dashes hit).
    bool isHitBoundaryLine(std::string_view text) const {
        const std::string_view line = sys::trimTrailingBlanks(text);
        if (line.size() < 6 || line[0] != '-' || isBoundaryLine(line)) return false;
        // (Not a rule of dashes as mpack's boundary "-" makes them: a signature's "--" is near those.)
        return std::any_of(boundaries_.begin(), boundaries_.end(), [&](const std::string& boundary) {
            return boundary.size() >= 4 &&
                   (withinOneEdit(line, "--" + boundary) || withinOneEdit(line, "--" + boundary + "--"));
        });
    }

    // A field of a mail's head that says nothing of its body (From:, Date:, Subject:), as a
    // forwarded message's head shows it inside a body: text there, unless a MIME field follows.
    static bool isMailHeadField(std::string_view text) {
        return isHeaderField(text) && !startsWithNoCase(text, "content-") && !startsWithNoCase(text, "mime-");
    }

    // A header, or the first line of a section of any form.
    static bool opensSomethingElse(std::string_view text) {
        std::string_view ignored;
        return isHeaderField(text) || parseBeginLine(text, ignored) || parseBeginBase64Line(text, ignored) ||
               isBinHexBanner(text) || text.substr(0, 8) == "=ybegin ";
    }

    bool base64Foreign(std::string_view text) {
        if (isBlank(text)) {
            foreign_.captionHead = false;
            return true;
        }
        // The head under a forwarded message's caption, whatever its fields, up to its blank line.
        // (Not a piece's own Content-Type: the next piece's head may follow the caption.)
        if (foreign_.captionHead && isHeaderField(text) && !startsWithNoCase(text, "content-")) return true;
        const std::string_view line = sys::trimTrailingBlanks(text);
        // The body's own end after the text: a boundary, or the "====" of begin-base64.
        const bool endMark = beginBase64_ && line == "====";
        if (isBoundaryLine(line) || endMark || isHitBoundaryLine(line)) {
            if (foreign_.mayHaveBeenData) base64_.noteDamage();
            endBase64();
            return endMark;
        }
        const bool fullLine = continuesBase64Body(text, true);
        // A shorter last line of the alphabet goes on with the body too, but it cannot be told
        // from a word of text after the body: the file is told.
        const bool shortLine = !fullLine && looksLikeBase64Line(line) && line.size() % 4 == 0 &&
                               line.size() < base64_.firstLineSize() &&
                               std::none_of(line.begin(), line.end(), sys::isBlankChar);
        if (fullLine || shortLine) {
            // A padded line, or one of eight characters or more with a digit or sign, is no word
            // of text: the body's last line, told only if more of the body follows it.
            const bool lastLine =
                shortLine && (line.back() == '=' || (line.size() >= 8 && looksLikeBodyLine(line)));
            if (foreign_.mayHaveBeenData || (shortLine && !lastLine)) base64_.noteDamage();
            shortLineTaken_ = lastLine;
            state_ = State::Base64Body;
            return false;
        }
        if ((opensSomethingElse(text) && !isMailHeadField(text)) || ++foreign_.lines > maxLinesBeforeBody) {
            if (foreign_.bodyLike) base64_.noteDamage();
            endBase64(foreign_.how);
            return false;
        }
        // A line of the alphabet alone after the text (a body line cut short, say) may have been
        // data as well: if the body goes on after it, the file is told.
        // A line of the alphabet alone after the text (a body line cut short, say) may have been
        // data as well: if the body goes on after it, the file is told. One that looks like a
        // body line (a run of the alphabet with a digit or sign, or hit by a stray) is told
        // however the body ends: no words of text look like that.
        const bool alphabetOnly =
            looksLikeBase64Line(line) && std::none_of(line.begin(), line.end(), sys::isBlankChar);
        // (Under a signature or a caption a short word with a sign is text: "Bob,".)
        const bool bodyLike = looksLikeBodyLine(line) && !(foreign_.signature && line.size() < 16);
        foreign_.bodyLike = foreign_.bodyLike || bodyLike;
        // (Words of a signature after its "-- " are text, however short.)
        foreign_.mayHaveBeenData = foreign_.mayHaveBeenData || mayHaveBeenBodyLine(line) ||
                                   (alphabetOnly && !foreign_.signature) || bodyLike;
        return true;
    }

    // A line of text as long as half a body line may have been one, hit; not one of words between
    // blanks, nor a field of a forwarded mail's head ("Sent: Tuesday, December 15, 2026").
    bool mayHaveBeenBodyLine(std::string_view text) const {
        const std::string_view line = sys::trimTrailingBlanks(text);
        return line.size() * 2 >= base64_.firstLineSize() && !isMailHeadField(line) &&
               std::count_if(line.begin(), line.end(), sys::isBlankChar) < 2;
    }

    // A line of Base64 alone that no words of text look like: the alphabet without blanks with a
    // digit or sign in it (or long), or a body line hit by a stray.
    bool looksLikeBodyLine(std::string_view text) const {
        const std::string_view line = sys::trimTrailingBlanks(text);
        const bool alphabetOnly = line.substr(0, 2) != "--" && looksLikeBase64Line(line) &&
                                  std::none_of(line.begin(), line.end(), sys::isBlankChar);
        return (alphabetOnly &&
                (line.size() >= 16 || line.find_first_of("0123456789+/=") != std::string_view::npos)) ||
               bodyLineWithStrays(line);
    }

    // A line after blank lines or a padded line that goes on with the body: Base64 alone, not a
    // boundary, as long as the body's lines (or shorter and padded, as a last line is).
    bool continuesBase64Body(std::string_view text, bool fullOnly) const {
        const std::string_view line = sys::trimTrailingBlanks(text);
        if (line.substr(0, 2) == "--" || !looksLikeBase64Line(line) ||
            std::any_of(line.begin(), line.end(), sys::isBlankChar))
            return false;
        if (line.size() == base64_.firstLineSize()) return true;
        return !fullOnly && line.size() % 4 == 0 && line.back() == '=' &&
               line.size() < base64_.firstLineSize();
    }

    bool base64Gap(std::string_view text) {
        if (isBlank(text)) return true;
        // A body line hit by a stray character goes on with the body too: it is decoded, and
        // the damage told, rather than the rest of the body dropped.
        const bool strayHit =
            (holdsStrays(text) && sys::trimTrailingBlanks(text).size() <= base64_.firstLineSize() + 2) ||
            bodyLineWithStrays(text);
        if (continuesBase64Body(text, false) || (beginBase64_ && looksLikeBase64Line(text)) || strayHit) {
            state_ = State::Base64Body;
            return false;
        }
        // A piece of a split mail goes on with the body: text at its start ("-----Original
        // Message-----" and a forwarded head) is passed over as text inside a body is; so is such
        // a head further down a piece, which a mail program puts after a blank line.
        const bool caption = partial_ && isForwardCaption(text);
        if ((pieceStart_ || caption) && !isBoundaryLine(text) &&
            !(opensSomethingElse(text) && !isMailHeadField(text))) {
            foreign_ = ForeignText{SectionEnd::Complete, mayHaveBeenBodyLine(text) && !caption};
            foreign_.signature = foreign_.captionHead = caption;
            state_ = State::Base64Foreign;
            return true;
        }
        endBase64();
        return false;
    }

    bool base64AfterPad(std::string_view text) {
        if (isBlank(text)) return true;
        // (A begin-base64 body's "====" is its end, even where its one line is four characters.)
        if (beginBase64_ && sys::trimTrailingBlanks(text) == "====") {
            endBase64();
            return true;
        }
        if (continuesBase64Body(text, true)) {
            // Body lines after the padding that ends the data: pieces encoded apart, or lines
            // of another body. They are passed over, as other readers pass them over, and the
            // file is named as damaged.
            base64_.noteDamage();
            return true;
        }
        // A shorter line of the body after it: a stray "=" ended the data early.
        if (looksLikeBodyLine(text)) base64_.noteDamage();
        endBase64(beginBase64_ ? SectionEnd::CutShort : SectionEnd::Complete);
        return false;
    }

    // The headers of a mail after a piece of a split mail: the next piece continues the body;
    // anything else leaves the file short of its pieces.
    bool partialWait(std::string_view text) {
        std::string_view ignored;
        // Lines of the body after such a head: the piece goes on.
        if (headInPiece_ && continuesBase64Body(text, false)) {
            headInPiece_ = false;
            waitingForPiece_ = false;
            state_ = State::Base64Body;
            return false;
        }
        if (isHeaderField(text)) {
            header_ = MimeHeader{};
            state_ = State::Headers;
            return headers(text);
        }
        if (parseBeginLine(text, ignored) || parseBeginBase64Line(text, ignored) || isBinHexBanner(text) ||
            ++linesBeforeBody_ > maxLinesBeforeBody) {
            endSection(SectionEnd::PartsMissing);
            return false;
        }
        return true;
    }

    // True when the header block just read was taken as the next piece of the split mail whose
    // body is waiting; a block of anything else ends that mail first.
    bool resumePartial() {
        if (!partial_ || !waitingForPiece_) return false;
        waitingForPiece_ = false;
        headInPiece_ = false;
        std::optional<PartialPiece> piece = header_.partialPiece();
        // A piece whose id or number was hit, of this mail by what can be read of it: the next one.
        if (!piece && header_.isUnreadablePiece()) {
            const PartialPiece read = header_.pieceAsRead();
            const bool numbered =
                read.number == partial_->number + 1 || (read.number == 0 && !read.id.empty());
            if (numbered && mayBeOfMail(read.id, partial_->id))
                piece = PartialPiece{partial_->id, partial_->number + 1, read.total};
        }
        // A forwarded message's head between the pieces ("From:", "Sent:", "Subject:") says nothing
        // of a body: the next piece may still follow it.
        if (!piece && header_.saysNothingOfItsBody()) {
            headInPiece_ = true;
            waitingForPiece_ = true;
            linesBeforeBody_ = 0;
            state_ = State::PartialWait;
            return true;
        }
        if (piece && piece->id != partial_->id && mayBeOfMail(partial_->id, piece->id) &&
            !startedMails_.count(piece->id)) {
            // The first piece's id was hit: the mail is the one its next piece names.
            partial_->id = piece->id;
            startedMails_.insert(piece->id);
        }
        if (piece && piece->id == partial_->id && piece->number == partial_->number + 1) {
            partial_->number = piece->number;
            if (piece->total > 0) partial_->total = piece->total;
            state_ = State::Base64Gap;
            pieceStart_ = true;
            return true;
        }
        if (piece && piece->id == partial_->id && piece->number > partial_->number + 1 &&
            (partial_->total == 0 || piece->number <= partial_->total)) {
            // A later piece before the one awaited: kept for its turn.
            waitingForPiece_ = true;
            keepPiece(*piece, State::PartialWait);
            return true;
        }
        endSection(SectionEnd::PartsMissing);
        state_ = State::Headers;
        return false;
    }

    // Keeps the body of a piece that came before its turn; the scanner goes back to `after` when
    // it ends. A piece that cannot be kept is passed over, as before.
    void keepPiece(const PartialPiece& piece, State after) {
        if (!keptPieces_.start(piece.id, piece.number)) return;
        if (piece.total > 0) keptTotals_[piece.id] = piece.total;
        afterKeptPiece_ = after;
        state_ = State::PieceKept;
    }

    // A piece's body runs to the next header block, boundary or section.
    bool keepPieceLine(std::string_view text, bool first) {
        std::string_view ignored;
        if (first && (isHeaderField(text) || isBoundaryLine(text) || parseBeginLine(text, ignored) ||
                      parseBeginBase64Line(text, ignored) || isBinHexBanner(text) ||
                      text.substr(0, 8) == "=ybegin ")) {
            keptPieces_.stop();
            state_ = afterKeptPiece_;
            linesBeforeBody_ = 0;
            return false;
        }
        keptPieces_.addLine(text, first);
        return true;
    }

    // The split mail waits for its next piece: when that one came earlier, its body goes on here,
    // and so on to the last piece kept. One piece after another, not one within another: a
    // piece that ends while it is fed asks for the next one, which comes once it has been fed.
    void continueWithKeptPiece() {
        nextPieceDue_ = true;
        if (feedingKeptPiece_) return;
        feedingKeptPiece_ = true;
        while (nextPieceDue_ && waitingForPiece_ && partial_) {
            nextPieceDue_ = false;
            const std::optional<std::string> mail =
                keptPieces_.mailNear(partial_->id, partial_->number + 1, startedMails_);
            if (!mail) break;
            // (The first piece's id was hit: the mail is the one its next piece names.)
            partial_->id = *mail;
            startedMails_.insert(*mail);
            std::optional<std::vector<std::string>> lines =
                keptPieces_.take(partial_->id, partial_->number + 1);
            if (!lines) break;
            waitingForPiece_ = false;
            ++partial_->number;
            if (const auto total = keptTotals_.find(partial_->id); total != keptTotals_.end())
                partial_->total = std::max(partial_->total, total->second);
            state_ = State::Base64Gap;
            pieceStart_ = true;
            for (const std::string& text : *lines) line(Line{text, true});
            // The piece's body is over where it was kept.
            if (state_ == State::Base64Body || state_ == State::Base64Gap ||
                state_ == State::Base64AfterPad || state_ == State::Base64Foreign)
                endBase64();
        }
        nextPieceDue_ = false;
        feedingKeptPiece_ = false;
    }

    // Pieces of a split mail whose first piece never came: what they hold is decoded, in their
    // order, into a file of no name, told as short of pieces.
    void decodePiecesWithoutTheirFirst() {
        while (std::optional<std::vector<std::string>> lines = keptPieces_.takeMailExcept(startedMails_)) {
            base64_ = Base64Decoder{};
            beginBase64_ = false;
            beginSection(Encoding::Base64, std::string(nonameName));
            for (const std::string& text : *lines) {
                char* dst = room(Base64Decoder::maxOutput(text.size()));
                const Base64LineResult r = base64_.decodeLine(text, dst);
                if (r.kind == Base64LineKind::Data || r.kind == Base64LineKind::Padded) commit(r.bytes);
            }
            commit(base64_.finish(room(4)));
            endSection(SectionEnd::PartsMissing);
        }
    }

    // A body line that holds a few characters outside the alphabet or blanks, as transports add
    // them, rather than a boundary, a header or prose.
    static bool holdsStrays(std::string_view text) {
        if (text.substr(0, 2) == "--" || isHeaderField(text)) return false;
        const std::string_view line = sys::trimTrailingBlanks(text);
        const std::size_t strays = base64Strays(line);
        const std::size_t blanks = std::size_t(std::count_if(line.begin(), line.end(), sys::isBlankChar));
        // Blanks between words are prose; one or two here and there in a long line are damage.
        return strays <= 2 && (strays + blanks) * 16 <= line.size();
    }

    void endBase64(SectionEnd how = SectionEnd::Complete) {
        if (partial_ && (partial_->total == 0 || partial_->number < partial_->total) &&
            how != SectionEnd::BadData) {
            // Not the last piece: its body goes on in the next one.
            waitingForPiece_ = true;
            linesBeforeBody_ = 0;
            state_ = State::PartialWait;
            continueWithKeptPiece();
            return;
        }
        char* dst = room(4);
        commit(base64_.finish(dst));
        const std::size_t lineSize = base64_.firstLineSize();
        endSection(how == SectionEnd::Complete && base64_.damaged() ? SectionEnd::BadData : how);
        if (how == SectionEnd::Complete && lineSize >= 16) endedBody_ = EndedBody{lineSize, 0};
    }

    // Lines of the body's own length right after a boundary ended it: its body went on past a
    // line taken for its boundary, and the file is told as broken off there.
    void noteBodyAfterItsEnd(std::string_view text) {
        if (!endedBody_) return;
        const std::string_view line = sys::trimTrailingBlanks(text);
        if (++endedBody_->lines > maxLinesBeforeBody) {
            endedBody_.reset();
        } else if (line.size() == endedBody_->lineSize && looksLikeBase64Line(line) &&
                   std::none_of(line.begin(), line.end(), sys::isBlankChar)) {
            endedBody_.reset();
            handler_.wentOnAfterItsEnd();
        }
    }

    // Which of the two alphabets a first body line belongs to, or None.
    static Encoding classifyUuLine(std::string_view text) {
        char tmp[maxUuLineBytes];
        UuLineResult u = decodeUuLine(UuVariant::Uue, text, tmp);
        UuLineResult x = decodeUuLine(UuVariant::Xxe, text, tmp);
        auto usable = [](const UuLineResult& r) {
            return r.kind == UuLineKind::Data || r.kind == UuLineKind::ZeroLength;
        };
        if (usable(u) && !usable(x)) return Encoding::Uue;
        if (usable(x) && !usable(u)) return Encoding::Xxe;
        if (usable(u) && (u.exact || x.exact)) return x.exact && !u.exact ? Encoding::Xxe : Encoding::Uue;
        // Neither exact (a short line): the alphabet whose length the line's characters still
        // carry whole, only a group's padding gone.
        if (usable(u))
            return carriesItsBytes(x, text) && !carriesItsBytes(u, text) ? Encoding::Xxe : Encoding::Uue;
        return Encoding::None;
    }
    // A full body line of UUE or XXE, all of its characters of the alphabet.
    static Encoding fullUuLineKind(std::string_view text) {
        const std::string_view line = sys::trimTrailingBlanks(text);
        if (line.size() != 61 || (line[0] != 'M' && line[0] != 'h')) return Encoding::None;
        char tmp[maxUuLineBytes];
        const UuVariant variant = line[0] == 'M' ? UuVariant::Uue : UuVariant::Xxe;
        const UuLineResult r = decodeUuLine(variant, line, tmp, true);
        if (r.kind != UuLineKind::Data || !r.exact || r.badCharacters || r.bytes != 45) return Encoding::None;
        return variant == UuVariant::Uue ? Encoding::Uue : Encoding::Xxe;
    }
    static bool carriesItsBytes(const UuLineResult& r, std::string_view text) {
        if (r.kind != UuLineKind::Data || r.lengthless) return false;
        return sys::trimTrailingBlanks(text).size() - 1 >= (r.bytes * 4 + 2) / 3;
    }

    // A first body line that holds a few characters outside its alphabet but exactly the
    // characters its length gives: the body starts there, the damage is counted on it.
    static Encoding classifyDamagedUuLine(std::string_view text) {
        char tmp[maxUuLineBytes];
        const bool uue = decodeUuLineKeepingLength(UuVariant::Uue, text, tmp).kind == UuLineKind::Data;
        const bool xxe = decodeUuLineKeepingLength(UuVariant::Xxe, text, tmp).kind == UuLineKind::Data;
        return uue ? Encoding::Uue : xxe ? Encoding::Xxe : Encoding::None;
    }

    // A line after a hit opening line that is no body line of its form: the line was none.
    bool dropHitOpening() {
        openingHit_ = false;
        beginBase64_ = false;
        pendingName_.clear();
        state_ = State::Idle;
        return false;
    }

    // The body line that must follow a hit opening line at once: a whole Base64 line, or a UUE or
    // XXE line holding exactly the characters its length gives.
    bool openedByBodyLine(std::string_view text) const {
        const std::string_view line = sys::trimTrailingBlanks(text);
        if (std::any_of(line.begin(), line.end(), sys::isBlankChar)) return false;
        if (beginBase64_) return line.size() >= 4 && line.size() % 4 == 0 && looksLikeBase64Line(line);
        const Encoding kind = classifyUuLine(line);
        if (kind == Encoding::None) return false;
        char tmp[maxUuLineBytes];
        const UuLineResult r =
            decodeUuLine(kind == Encoding::Xxe ? UuVariant::Xxe : UuVariant::Uue, line, tmp, true);
        return r.kind == UuLineKind::Data && r.exact && !r.badCharacters;
    }

    bool uuTentative(std::string_view text) {
        std::string_view ignored;
        if (openingHit_ && !isBlank(text) && !openedByBodyLine(text)) return dropHitOpening();
        if (isEndLine(text)) { // an empty file
            beginSection(Encoding::Uue, std::move(pendingName_));
            endSection(SectionEnd::Complete);
            return true;
        }
        if (parseBeginLine(text, ignored)) {
            state_ = State::Idle;
            return false;
        }
        if (isBlank(text)) return true;
        Encoding kind = classifyUuLine(text);
        if (kind == Encoding::None && !startsOtherSection(text)) kind = classifyDamagedUuLine(text);
        if (kind != Encoding::None) {
            variant_ = kind == Encoding::Xxe ? UuVariant::Xxe : UuVariant::Uue;
            beginSection(kind, std::move(pendingName_));
            state_ = State::UuData;
            return false;
        }
        if (startsOtherSection(text) || ++linesBeforeBody_ > maxLinesBeforeBody) {
            state_ = State::Idle;
            return false;
        }
        return true;
    }

    bool uuData(std::string_view text) {
        std::string_view ignored;
        if (text.size() > 8 && (text[0] == 'S' || text[0] == 's') && startsWithNoCase(text, "subject:"))
            notePartSubject(subjectPart(text));
        if (signature_) {
            if (signatureGoesOn(text)) return true;
            // The held lines, looked at again, may have ended the body or met another separator:
            // this line is read afresh where they left off.
            if (state_ != State::UuData || signature_) return false;
        }
        if (isEndLine(text)) {
            commitHeldLine();
            if (uuLastPart_ && uuLastPart_->first != uuLastPart_->second) uuPartsTrouble_ = true;
            // A UUE body whose last line is XXE's zero-length line, right before its "end" with no
            // zero-length line of its own: it was XXE whose first line lost its length, read as UUE.
            if (variant_ == UuVariant::Uue && !uuZeroLineMet_ && uuLastLineXxeZero_) ++uuBadLines_;
            endSection(SectionEnd::Complete);
            return true;
        }
        if (parseBeginLine(text, ignored)) {
            commitHeldLine();
            endSection(SectionEnd::CutShort);
            return false;
        }
        // (Its blank may have been stripped on the way: no body line is "--" either.)
        if (sys::trimTrailingBlanks(text) == "--") {
            signature_ = Signature{};
            return true;
        }
        // A rule of dashes is mail text: no body line is one.
        if (isDashRule(text)) return true;
        uuLastLineXxeZero_ = sys::trimTrailingBlanks(text) == "+";
        char* dst = room(maxUuLineBytes);
        // A body's first line that starts with the full line's length character carries it.
        const char fullLine = variant_ == UuVariant::Uue ? 'M' : 'h';
        UuLineResult r = decodeUuLine(variant_, text, dst, uuLinesWithLength_ || text[0] == fullLine);
        if (r.kind == UuLineKind::Invalid && !startsOtherSection(text))
            r = decodeUuLineKeepingLength(variant_, text, dst);
        // A line of a full line's characters whose length character was raised: the bytes its
        // characters hold are kept, and the file is told (it is no line of text between the
        // body's lines, which are passed over below).
        if (r.kind == UuLineKind::Data && uuLineLength_ == 45 && !r.lengthless && r.bytes > 45 &&
            sys::trimTrailingBlanks(text).size() == 61) {
            std::string full(text);
            full[0] = fullLine;
            const UuLineResult again = decodeUuLine(variant_, full, dst, true);
            if (again.kind == UuLineKind::Data && again.bytes == 45) {
                r = again;
                ++uuBadLines_;
            }
        }
        // A shorter line of the alphabet alone whose length character was raised past its first
        // line's: the bytes its characters hold are kept and the file is told, rather than the
        // line passed over as text.
        if (r.kind == UuLineKind::Data && uuLineLength_ > 0 && !r.lengthless && r.bytes > uuLineLength_) {
            const std::string_view chars = sys::trimTrailingBlanks(text);
            if (chars.size() > 1 && chars.size() < 61 && (chars.size() - 1) % 4 == 0 &&
                std::none_of(chars.begin(), chars.end(), sys::isBlankChar)) {
                static constexpr std::string_view uue = "`!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLM";
                static constexpr std::string_view xxe = "+-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefgh";
                std::string fixed(chars);
                fixed[0] = (variant_ == UuVariant::Uue ? uue : xxe)[(chars.size() - 1) / 4 * 3];
                const UuLineResult again = decodeUuLine(variant_, fixed, dst, true);
                if (again.kind == UuLineKind::Data && again.exact && !again.badCharacters) {
                    r = again;
                    ++uuBadLines_;
                }
            }
        }
        switch (r.kind) {
        case UuLineKind::Data:
            // No line of a body is longer than its first, nor without its length character when
            // that one had it: such a line is text between the body's lines (a signature, a
            // part's headers) and is passed over.
            // (A first line shorter than the clean full line after it lost its length character.)
            if (uuLinesTaken_ == 1 && uuLineLength_ > 0 && !r.lengthless && r.exact &&
                r.bytes > uuLineLength_ && r.bytes == 45) {
                ++uuBadLines_;
                uuLineLength_ = r.bytes;
            }
            if (uuLineLength_ > 0 && (r.lengthless || r.bytes > uuLineLength_)) break;
            // Only the last line is shorter than the rest: a short line with more lines after it
            // was such text too, unless it holds just the characters its length gives, as a body
            // line whose length character was changed does.
            if (heldLineWasDamagedData()) {
                const std::string bytes(dst, r.bytes);
                commitHeldLine();
                dst = room(maxUuLineBytes);
                std::memcpy(dst, bytes.data(), bytes.size());
            }
            dropHeldLine();
            if (uuLineLength_ > 0 && r.bytes < uuLineLength_) {
                heldLine_ = HeldLine{std::string(dst, r.bytes), r, sys::trimTrailingBlanks(text).size(),
                                     looksLikeLostDataLine(text) && !isRuleOfOneCharacter(text)};
                break;
            }
            takeUuLine(r);
            commit(r.bytes);
            // A first line of a full line's characters whose count is a little less: its count was
            // lowered, unless it is the body's only line.
            if (uuLineLength_ == 0 && r.exact && !r.lengthless && r.bytes >= 43 && r.bytes < 45 &&
                sys::trimTrailingBlanks(text).size() == 61)
                uuFirstCountLowered_ = true;
            if (uuLineLength_ == 0 && r.exact && !r.lengthless) uuLineLength_ = r.bytes;
            break;
        case UuLineKind::ZeroLength:
            commitHeldLine();
            uuZeroLineMet_ = true;
            state_ = State::UuAfterZero;
            break;
        case UuLineKind::Empty: break;
        case UuLineKind::Invalid:
            if (startsOtherSection(text)) {
                commitHeldLine();
                endSection(SectionEnd::CutShort);
                return false;
            }
            // A line of mail or posting text between the body's lines is passed over; one that
            // holds no words (a body line whose characters were replaced) is told if the body
            // goes on after it.
            if (looksLikeLostDataLine(text)) uuLineLost_ = true;
            break;
        }
        return true;
    }

    // A subject between a body's lines numbers the part that follows: each must be the one after
    // the last, of the same count.
    void notePartSubject(const std::optional<std::pair<int, int>>& part) {
        if (!part) return;
        subjectPart_ = part; // (the part a "begin" after it starts)
        subjectsSeen_.insert(*part);
        if (!uuLastPart_ || part->second != uuLastPart_->second || part->first != uuLastPart_->first + 1)
            uuPartsTrouble_ = true;
        uuLastPart_ = part;
    }

    bool startsWithFullUuLine(std::string_view text) const {
        return text.size() >= 62 && text[0] == (variant_ == UuVariant::Uue ? 'M' : 'h') &&
               (text[61] == '\n' || text[61] == '\r');
    }

    // A held short line with exactly the characters its length gives and no foreign ones,
    // followed by more data: a body line whose length character changed. Counted as damage.
    // So is one with the characters of a full line whose length character was lowered: the bytes
    // that character gives are kept, as other readers keep them, and the file is told.
    bool heldLineWasDamagedData() {
        if (!heldLine_ || heldLine_->result.shortOfCount || heldLine_->result.lengthless) return false;
        const bool loweredCount = heldLine_->characters == 1 + (uuLineLength_ + 2) / 3 * 4;
        if (!loweredCount && (!heldLine_->result.exact || heldLine_->result.badCharacters)) return false;
        ++uuBadLines_;
        return true;
    }

    // A line of characters without blanks or words, no rule of dashes: no text a person writes.
    static bool looksLikeLostDataLine(std::string_view text) {
        const std::string_view line = sys::trimTrailingBlanks(text);
        if (line.size() < 4 || isDashRule(line) || isHeaderField(line)) return false;
        if (std::any_of(line.begin(), line.end(), sys::isBlankChar)) return false;
        for (std::size_t i = 1; i < line.size(); ++i)
            if (std::isalpha(static_cast<unsigned char>(line[i - 1])) &&
                std::isalpha(static_cast<unsigned char>(line[i])))
                return false;
        return true;
    }

    // A signature's separator ("-- ") among a UUE body's lines: the lines after it, through the
    // head of the next article, are text, though one may look like a body line and some be fields
    // ("Tel: 555 0100"). The body goes on where two body lines follow one another.
    bool signatureGoesOn(std::string_view text) {
        // A MIME part's head or a "begin" line ends the body, as it does without a signature.
        std::string_view ignored;
        if (startsOtherSection(text) || parseBeginLine(text, ignored) ||
            parseBeginBase64Line(text, ignored)) {
            signature_.reset();
            return false;
        }
        const std::string_view chars = sys::trimTrailingBlanks(text);
        // Another separator: a second signature, the first one's lines dropped as well.
        if (chars == "--") {
            signature_ = Signature{};
            return true;
        }
        Signature& held = *signature_;
        const bool fullLine = chars.size() == 61 && chars[0] == (variant_ == UuVariant::Uue ? 'M' : 'h');
        if (fullLine && held.fullRun) {
            // A second full line right after one: the body goes on there, from the first of the
            // lines a body line could be (one of them damaged, say) that lead up to it.
            std::vector<std::string> lines(held.held.end() - std::ptrdiff_t(held.tail), held.held.end());
            signature_.reset();
            for (const std::string& line : lines) this->line(Line{line, true});
            return false;
        }
        held.fullRun = fullLine;
        char tmp[maxUuLineBytes];
        const UuLineKind kind = decodeUuLine(variant_, text, tmp).kind;
        // (A line without blanks may be a body line a character hit.)
        const bool bodyShaped =
            kind == UuLineKind::Data || kind == UuLineKind::ZeroLength ||
            (!chars.empty() && std::none_of(chars.begin(), chars.end(), sys::isBlankChar));
        if (isEndLine(text)) {
            // The body's last lines after the article's head: those right before its end.
            std::vector<std::string> lines(held.held.end() - std::ptrdiff_t(held.tail), held.held.end());
            lines.emplace_back(text);
            signature_.reset();
            for (const std::string& line : lines) this->line(Line{line, true});
            return true;
        }
        // (A header's name is a word and a blank follows its colon, unlike a body line's "M:".)
        const std::size_t colon = text.find(':');
        const bool field =
            isHeaderField(text) && colon >= 2 && colon + 1 < text.size() && sys::isBlankChar(text[colon + 1]);
        held.tail = !field && bodyShaped ? held.tail + 1 : 0;
        if (isBlank(text)) return true;
        // A field of the signature or of the next article's head is no body line: not held.
        if (field) {
            held.fullRun = false;
            if (++held.fields <= maxHeadFields) return true;
        }
        if (field || ++held.lines > maxLinesBeforeBody) {
            // Too long for a signature and a head: it was none, its lines are looked at again.
            const std::vector<std::string> lines = std::move(held.held);
            signature_.reset();
            for (const std::string& line : lines) this->line(Line{line, true});
            return false;
        }
        held.held.emplace_back(text);
        return true;
    }

    void takeUuLine(const UuLineResult& r) {
        if (uuLineLost_) {
            ++uuBadLines_;
            uuLineLost_ = false;
        }
        if (uuFirstCountLowered_ && uuLinesTaken_ > 0) {
            ++uuBadLines_;
            uuFirstCountLowered_ = false;
        }
        // A line without its length character counts as cut only among lines that have one.
        if (r.shortOfCount && (!r.lengthless || uuLinesWithLength_)) ++uuShortLines_;
        // Read whole for want of characters, though its first one counts more than it holds.
        if (r.shortOfCount && r.lengthless && !uuLinesWithLength_) ++uuLengthlessShort_;
        if (r.badCharacters) ++uuBadLines_;
        if (r.exact) uuLinesWithLength_ = true;
        ++uuLinesTaken_;
    }

    // A held short line that more body lines followed was no last line. One of words is text put
    // among the lines; one without ("!!!!") was a body line, and the file is told.
    void dropHeldLine() {
        if (heldLine_ && heldLine_->noWords) ++uuBadLines_;
        heldLine_.reset();
    }

    // A rule of one sign ("=====", "*****") as people put between a posting's parts.
    static bool isRuleOfOneCharacter(std::string_view text) {
        const std::string_view line = sys::trimTrailingBlanks(text);
        return line.size() >= 4 && std::string_view("=*#_~+.").find(line[0]) != std::string_view::npos &&
               line.find_first_not_of(line[0]) == std::string_view::npos;
    }

    void commitHeldLine() {
        if (!heldLine_) return;
        takeUuLine(heldLine_->result);
        std::memcpy(room(heldLine_->bytes.size()), heldLine_->bytes.data(), heldLine_->bytes.size());
        commit(heldLine_->bytes.size());
        heldLine_.reset();
    }

    bool uuAfterZero(std::string_view text) {
        if (isBlank(text)) return true;
        bool end = isEndLine(text);
        endSection(SectionEnd::Complete);
        return end;
    }

    // A BinHex body that broke off: its file is named (as far as its header was read).
    void endBrokenBinHex() {
        if (binHexConfirmed_ || !binHexTold_) {
            if (!binHexConfirmed_) beginSection(Encoding::BinHex, std::string(nonameName));
            endSection(SectionEnd::Broken);
        }
        state_ = State::Idle;
    }

    // (A mail's MIME header too: a forwarded message's From: or Date: among the lines is text.)
    static bool startsSectionAfterBinHex(std::string_view text) {
        std::string_view ignored;
        return parseBeginLine(text, ignored) || parseBeginBase64Line(text, ignored) || isBinHexBanner(text) ||
               text.substr(0, 8) == "=ybegin " || (isHeaderField(text) && !isMailHeadField(text));
    }

    bool binHexWait(std::string_view text) {
        std::string_view body = sys::trimLeadingBlanks(text);
        if (body.empty()) return true;
        if (body[0] != ':') {
            // Its opening colon hit: a character put in before it, or one in its place on a line
            // of the alphabet alone. The body starts there; its checksums judge it.
            static constexpr std::string_view alphabet =
                "!\"#$%&'()*+,-012345689@ABCDEFGHIJKLMNPQRSTUVXYZ[`abcdefhijklmpqr";
            const std::size_t colon = body.find(':');
            const std::size_t end = colon == std::string_view::npos ? body.size() : colon;
            const bool alphabetOnly =
                body.substr(0, end).find_first_not_of(alphabet) == std::string_view::npos;
            const bool putBefore =
                colon != std::string_view::npos && colon <= 2 && colon + 1 < body.size() &&
                std::none_of(body.begin(), body.begin() + std::ptrdiff_t(colon), sys::isBlankChar);
            // (In its place: the first character is passed over as the colon would be.)
            const bool inPlace = end >= 16 && (colon == std::string_view::npos || colon == body.size() - 1);
            if (!putBefore && !(alphabetOnly && inPlace)) {
                // A short line of the alphabet ending in the colon is a body's last line: its
                // first lines were lost or moved. The body may still start below it; if none
                // does, the file is told.
                const bool lastLine = alphabetOnly && colon != std::string_view::npos && colon > 0 &&
                                      colon == sys::trimTrailingBlanks(body).size() - 1;
                binHexTailSeen_ = binHexTailSeen_ || lastLine;
                if (binHexTailSeen_ && ++linesBeforeBody_ <= maxLinesBeforeBody && !opensSomethingElse(text))
                    return true;
                if (binHexTailSeen_) {
                    beginSection(Encoding::BinHex, std::string(nonameName));
                    endSection(SectionEnd::Broken);
                }
                state_ = State::Idle;
                return false;
            }
            if (putBefore) body.remove_prefix(colon);
            binHexWithoutColon_ = !putBefore;
        } else {
            binHexWithoutColon_ = false;
        }
        binHex_ = BinHexDecoder{};
        binHexConfirmed_ = false;
        // (A body taken without its colon after the banner is told too, when it cannot be read.
        // One met without its banner is a body only once its header passes: nothing is told
        // before.)
        binHexTold_ = binHexUnannounced_;
        state_ = State::BinHexBody;
        return feedBinHex(body.substr(1), true);
    }

    // A line of text among a BinHex body's lines (characters outside its alphabet, no closing
    // colon) is passed over, as other readers pass it over; the checksums still judge the data.
    static bool isTextAmongBinHex(std::string_view text) {
        static constexpr std::string_view alphabet =
            "!\"#$%&'()*+,-012345689@ABCDEFGHIJKLMNPQRSTUVXYZ[`abcdefhijklmpqr \t";
        // (A signature's separator or a rule of dashes is text too, though "-" is of the alphabet.)
        // So is a line with a blank between its characters, a header's as a forwarded mail shows
        // it among them: no BinHex line holds one.
        const std::string_view line = sys::trimTrailingBlanks(sys::trimLeadingBlanks(text));
        if (std::any_of(line.begin(), line.end(), sys::isBlankChar)) return true;
        return text.find(':') == std::string_view::npos &&
               (text.find_first_not_of(alphabet) != std::string_view::npos ||
                (isDashRule(text) && sys::trimTrailingBlanks(text).size() < 64));
    }

    bool feedBinHex(std::string_view chars, bool first) {
        for (;;) {
            BinHexDecoder::Step step = binHex_.feed(chars);
            chars.remove_prefix(step.consumed);
            switch (step.status) {
            case BinHexDecoder::Status::NeedMore: return true;
            case BinHexDecoder::Status::HeaderDone:
                if (binHexWithoutColon_ && !binHex_.headerValid()) {
                    // A body after the banner whose first line was lost: a file was there, and
                    // cannot be read.
                    binHexTold_ = true;
                    beginSection(Encoding::BinHex, std::string(nonameName));
                    endSection(SectionEnd::Broken);
                    state_ = State::Idle;
                    return true;
                }
                if (binHexUnannounced_ && !binHex_.headerValid()) {
                    state_ = State::Idle;
                    return true;
                }
                binHexTold_ = true;
                // A header that fails its checksum is read on by the lengths it gives: the data
                // fork's own checksum judges the data, and the file is told either way.
                beginSection(Encoding::BinHex, plainNameFromEncoded(binHex_.name()));
                binHex_.setOutput(out_);
                binHexConfirmed_ = true;
                binHexHeaderBad_ = !binHex_.headerValid();
                break;
            case BinHexDecoder::Status::Finished:
                if (!binHexConfirmed_ && !binHexTold_) {
                    // Its closing colon before its header was whole (a colon doubled at its start).
                    binHexTold_ = true;
                    beginSection(Encoding::BinHex, std::string(nonameName));
                    endSection(SectionEnd::Broken);
                }
                if (binHexConfirmed_)
                    endSection(!binHex_.dataValid()           ? SectionEnd::Broken
                               : binHexHeaderBad_             ? SectionEnd::HeaderDamaged
                               : binHex_.resourceLength() > 0 ? SectionEnd::ResourceNotWritten
                                                              : SectionEnd::Complete);
                state_ = State::Idle;
                return true;
            case BinHexDecoder::Status::Invalid:
                if (binHexConfirmed_) {
                    endSection(SectionEnd::Broken);
                } else if (!binHexTold_) {
                    // A body after the banner that breaks off inside its header: a file is there,
                    // named as far as its header could be read.
                    binHexTold_ = true;
                    beginSection(Encoding::BinHex, binHex_.name().empty()
                                                       ? std::string(nonameName)
                                                       : plainNameFromEncoded(binHex_.name()));
                    endSection(SectionEnd::Broken);
                }
                state_ = State::Idle;
                return !first;
            }
        }
    }

    SectionHandler& handler_;
    State state_ = State::Idle;
    OutputBuffer* out_ = nullptr;
    std::vector<char> scratch_;
    std::string pendingName_;
    int linesBeforeBody_ = 0;
    MimeHeader header_;
    Base64Decoder base64_;
    UuVariant variant_ = UuVariant::Uue;
    std::size_t uuShortLines_ = 0;
    std::size_t uuLengthlessShort_ = 0; // lines read whole whose first character counts more
    std::size_t uuBadLines_ = 0;
    std::size_t uuLineLength_ = 0; // bytes of the body's first full line
    std::size_t uuLinesTaken_ = 0; // body lines decoded so far
    struct HeldLine {
        std::string bytes;
        UuLineResult result;
        std::size_t characters = 0; // the line's own, trailing blanks aside
        bool noWords = false;       // no text a person writes: a body line whose characters were replaced
    };
    std::optional<HeldLine> heldLine_; // a short line, data only if the body ends after it
    bool multipart_ = false;           // a boundary was declared: parts end at one
    std::set<std::string> boundaries_; // every boundary a header declared
    std::string lastBoundary_;         // the one declared last
    struct EndedBody {
        std::size_t lineSize = 0; // of its lines
        int lines = 0;            // looked at since it ended
    };
    std::optional<EndedBody>
        endedBody_;              // the Base64 body that ended last, while lines after it may show otherwise
    bool afterDashLine_ = false; // the last line looked like a boundary
    bool openedByBoundary_ = false; // the header block being read came after one
    bool beginBase64_ = false;      // the Base64 body is a "begin-base64" one, ended by "===="
    struct ForeignText {
        SectionEnd how = SectionEnd::Complete; // how the body ends if it does not go on
        bool mayHaveBeenData = false;          // a line as long as the body's might have been one
        bool bodyLike = false;                 // a line after the text looked like a body line
        int lines = 0;                         // lines of text after the first
        bool signature = false;   // the text began with a signature's "-- " or a forwarded message's caption
        bool captionHead = false; // in a split mail's piece, the head under such a caption
    };
    bool pieceStart_ = false;         // a split mail's next piece has begun, no body line of it yet
    bool shortLineTaken_ = false;     // the line about to be decoded is a short one after text
    bool shortLineAfterText_ = false; // a short line after text was taken as the body's last
    ForeignText foreign_;
    std::optional<PartialPiece> pendingPartial_; // a split mail's first piece: its file is next
    std::optional<PartialPiece> partial_;        // the split mail being decoded, its last piece
    SplitMailJoiner keptPieces_;                 // pieces that came before their turn
    std::set<std::string> startedMails_;         // split mails whose first piece was read
    std::map<std::string, int> keptTotals_;      // the count of pieces a kept piece gave, by mail
    State afterKeptPiece_ = State::Idle;
    bool feedingKeptPiece_ = false; // a kept piece's lines are being decoded
    bool nextPieceDue_ = false;     // the piece being decoded ended: the next kept one follows it
    bool waitingForPiece_ = false;
    bool headInPiece_ = false; // the split mail waits after a head that says nothing of a body
    std::optional<std::pair<int, int>> subjectPart_; // the last subject's part number and count
    std::optional<std::pair<int, int>> uuLastPart_;  // of the UUE body being decoded
    std::set<std::pair<int, int>> subjectsSeen_;     // every part number and count a subject gave
    bool uuPartsTrouble_ = false;
    bool uuWithoutFirstPart_ = false; // the body started in a later part, its first not here
    bool inUnreadablePiece_ = false;  // the Base64 body is in a piece whose header was hit
    bool uuLineLost_ = false;         // a line that looked like a damaged body line was passed over
    struct Signature {
        std::vector<std::string> held; // its lines and the next article's head, blanks and fields aside
        int lines = 0;                 // held lines other than header fields
        int fields = 0;                // held header fields
        bool fullRun = false;          // the last line was of a full body line's shape
        std::size_t tail = 0;          // held lines at the end that a body line could be, damaged or not
    };
    std::optional<Signature> signature_;
    bool uuLinesWithLength_ = false;
    bool uuZeroLineMet_ = false;
    bool uuLastLineXxeZero_ = false;   // the body's last line was a lone "+"
    bool uuFirstCountLowered_ = false; // the first line holds a full line's characters, a lower count
    BinHexDecoder binHex_;
    bool binHexConfirmed_ = false;
    bool binHexHeaderBad_ = false; // the header failed its checksum: the name may be wrong
    bool binHexTold_ = false;
    bool binHexTailSeen_ = false;    // a body's last line stood before its first
    bool binHexUnannounced_ = false; // the body was met without its banner: its header must pass
    bool openingHit_ = false;        // a hit "begin" line waits for the body line that confirms it
    bool binHexWithoutColon_ =
        false; // the body was taken from a line whose colon was hit      // the body's file has been named (its header was read or broke off)
};

} // namespace

void scanSections(LineReader& reader, SectionHandler& handler) {
    Scanner scanner(handler);
    Line line;
    while (reader.next(line)) {
        scanner.line(line);
        scanner.bulk(reader);
    }
    scanner.finishInput();
}

} // namespace codec
