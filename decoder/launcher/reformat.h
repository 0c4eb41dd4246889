#pragma once
// The decode-trouble window's two repairs, each writing new.mim beside the file: a MIME header in
// front of headerless Base64 lines, or "<BR>" marks turned into line ends. Both stream the file,
// so a line of any length costs the same memory; the old new.mim is replaced only by a complete
// new one.
#include <string>

namespace decoder {

inline constexpr const char* kRepairedName = "new.mim";
inline constexpr const char* kTempName = "TEMP";

// Whether the file already is new.mim (any case), which the repairs refuse.
bool isRepairedName(const std::string& path);

// new.mim with the header naming TEMP, an empty line and the lines from the first one longer
// than 50 characters on. False when it could not be written (the old new.mim is kept).
[[nodiscard]] bool writeHeaderRepair(const std::string& sourceHost, const std::string& targetHost);

// new.mim with every "<BR>" (upper case exactly) ending a line, each line ended by CR LF.
[[nodiscard]] bool writeBreakRepair(const std::string& sourceHost, const std::string& targetHost);

} // namespace decoder
