#include "decoder/viewer/temp_files.h"

#include "platform/runtime/remove_file.h"

namespace decoder::viewer {

namespace {

// A name that stays inside the folder: no separator, drive or parent step.
bool plainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

} // namespace

void clearTempFiles(const std::string& tempFolder, std::vector<std::string>& names, int& thumbMode) {
    thumbMode = 0;
    for (const std::string& name : names)
        if (plainName(name)) (void)rt::removeFile(tempFolder + "\\" + name);
    names.clear();
}

} // namespace decoder::viewer
