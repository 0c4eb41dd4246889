#pragma once
// Scans and a copy that both decode pipelines make on an input before the library sees it.
#include "common/fallback/working_files.h"

#include <functional>
#include <future>
#include <string>
#include <vector>

namespace decodelib {

// An item longer than six characters that begins "=ybegi" among the first 50 items.
bool startsAsYenc(const std::string& hostPath);

// A line beginning "=ybegin " or "=yend " (or a header line a transport hit) anywhere in the
// input: it holds a yEnc file, perhaps after files of other forms.
bool holdsYencHeader(const std::string& hostPath);

// A line beginning "content-transf" (any case) anywhere in the input: a mail part whose encoding is
// named, which the decode reads or tells as left alone.
bool holdsEncodingHeader(const std::string& hostPath);

// Whether other forms stand beside the yEnc files of an input, read while those are decoded: the
// library's count of its files (`libraryCount`) and the look for an encoding header, each on a
// thread of its own.
std::future<bool> otherFormsBesideYenc(std::function<int()> libraryCount, const std::string& hostPath);

struct EncodingHeaders {
    int partCount = 0; // "content-transf" lines whose fourth following item is 60 characters long
    bool quit = false; // the user chose to stop at the long-name question
};

// Looks at every line that begins "content-transf" (any case). For one longer than 70
// characters `quitForLongName` is asked with the line; true stops the scan.
EncodingHeaders scanEncodingHeaders(const std::string& hostPath,
                                    const std::function<bool(const std::string& header)>& quitForLongName);

// The same scan without its questions, for a caller that asks them afterwards: every header line
// longer than 70 characters in order, and the count over the whole input.
struct EncodingHeaderLines {
    std::vector<std::string> longLines;
    int partCount = 0;
};
// With it, in the same pass, whether the input holds a yEnc file (as holdsYencHeader finds it):
// the small decoder reads both while it decodes.
struct InputScan {
    EncodingHeaderLines headers;
    bool yencHeader = false;
};
InputScan scanInput(const std::string& hostPath);

enum class CopyUnit {
    Items, // every item becomes a line of its own
    Lines, // lines are kept whole
};

// A copy of the input without the units that begin "content-dispos" (any case), made as a
// working file "tempz"; its host path, or "" when it could not be written.
std::string copyWithoutDispositions(const std::string& hostPath, fallback::WorkingFiles& files,
                                    CopyUnit unit);

} // namespace decodelib
