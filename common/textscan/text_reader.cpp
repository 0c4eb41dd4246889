#include "common/textscan/text_reader.h"

namespace textscan {

namespace {
constexpr int kEnd = -1;
bool isBlank(int c) { return c == ' ' || c == '\t'; }
} // namespace

TextReader::~TextReader() { close(); }

bool TextReader::open(const std::string& hostPath) {
    close();
    file_ = std::fopen(hostPath.c_str(), "rb");
    pos_ = len_ = 0;
    return file_ != nullptr;
}

void TextReader::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    pos_ = len_ = 0;
}

bool TextReader::fill() {
    if (!file_) return false;
    len_ = std::fread(buf_, 1, sizeof buf_, file_);
    pos_ = 0;
    return len_ > 0;
}

int TextReader::peek() {
    if (pos_ == len_ && !fill()) return kEnd;
    return buf_[pos_];
}

int TextReader::get() {
    int c = peek();
    if (c != kEnd) ++pos_;
    return c;
}

bool TextReader::atEnd() { return peek() == kEnd; }

bool TextReader::readLine(std::string& line) {
    if (atEnd()) return false;
    line.clear();
    for (;;) {
        // Copy the stretch up to the next CR straight out of the buffer.
        std::size_t start = pos_;
        while (pos_ < len_ && buf_[pos_] != '\r') ++pos_;
        line.append(reinterpret_cast<const char*>(buf_ + start), pos_ - start);
        if (pos_ < len_) {
            ++pos_;
            if (peek() == '\n') ++pos_;
            return true;
        }
        if (!fill()) return true;
    }
}

bool TextReader::readItem(std::string& item) {
    int c = peek();
    if (c == kEnd) return false;
    while (isBlank(c)) {
        get();
        c = peek();
    }
    std::string text;
    bool quoted = false;
    std::size_t keep = 0; // length without trailing blanks outside quotes
    for (;;) {
        c = get();
        if (c == kEnd) break;
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (c == '\r') {
            if (peek() == '\n') get();
            break;
        }
        if (c == '\n') break;
        if (c == ',' && !quoted) break;
        text.push_back(static_cast<char>(c));
        if (quoted || !isBlank(c)) keep = text.size();
    }
    text.resize(keep);
    item = std::move(text);
    return true;
}

} // namespace textscan
