/*
 * Names the output beside the input, then runs the library's encoder behind two checks.
 * encodeThroughLibrary keeps a fixed order: an input that is its own output is refused first, then
 * the caller is asked about an existing output, and the library is called last, so neither refusal
 * writes anything.
 */
#include "decoder/chooser/library_encoders.h"

#include "common/replace_question.h"

#include "platform/runtime/err.h"
#include "platform/system/drives.h"
#include "platform/system/name_case.h"

#include <cerrno>
#include <filesystem>

namespace decoder {

const char* extensionOf(EncodeKind kind) {
    switch (kind) {
    case EncodeKind::Uue: return "UUE";
    case EncodeKind::Mime: return "MME";
    case EncodeKind::Xxe: return "XXE";
    }
    return "";
}

std::string encodedOutputPath(const std::string& inputPath, EncodeKind kind) {
    const auto slash = inputPath.find_last_of("\\/");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = inputPath.rfind('.');
    // In C:\a.b\note the dot is at 4 and the name starts at 7, so the ending is appended; in
    // .profile both are 0, which the strict comparison also takes as no extension.
    const bool hasExtension = dot != std::string::npos && dot > nameStart;
    return (hasExtension ? inputPath.substr(0, dot) : inputPath) + "." + extensionOf(kind);
}

namespace {

// The drives find names without regard to case, so photo.uue and photo.UUE are one file; a
// link can make two names one file too.
bool sameFile(const std::string& a, const std::string& b) {
    // The name test needs no file on disk. The test below compares real files and, being given an
    // error code, returns false instead of throwing when the output does not exist yet.
    if (sys::sameNameIgnoringCase(a, b)) return true;
    std::error_code error;
    return std::filesystem::equivalent(sys::toHostPath(sys::absolutePath(a)),
                                       sys::toHostPath(sys::absolutePath(b)), error);
}

} // namespace

LibraryEncodeResult encodeThroughLibrary(decodelib::DecodeLibrary& library, const std::string& inputPath,
                                         EncodeKind kind,
                                         const std::function<bool(const std::string&)>& mayReplace) {
    LibraryEncodeResult result;
    result.output = encodedOutputPath(inputPath, kind);
    if (sameFile(inputPath, result.output)) {
        result.outcome = LibraryEncodeOutcome::OwnOutput;
        return result;
    }
    const bool there = common::hostPathTaken(sys::toHostPath(sys::absolutePath(result.output)));
    if (there && mayReplace && !mayReplace(result.output)) {
        result.outcome = LibraryEncodeOutcome::Declined;
        return result;
    }
    // Cleared so that an errno left by an earlier call is not taken for the cause; EIO stands in
    // when the library fails without setting one.
    errno = 0;
    if (library.encodeFile(inputPath, result.output, int(kind), 0) == 1) return result;
    const int cause = errno ? errno : EIO;
    rt::failFromErrno(cause, rt::ErrFileNotFound);
    result.outcome = LibraryEncodeOutcome::Failed;
    result.reason = rt::err().description;
    return result;
}

} // namespace decoder
