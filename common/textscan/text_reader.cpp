#include "common/textscan/text_reader.h"

#include "platform/runtime/text_reading.h"

namespace textscan {

namespace {
constexpr int kEnd = -1;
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

bool TextReader::readLine(std::string& line) { return rt::readTextLine(*this, line); }

bool TextReader::readItem(std::string& item) { return rt::readTextItem(*this, item); }

} // namespace textscan
