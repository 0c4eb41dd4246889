/*
 * Copies the rest of an input, from a given offset on, into an already open file, and puts the
 * long-name question for a finished file.
 */
#include "common/fallback/skip_binary.h"

#include "common/fallback/text_rules.h"
#include "common/textscan/text_reader.h"

#include <sys/stat.h>

#include <vector>

namespace fallback {

bool skipbinary(const std::string& inputHostPath, std::FILE* out, std::int64_t offset) {
    if (!out) return false;
    bool ok = false;
    struct stat st {};
    std::FILE* in = std::fopen(inputHostPath.c_str(), "rb");
    if (in && ::fstat(::fileno(in), &st) == 0) {
        const std::int64_t length = st.st_size;
        const std::int64_t position = offset + 2; // 1-based position of the first byte kept
        // `fseek` counts from 0. Offset 100 gives position 102: with length 5000 that is below
        // 4000, so 101 bytes are skipped; with length 1050 it is not below 50, so 102 are.
        std::int64_t skip = position < length - 1000 ? position - 1 : position;
        ok = true;
        // A skip at or past the end copies nothing and still counts as success.
        if (skip < length && std::fseek(in, static_cast<long>(skip), SEEK_SET) == 0) {
            std::vector<char> buf(1 << 16);
            std::size_t got;
            while ((got = std::fread(buf.data(), 1, buf.size(), in)) > 0)
                if (std::fwrite(buf.data(), 1, got, out) != got) ok = false;
        }
    }
    if (in) std::fclose(in);
    // Closing flushes the last buffered bytes, so a write error may show only here.
    if (std::fclose(out) != 0) ok = false;
    return ok;
}

bool quitOverLongNames(const std::string& hostPath, const std::function<bool()>& quit) {
    textscan::TextReader reader(hostPath);
    std::string_view line;
    while (reader.nextLine(line))
        if (reader.lastLength() > 70 && startsWithNoCase(line, "content-dispos") && quit()) return true;
    return false;
}

} // namespace fallback
