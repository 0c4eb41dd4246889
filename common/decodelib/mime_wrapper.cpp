#include "common/decodelib/mime_wrapper.h"

#include "common/fallback/working_files.h"
#include "common/textscan/line_writer.h"
#include "common/textscan/text_reader.h"
#include "platform/runtime/host_copy.h"
#include "platform/system/atomic_file.h"

#include <filesystem>

namespace decodelib {

namespace {
constexpr std::uint64_t kFirstDataLineAbove = 50;
} // namespace

bool writeMimeWrapper(const std::string& sourceHostPath, const std::string& name,
                      const std::string& wrapperHostPath, ExistingWrapper existing) {
    textscan::TextReader reader(sourceHostPath);
    if (!reader.isOpen()) return false;
    if (existing == ExistingWrapper::Keep && std::filesystem::exists(wrapperHostPath)) return false;
    fallback::WorkingFiles scratch(std::filesystem::path(wrapperHostPath).parent_path().string());
    std::string scratchPath;
    std::FILE* file = scratch.create("temp", ".tmp", scratchPath);
    if (!file) return false;
    textscan::LineWriter writer;
    writer.adopt(file);
    // A plain slash in the type: readers of standard MIME take a backslash as a broken type.
    writer.writeLine("Content-Type: application/octet-stream; name=\"" + name + "\"");
    writer.writeLine("Content-Transfer-Encoding: Base64");
    writer.writeLine("Content-Disposition: attachment; filename=\"" + name + "\"");
    writer.writeLine("");
    bool started = false;
    auto copy = [&](std::string_view piece) { writer.write(piece); };
    std::string_view line;
    while (!started && reader.nextLine(line)) {
        if (reader.lastLength() <= kFirstDataLineAbove) continue;
        started = true;
        if (reader.lastLength() == line.size()) {
            writer.writeLine(line);
        } else {
            // A line longer than the reader keeps: read it again in full.
            const std::uint64_t at = reader.offset() - reader.lastLength() - reader.lastLineEnd();
            reader.close();
            reader.open(sourceHostPath);
            std::string skipped;
            while (reader.offset() < at && reader.readLine(skipped)) {}
            reader.streamLine(copy);
            writer.endLine();
        }
    }
    while (reader.streamLine(copy)) writer.endLine();
    if (!writer.close()) return false;
    // The scratch file goes when `scratch` does, unless the rename took it into place.
    if (existing == ExistingWrapper::Replace)
        return sys::renameStagedOver(scratchPath, wrapperHostPath, sys::Replacing::NewDocument);
    return rt::renameNoReplace(scratchPath, wrapperHostPath) == 0;
}

} // namespace decodelib
