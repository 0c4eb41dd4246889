/*
 * Turns the program's argument into a StartRequest whose action says what to do. The first
 * character picks the way in, and a known two-character marker after it turns a decode into an
 * encode. Only an encode fills outputName, which encodeWouldReplaceInput later compares with the
 * input's name.
 */
#include "smalldecoder/command_line.h"

#include "platform/system/name_case.h"

namespace smalldecoder {

namespace {

const EncodeKind kKinds[] = {
    {"$%", 1, "UUE", "uue"},
    {"$1", 2, "MME", "mme"},
    {"$2", 3, "HQX", "hqx"},
    {"$3", 4, "XXE", "xxe"},
};

} // namespace

const EncodeKind* encodeKindFor(const std::string& marker) {
    for (const auto& kind : kKinds)
        if (marker == kind.marker) return &kind;
    return nullptr;
}

StartRequest parseArgument(const std::string& argument) {
    StartRequest request;
    if (argument.empty() || (argument[0] != '*' && argument[0] != '&')) return request;
    request.dotStuffed = argument[0] == '&';
    request.commandPath = argument.substr(1);
    if (request.commandPath.empty()) {
        request.action = Action::EndSilently;
        return request;
    }
    // A path shorter than two characters yields a shorter text here, which matches no marker and
    // so means decoding.
    request.kind = encodeKindFor(request.commandPath.substr(0, 2));
    if (!request.kind) {
        request.action = Action::Decode;
        request.path = request.commandPath;
        request.parts = splitPath(request.path);
        request.shownName = request.parts.name;
        return request;
    }
    request.action = Action::Encode;
    request.path = request.commandPath.substr(2);
    request.parts = splitPath(request.path);
    const std::string& name = request.parts.name;
    const std::size_t dot = name.find('.');
    // The output name is cut at the first dot, the shown name by length: for "$%photo.jpg" they
    // are "photo.uue" and "photo.UUE".
    request.outputName =
        (dot == std::string::npos ? std::string() : name.substr(0, dot + 1)) + request.kind->suffix;
    request.shownName =
        (name.size() >= 3 ? name.substr(0, name.size() - 3) : std::string()) + request.kind->shown;
    return request;
}

bool encodeWouldReplaceInput(const StartRequest& request) {
    return request.action == Action::Encode &&
           sys::sameNameIgnoringCase(request.outputName, request.parts.name);
}

} // namespace smalldecoder
