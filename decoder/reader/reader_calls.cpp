// The running program's doors to the book reader.
#include "decoder/launcher/program_calls.h"
#include "decoder/reader/form7.h"

namespace decoder {

BookReader* ProgramCalls::bookReader() { return &*form7; }

void ProgramCalls::sizeBookReader(const std::string& firstPage) { form7->sizeFor(firstPage); }

} // namespace decoder
