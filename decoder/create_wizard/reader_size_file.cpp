#include "decoder/create_wizard/reader_size_file.h"

#include "platform/system/atomic_file.h"
#include "platform/system/drives.h"

namespace decoder {

std::string readerSizeText(int width, int height, int top, int left) {
    std::string text;
    for (const int value : {width, height, top, left}) text += std::to_string(value) + "\r\n";
    return text;
}

std::string writeReaderSizeFile(const std::string& folder, int width, int height, int top, int left) {
    if (folder.empty()) return {};
    const std::string path = folder + (folder.back() == '\\' ? "" : "\\") + kReaderSizeFileName;
    const std::string host = sys::toHostPath(path);
    if (host.empty() || !sys::replaceFileContents(host, readerSizeText(width, height, top, left))) return {};
    return path;
}

} // namespace decoder
