/*
 * Reads one item file into its target and caption, and lists a folder's item files. The first byte
 * picks the layout: "B" leads to a record counted back from the file's end, anything else to one
 * at a fixed offset. The raw bytes then go to the matching record reader, and a read that comes up
 * short gives no item.
 */
#include "hub/toolbars/toolbar_item_file.h"

#include "platform/forms/disk_entries.h"
#include "platform/system/ascii_case.h"
#include "platform/system/drives.h"
#include "platform/system/path_join.h"

#include <fstream>

namespace hub {

namespace {

// `length` bytes from `offset` on; nothing when the file is shorter.
std::optional<std::string> bytesAt(std::ifstream& in, std::int64_t offset, std::size_t length) {
    std::string bytes(length, '\0');
    // A seek does nothing on a failed stream, so its flags are dropped first.
    in.clear();
    in.seekg(offset);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(length))) return std::nullopt;
    return bytes;
}

} // namespace

std::optional<ToolbarItem> readToolbarItemFile(const std::string& folder, const std::string& fileName,
                                               const std::string& windowsDir) {
    std::ifstream in(sys::toHostPath(sys::joinPath(folder, fileName)), std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::int64_t length = in.tellg();
    const std::optional<std::string> first = bytesAt(in, 0, 1);
    if (!first) return std::nullopt;
    if (*first == "B") {
        if (length < kBitmapRecordFromEnd) return std::nullopt;
        // With 1000 bytes this reads 742 to 997, leaving out the two of the line end.
        const std::optional<std::string> tail = bytesAt(in, length - kBitmapRecordFromEnd, kBitmapRecordTail);
        if (!tail) return std::nullopt;
        return ToolbarItem{fileName, readBitmapRecord(*tail, fileName, windowsDir)};
    }
    const std::optional<std::string> record = bytesAt(in, kIconRecordOffset, kIconRecordLength);
    if (!record) return std::nullopt;
    // An icon record without its mark has no target; the file name captions it.
    return ToolbarItem{fileName,
                       readIconRecord(*record).value_or(ToolbarRecord{{}, itemFileCaption(fileName)})};
}

std::vector<std::string> toolbarItemNames(const std::string& folder) {
    std::vector<std::string> names;
    // A bare ".hpp" is dropped, as its caption would be empty.
    for (std::string& name : forms::matchingFiles(folder, "*.hpp", forms::FileFilter{}))
        if (name.size() > 4 && sys::lowerAscii(name.substr(name.size() - 4)) == ".hpp")
            names.push_back(std::move(name));
    return names;
}

} // namespace hub
