# Writes a C++ source holding the bytes of every PNG in ART_DIR, for artBytes() in art.h.
# Run as a build step: cmake -DART_DIR=... -DOUTPUT=... -P embed_art.cmake
file(GLOB pictures "${ART_DIR}/*.png")
list(SORT pictures)
set(body "")
set(table "")
set(n 0)
foreach(picture IN LISTS pictures)
  get_filename_component(name "${picture}" NAME_WE)
  file(READ "${picture}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND body "const char picture${n}[] = {${bytes}};\n")
  string(APPEND table "    {\"${name}\", std::string_view(picture${n}, sizeof picture${n})},\n")
  math(EXPR n "${n} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp" "// Generated from hub/shell/art by embed_art.cmake.
#include \"hub/shell/art.h\"

#include <utility>

namespace hub {
namespace {
${body}
const std::pair<std::string_view, std::string_view> kPictures[] = {
${table}};
} // namespace

std::string_view artBytes(std::string_view name) {
    for (const auto& [key, bytes] : kPictures)
        if (key == name)
            return bytes;
    return {};
}

std::vector<std::string_view> artNames() {
    std::vector<std::string_view> names;
    for (const auto& entry : kPictures)
        names.push_back(entry.first);
    return names;
}

} // namespace hub
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
