/*
 * Walks the lines of an input up to a yEnc header and takes from it the name, the data's offset
 * and the reader to use. Each line of eight or more characters is tested for a newsreader marker
 * first and for a header second. The scan ends at the first header, after reading one more line to
 * see whether the data starts there or after a "=ypart" line.
 */
#include "common/yenc/header_scan.h"

#include "common/textscan/text_reader.h"
#include "platform/codec/near_words.h"
#include "platform/system/ascii_case.h"

#include <algorithm>

namespace yenc {

namespace {

bool marksDotStuffing(const std::string& line, const std::vector<NewsreaderMarker>& markers) {
    const std::string head = sys::lowerAscii(line.substr(0, 8));
    for (const auto& m : markers) {
        // The size test keeps substr's start in range. In "X-Newsreader: Forte Agent" column 15 is
        // the "F", and ten characters from there give "forte agen".
        if (head != m.prefix || line.size() < m.column) continue;
        const std::string value = sys::lowerAscii(line.substr(m.column - 1, m.length));
        if (std::find(m.values.begin(), m.values.end(), value) != m.values.end()) return true;
    }
    return false;
}

} // namespace

bool isHeaderLine(std::string_view line) {
    if (line.size() < 8) return false;
    if (line.compare(0, 6, "=ybegi") == 0) return true;
    const int fields = (line.find(" line=") != std::string_view::npos) +
                       (line.find(" size=") != std::string_view::npos) +
                       (line.find(" name=") != std::string_view::npos);
    // Two fields are asked for because other lines share one: "=yend size=5" has only "size=" and
    // is not measured.
    return fields >= 2 && codec::wordDistance(line.substr(0, line.find(' ')), "=ybegin", 3) <= 3;
}

std::vector<NewsreaderMarker> standardNewsreaderMarkers() {
    const std::vector<std::string> posters = {"forte agen", "yenc-power"};
    return {{"x-newsre", 15, 10, posters}, {"x-newspo", 15, 10, posters}};
}

std::string nameFromHeaderLine(const std::string& line) {
    std::string name;
    // The name is the line's last field and takes the rest of it, "=" signs included.
    const std::size_t field = line.find(" name=");
    if (field != std::string::npos) {
        name = line.substr(field + 6);
    } else if (line.size() >= 2) {
        // Starting at size - 2 passes over a final "=", so "=ybegin a=b=" gives "b=". The length
        // check above keeps that subtraction from wrapping.
        const std::size_t eq = line.rfind('=', line.size() - 2);
        if (eq != std::string::npos) name = line.substr(eq + 1);
    }
    if (name.size() >= 2 && name.compare(name.size() - 2, 2, "  ") == 0) name.resize(name.size() - 2);
    return name;
}

HeaderScan scanHeader(textscan::TextReader& reader, const std::vector<NewsreaderMarker>& markers) {
    HeaderScan scan;
    // Starts afresh on each call: a marker above one header does not carry over to the next call's
    // header.
    bool dotStuffed = false;
    std::string line;
    for (std::int64_t lineStart = static_cast<std::int64_t>(reader.offset()); reader.readLine(line);
         lineStart = static_cast<std::int64_t>(reader.offset())) {
        // The data begins after this line's end, whatever form the line ends take.
        std::int64_t offset = static_cast<std::int64_t>(reader.offset());
        if (line.size() < 8) continue;
        if (marksDotStuffing(line, markers)) dotStuffed = true;
        if (!isHeaderLine(line)) continue;

        scan.yencName = nameFromHeaderLine(line);
        scan.headerLine = line;
        scan.headerAt = lineStart;
        // On the early return below, the name and header line are filled in but `found` is still
        // false, so callers must test `found`.
        std::string next;
        // A header line that is the last line of the input leaves nothing to decode.
        if (!reader.readLine(next)) return scan;
        if (next.compare(0, 6, "=ypart") == 0) {
            offset = static_cast<std::int64_t>(reader.offset());
            scan.partLine = next;
        }
        scan.found = true;
        scan.yencOffset = offset;
        scan.dotStuffed = dotStuffed;
        return scan;
    }
    return scan;
}

} // namespace yenc
