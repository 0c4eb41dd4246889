#include "common/decodelib/decode_library.h"

#include "platform/codec/file_names.h"
#include "platform/system/name_case.h"

#include <algorithm>

namespace decodelib {

namespace {

// The name after the path's last backslash.
std::string bareName(const std::string& path) { return path.substr(path.rfind('\\') + 1); }

} // namespace

LibraryDecode decodeThroughLibrary(DecodeLibrary& library, const std::string& path,
                                   const std::function<bool()>& goOn) {
    LibraryDecode run;
    const auto joinedNames = [&](int count) -> std::optional<std::string> {
        if (goOn && !goOn()) return std::nullopt;
        std::string joined;
        for (int index = 0; index < count; ++index) {
            std::string name;
            library.encodedFile(name, index);
            library.uniqueFileName(name);
            // A name given to an earlier file of this run is taken as well, though nothing is on disk yet.
            auto taken = [&run](const std::string& candidate) {
                return std::any_of(run.names.begin(), run.names.end(), [&](const std::string& earlier) {
                    return sys::sameNameIgnoringCase(earlier, candidate);
                });
            };
            for (int tries = 0; tries < 100000 && taken(name); ++tries) {
                name = codec::nextNumberedName(name, '\\');
                library.uniqueFileName(name);
            }
            run.names.push_back(name);
            // Bare names: the library puts them in the input's folder, and no ";" in that folder can
            // split the list.
            if (index > 0) joined += ';';
            joined += bareName(name);
        }
        return joined;
    };
    run.result = library.decodeNamedAfterCount(path, joinedNames);
    run.report = library.decodeReport();
    return run;
}

} // namespace decodelib
