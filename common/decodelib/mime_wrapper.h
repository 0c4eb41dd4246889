#pragma once
// The MIME wrapper that makes headerless Base64 data decodable: three header lines naming the
// file, an empty line, then the source's lines from its first one longer than 50 characters on.
#include <string>

namespace decodelib {

enum class ExistingWrapper { Keep, Replace };

// Writes the wrapper for `sourceHostPath` under `name` into `wrapperHostPath`: it is built beside
// under a unique name and renamed into place, so an existing file there is either kept (Keep:
// nothing is written) or replaced only by a complete wrapper. False, with nothing left behind,
// when the source cannot be read, the target exists (Keep) or a write fails.
[[nodiscard]] bool writeMimeWrapper(const std::string& sourceHostPath, const std::string& name,
                                    const std::string& wrapperHostPath,
                                    ExistingWrapper existing = ExistingWrapper::Keep);

} // namespace decodelib
