#pragma once
// Buffered reader of a host file with the runtime's rules for text: whole lines (a line ends at
// CR or CR LF; a lone LF stays inside the line) and comma-separated items. Line and item reads
// may be mixed on one file; each goes on where the other stopped.
#include <cstdint>
#include <cstdio>
#include <string>

namespace textscan {

class TextReader {
public:
    TextReader() = default;
    explicit TextReader(const std::string& hostPath) { open(hostPath); }
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    bool open(const std::string& hostPath);
    void close();
    bool isOpen() const { return file_ != nullptr; }
    bool atEnd();

    // The next line without its line end. False at the end of the file (line left unchanged).
    bool readLine(std::string& line);

    // The next item: it ends at a comma or a line end; blanks around it are trimmed and double
    // quotes dropped (a comma inside a quoted stretch belongs to the item). False at the end of
    // the file (item left unchanged).
    bool readItem(std::string& item);

    // The next byte (0..255), or -1 at the end; peek leaves it to be read.
    int peek();
    int get();

private:
    bool fill();

    std::FILE* file_ = nullptr;
    unsigned char buf_[1 << 16];
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
};

} // namespace textscan
