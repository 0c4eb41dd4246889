/*
 * Overrides every virtual call of DecodeLibrary, including the three with default bodies, so
 * unique names, the combined count and decode, and the report come from the platform rather than
 * the base class.
 */
#pragma once
// The Decode/Encode library as the platform provides it.
#include "common/decodelib/decode_library.h"

namespace decodelib {

// Has no fields, so an object carries nothing between calls.
class CodecLibrary : public DecodeLibrary {
public:
    int numFilesToDecode(const std::string& path) override;
    bool encodedFile(std::string& name, int index) override;
    void uniqueFileName(std::string& name) override;
    void uniqueFileNames(std::vector<std::string>& names) override;
    int decodeFile(const std::string& path, const std::string& names, int mode) override;
    int decodeNamedAfterCount(const std::string& path, const codec::NamesAfterCount& names) override;
    std::vector<codec::DecodedNote> decodeReport() override;
    int encodeFile(const std::string& input, const std::string& output, int kind, int append) override;
};

} // namespace decodelib
