#include "common/decodelib/decode_library.h"

#include "platform/codec/file_names.h"
#include "platform/system/name_case.h"

#include <algorithm>
#include <unordered_set>

namespace decodelib {

namespace {

// The name after the path's last backslash.
std::string bareName(const std::string& path) { return path.substr(path.rfind('\\') + 1); }

} // namespace

void DecodeLibrary::uniqueFileNames(std::vector<std::string>& names) {
    // A name given to an earlier file of this run is taken as well, though nothing is on disk yet.
    std::unordered_set<std::string> given;
    for (std::string& name : names) {
        uniqueFileName(name);
        for (int tries = 0; tries < 100000 && given.count(sys::foldCase(name)); ++tries) {
            name = codec::nextNumberedName(name, '\\');
            uniqueFileName(name);
        }
        given.insert(sys::foldCase(name));
    }
}

LibraryDecode decodeThroughLibrary(DecodeLibrary& library, const std::string& path,
                                   const std::function<bool()>& goOn) {
    LibraryDecode run;
    const auto joinedNames = [&](int count) -> std::optional<std::string> {
        if (goOn && !goOn()) return std::nullopt;
        run.names.assign(std::size_t(std::max(count, 0)), std::string());
        for (int index = 0; index < count; ++index) library.encodedFile(run.names[std::size_t(index)], index);
        library.uniqueFileNames(run.names);
        std::string joined;
        for (std::size_t index = 0; index < run.names.size(); ++index) {
            // Bare names: the library puts them in the input's folder, and no ";" in that folder can
            // split the list.
            if (index > 0) joined += ';';
            joined += bareName(run.names[index]);
        }
        return joined;
    };
    run.result = library.decodeNamedAfterCount(path, joinedNames);
    run.report = library.decodeReport();
    return run;
}

} // namespace decodelib
