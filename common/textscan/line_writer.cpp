/*
 * Sends all text through one stdio stream; a failed write sets a flag that lasts until the next
 * adopt.
 */
#include "common/textscan/line_writer.h"

namespace textscan {

bool LineWriter::adopt(std::FILE* file) {
    close();
    file_ = file;
    failed_ = false;
    return file_ != nullptr;
}

bool LineWriter::open(const std::string& hostPath) { return adopt(std::fopen(hostPath.c_str(), "wb")); }

void LineWriter::writeLine(std::string_view line) {
    write(line);
    endLine();
}

void LineWriter::write(std::string_view text) {
    if (file_ && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
}

bool LineWriter::close() {
    if (!file_) return !failed_;
    // Buffered bytes may reach the disk only here, so a full disk can first show now.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

} // namespace textscan
