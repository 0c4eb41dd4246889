#pragma once
// The MIME wrapper that makes headerless Base64 data decodable: three header lines naming the
// file, an empty line, then the source's lines from its first one longer than 50 characters on.
#include <string>

namespace decodelib {

// Writes the wrapper for `sourceHostPath` under `name` into a new file `wrapperHostPath`, never
// over an existing file: it is built beside under a unique name and renamed into place. False,
// with nothing left behind, when the source cannot be read, the target exists or a write fails.
[[nodiscard]] bool writeMimeWrapper(const std::string& sourceHostPath, const std::string& name,
                                    const std::string& wrapperHostPath);

} // namespace decodelib
