/*
 * Joins folder and file name, turns the result into a host path and replaces the file there with
 * the geometry text; the Windows path is returned only when both steps succeed.
 */
#include "decoder/create_wizard/reader_size_file.h"

#include "decoder/books/htx_pages.h"

#include "platform/system/atomic_file.h"
#include "platform/system/drives.h"

namespace decoder {

std::string writeReaderSizeFile(const std::string& folder, int width, int height, int top, int left) {
    if (folder.empty()) return {};
    const std::string path = folder + (folder.back() == '\\' ? "" : "\\") + kReaderSizeFileName;
    const std::string host = sys::toHostPath(path);
    if (host.empty() || !sys::replaceFileContents(host, books::readerGeometryText(width, height, top, left)))
        return {};
    return path;
}

} // namespace decoder
