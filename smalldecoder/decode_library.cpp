/*
 * Decodes an input in one decodeFile call, after passing each encoded file's name through
 * uniqueFileName and joining the names with semicolons, in the order that the result's names keep.
 */
#include "smalldecoder/decode_library.h"

namespace smalldecoder {

LibraryDecode decodeThroughLibrary(DecodeLibrary& library, const std::string& path) {
    LibraryDecode run;
    const int count = library.numFilesToDecode(path);
    std::string joined;
    for (int index = 0; index < count; ++index) {
        std::string name;
        library.encodedFile(name, index);
        library.uniqueFileName(name);
        run.names.push_back(name);
        if (index > 0) joined += ';';
        joined += name;
    }
    run.result = library.decodeFile(path, joined, 1);
    return run;
}

} // namespace smalldecoder
