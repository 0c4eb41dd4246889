/*
 * Turns one command string into a Command or the first error met. The text is first cut into
 * tokens, then the first token picks the verb, the second becomes the target, and a Reader hands
 * the rest to the parser for that verb. These parsers share the Reader's position, so each keyword
 * or value consumed is gone for the next check. Nothing is looked up or carried out here: whether
 * the target exists and whether a position makes sense is left to whoever receives the Command.
 */
#include "platform/media/command_parser.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace media {
namespace {

struct Token {
    std::string text;
    bool quoted = false;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Splits at blanks; "..." is one token. A quote inside a word, an unclosed quote, or CR, LF
// or NUL anywhere would let a file name reach past its own token, so they are refused.
std::variant<std::vector<Token>, MciError> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n' || c == '\0') return MciError::BadElement;
        if (isBlank(c)) {
            ++i;
            continue;
        }
        Token token;
        if (c == '"') {
            const size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos) return MciError::BadElement;
            // Two quotes in a row give an empty token that still counts as a token, so an empty
            // target can reach parseCommand.
            token.text = std::string(text.substr(i + 1, close - i - 1));
            token.quoted = true;
            i = close + 1;
            if (i < text.size() && !isBlank(text[i])) return MciError::BadElement;
            // The length 3 is needed: built from the bare literal, the view would end before the
            // NUL and that character would slip through.
            if (token.text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
                return MciError::BadElement;
        } else {
            while (i < text.size() && !isBlank(text[i])) {
                if (text[i] == '"' || text[i] == '\r' || text[i] == '\n' || text[i] == '\0')
                    return MciError::BadElement;
                token.text += text[i++];
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// Whole, unsigned decimal numbers only. from_chars would itself accept a minus, hence the check on
// the first character; comparing `end` refuses trailing text, so "12ms" fails although 12 was
// read, and a value too large for 64 bits fails through `ec`.
std::optional<std::int64_t> readNumber(std::string_view s) {
    std::int64_t value = 0;
    if (s.empty() || s[0] == '+' || s[0] == '-') return std::nullopt;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// Walks the tokens after the verb and its target.
class Reader {
public:
    Reader(std::vector<Token> tokens, size_t at) : tokens_(std::move(tokens)), at_(at) {}
    bool done() const { return at_ >= tokens_.size(); }
    // Takes the next word when it is `word` (unquoted, any case).
    bool take(std::string_view word) {
        // The position moves only on a match, so a parser can try one keyword after another on the
        // same token. A quoted token never matches, which keeps a quoted name such as "wait" from
        // acting as a keyword.
        if (done() || tokens_[at_].quoted || !sameWord(tokens_[at_].text, word)) return false;
        ++at_;
        return true;
    }
    std::optional<Token> next() {
        if (done()) return std::nullopt;
        return tokens_[at_++];
    }

private:
    std::vector<Token> tokens_;
    size_t at_;
};

std::optional<Verb> verbOf(const Token& t) {
    if (t.quoted) return std::nullopt;
    static const std::pair<std::string_view, Verb> verbs[] = {
        {"open", Verb::Open},     {"close", Verb::Close},   {"play", Verb::Play},
        {"pause", Verb::Pause},   {"resume", Verb::Resume}, {"stop", Verb::Stop},
        {"seek", Verb::Seek},     {"set", Verb::Set},       {"setaudio", Verb::SetAudio},
        {"status", Verb::Status}, {"where", Verb::Where},   {"put", Verb::Put}};
    for (const auto& [word, verb] : verbs)
        if (sameWord(t.text, word)) return verb;
    return std::nullopt;
}

// Reads a number value after a keyword.
MciError number(Reader& r, std::optional<std::int64_t>& into) {
    // The token is consumed even when it is no number, and `into` is then left empty. Quotes are
    // not looked at, so a quoted 5 reads as 5.
    const auto t = r.next();
    if (!t) return MciError::MissingValue;
    into = readNumber(t->text);
    return into ? MciError::None : MciError::BadNumber;
}

// Whatever comes next is the value, even a keyword: in `open a.wav alias wait` the alias is
// "wait".
MciError word(Reader& r, std::string& into) {
    const auto t = r.next();
    if (!t) return MciError::MissingValue;
    into = t->text;
    return MciError::None;
}

// Keywords may come in any order, and a repeated one replaces the earlier value.
MciError parseOpen(Reader& r, Command& c) {
    while (!r.done()) {
        MciError e = MciError::None;
        // Read only so that its value is consumed and checked as a number; it is not passed on in
        // the Command.
        std::optional<std::int64_t> style;
        if (r.take("type"))
            e = word(r, c.type);
        else if (r.take("alias"))
            e = word(r, c.alias);
        else if (r.take("parent"))
            e = number(r, c.parent);
        else if (r.take("style"))
            e = number(r, style); // the child-window style: every video window is a child here
        else if (!r.take("wait"))
            return MciError::BadKeyword;
        if (e != MciError::None) return e;
    }
    return MciError::None;
}

// Serves both verbs: with `seek` set, "from" is refused and "to" is required. For play both ends
// may be absent. The values stay text, because the time format they are written in is not known
// here.
MciError parsePlay(Reader& r, Command& c, bool seek) {
    while (!r.done()) {
        std::string value;
        if (!seek && r.take("from")) {
            if (auto e = word(r, value); e != MciError::None) return e;
            c.from = value;
        } else if (r.take("to")) {
            if (auto e = word(r, value); e != MciError::None) return e;
            c.to = value;
        } else if (!r.take("wait")) {
            return MciError::BadKeyword;
        }
    }
    if (seek && !c.to) return MciError::MissingValue;
    return MciError::None;
}

MciError parseSet(Reader& r, Command& c) {
    while (!r.done()) {
        if (r.take("time")) {
            if (!r.take("format")) return MciError::BadKeyword;
            const auto f = r.next();
            if (!f) return MciError::MissingValue;
            if (sameWord(f->text, "ms") || sameWord(f->text, "milliseconds"))
                c.timeFormat = TimeFormat::Milliseconds;
            else if (sameWord(f->text, "frames"))
                c.timeFormat = TimeFormat::Frames;
            else if (sameWord(f->text, "tmsf"))
                c.timeFormat = TimeFormat::Tmsf;
            else
                return MciError::BadTimeFormat;
        } else if (r.take("speed")) {
            if (auto e = number(r, c.speed); e != MciError::None) return e;
        } else if (!r.take("wait")) {
            return MciError::BadKeyword;
        }
    }
    // One command may set both the format and the speed, but `set x wait` alone sets nothing and
    // is refused.
    return (c.timeFormat || c.speed) ? MciError::None : MciError::MissingValue;
}

MciError parseStatus(Reader& r, Command& c) {
    // Allows exactly one item: once it is set, only "wait" is still accepted, so `status x mode
    // length` gives BadKeyword. "track" is looked for only directly after "length".
    bool haveItem = false;
    while (!r.done()) {
        if (!haveItem && r.take("length")) {
            c.item = StatusItem::Length;
            if (r.take("track"))
                if (auto e = number(r, c.track); e != MciError::None) return e;
        } else if (!haveItem && r.take("position")) {
            c.item = StatusItem::Position;
        } else if (!haveItem && r.take("speed")) {
            c.item = StatusItem::Speed;
        } else if (!haveItem && r.take("mode")) {
            c.item = StatusItem::Mode;
        } else if (!haveItem && r.take("number")) {
            if (!r.take("of") || !r.take("tracks")) return MciError::BadKeyword;
            c.item = StatusItem::NumberOfTracks;
        } else if (r.take("wait")) {
            // Skips the line that marks an item as found, so `status x wait` still ends in
            // MissingValue.
            continue;
        } else {
            return MciError::BadKeyword;
        }
        haveItem = true;
    }
    return haveItem ? MciError::None : MciError::MissingValue;
}

// Verbs with a parser of their own return directly, since those handle "wait" themselves; the
// others break out to the shared check at the end.
MciError parseRest(Verb verb, Reader& r, Command& c) {
    switch (verb) {
    case Verb::Open: return parseOpen(r, c);
    case Verb::Play: return parsePlay(r, c, false);
    case Verb::Seek: return parsePlay(r, c, true);
    case Verb::Set: return parseSet(r, c);
    case Verb::Status: return parseStatus(r, c);
    case Verb::SetAudio: {
        // Tells a command that stops too early from one with a wrong word: `setaudio x volume`
        // gives MissingValue, `setaudio x volume 5` gives BadKeyword because "to" was due.
        if (!r.take("volume") || !r.take("to"))
            return r.done() ? MciError::MissingValue : MciError::BadKeyword;
        if (auto e = number(r, c.volume); e != MciError::None) return e;
        break;
    }
    case Verb::Where:
        if (!r.take("destination")) return r.done() ? MciError::MissingValue : MciError::BadKeyword;
        break;
    case Verb::Put: {
        if (!r.take("window") || !r.take("at"))
            return r.done() ? MciError::MissingValue : MciError::BadKeyword;
        // All four numbers must be present, in the order written. `n` surely holds a value once
        // number() returns None.
        for (auto& v : c.window) {
            std::optional<std::int64_t> n;
            if (auto e = number(r, n); e != MciError::None) return e;
            v = *n;
        }
        break;
    }
    case Verb::Close:
    case Verb::Pause:
    case Verb::Resume:
    case Verb::Stop: break;
    }
    // Any number of closing "wait" words is accepted and leaves no trace in the Command; another
    // word left over, as in `stop x now`, is refused.
    while (r.take("wait")) {}
    return r.done() ? MciError::None : MciError::BadKeyword;
}

} // namespace

bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for a negative char, which bytes above 127 can be
    // where char is signed.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

ParseResult parseCommand(std::string_view text) {
    auto split = tokenize(text);
    if (auto* e = std::get_if<MciError>(&split)) return *e;
    auto tokens = std::get<std::vector<Token>>(std::move(split));
    if (tokens.empty()) return MciError::UnknownCommand;
    const auto verb = verbOf(tokens[0]);
    if (!verb) return MciError::UnknownCommand;
    // Every verb needs a target, so a lone `stop` is refused here and the parsers can count on
    // one.
    if (tokens.size() < 2) return MciError::MissingValue;
    Command c;
    c.verb = *verb;
    c.target = tokens[1].text;
    c.targetQuoted = tokens[1].quoted;
    // Only an empty pair of quotes gets here. For open it names a file that cannot be loaded, for
    // other verbs a device that is not open.
    if (c.target.empty()) return *verb == Verb::Open ? MciError::CannotLoad : MciError::UnknownDevice;
    // The target has to be copied out before this line, as the tokens are moved into the Reader.
    // It starts at 2, past verb and target.
    Reader r(std::move(tokens), 2);
    if (auto e = parseRest(*verb, r, c); e != MciError::None) return e;
    return c;
}

} // namespace media
