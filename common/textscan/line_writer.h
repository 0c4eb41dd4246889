#pragma once
// Writes a host file line by line, each line ended by CR LF, through a buffer.
#include <cstdio>
#include <string>
#include <string_view>

namespace textscan {

class LineWriter {
public:
    LineWriter() = default;
    ~LineWriter() { close(); }
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // Takes over an already opened file (for instance one created exclusively).
    bool adopt(std::FILE* file);
    bool open(const std::string& hostPath);
    void writeLine(std::string_view line);
    // A line written in pieces: text, then its end.
    void write(std::string_view text);
    void endLine() { write("\r\n"); }
    // Closes the file; false when a write failed.
    bool close();

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

} // namespace textscan
