/*
 * Forwards each call to a free function of the platform's codec library, with arguments and
 * results unchanged apart from one int turned into a bool. The kept names and the last report stay
 * behind those functions, so numFilesToDecode must run before encodedFile.
 */
#include "common/decodelib/codec_library.h"

#include "platform/codec/decode_encode_library.h"

namespace decodelib {

int CodecLibrary::numFilesToDecode(const std::string& path) { return codec::GetNumFilesToDecode(path); }

bool CodecLibrary::encodedFile(std::string& name, int index) {
    return codec::GetEncodedFile(name, index) != 0;
}

void CodecLibrary::uniqueFileName(std::string& name) { codec::GetUniqueFileName(name); }

void CodecLibrary::uniqueFileNames(std::vector<std::string>& names) { codec::GetUniqueFileNames(names); }

int CodecLibrary::decodeFile(const std::string& path, const std::string& names, int mode) {
    return codec::DecodeFile(path, names, mode);
}

// One call covers count and decode, so the names callback runs inside the library.
int CodecLibrary::decodeNamedAfterCount(const std::string& path, const codec::NamesAfterCount& names) {
    return codec::DecodeFileNamedAfterCount(path, names);
}

std::vector<codec::DecodedNote> CodecLibrary::decodeReport() { return codec::LastDecodeReport(); }

int CodecLibrary::encodeFile(const std::string& input, const std::string& output, int kind, int append) {
    return codec::EncodeFile(input, output, kind, append);
}

} // namespace decodelib
