/*
 * Chooses which file the caller decodes next. The sampled line length selects either a reformatted
 * copy or a line by line copy, and a cut in the latter starts one more attempt on what follows it.
 * A copy's writer is closed before the plan names that copy, and when a working file cannot be
 * created the plan names the last file that is ready.
 */
#include "common/fallback/fallback_pass.h"

#include "common/fallback/line_copy.h"
#include "common/fallback/line_sample.h"
#include "common/fallback/reformat.h"
#include "common/fallback/skip_binary.h"
#include "common/textscan/line_writer.h"
#include "common/textscan/text_reader.h"

#include <algorithm>

namespace fallback {

namespace {

FallbackPlan attempt(const std::string& path, bool afterCut, WorkingFiles& files,
                     const FallbackSettings& settings, const FallbackHooks& hooks) {
    if (hooks.mayAttempt && !hooks.mayAttempt()) return {FallbackEnd::Stopped, {}};

    std::size_t sampled;
    {
        // Sampling uses up its reader, so the copy below opens another one at the start of the
        // input.
        textscan::TextReader reader(path);
        sampled = sampleDataLineLength(reader);
    }
    std::string copyPath;
    std::FILE* copyFile = files.create("temp1", ".ntp", copyPath);
    if (!copyFile) return {FallbackEnd::Decode, path};
    textscan::LineWriter writer;
    writer.adopt(copyFile);
    textscan::TextReader reader(path);

    const auto& lengths = settings.reformatLengths;
    if (std::find(lengths.begin(), lengths.end(), sampled) != lengths.end()) {
        reformatItems(reader, writer);
        writer.close();
        return {FallbackEnd::Decode, copyPath};
    }
    LineCopy copy = copyLinesUntilCut(reader, writer);
    writer.close();
    reader.close();
    if (!copy.cut) return {FallbackEnd::Decode, copyPath};
    // The call at the end passes true for `afterCut`, so a second cut stops here and at most two
    // attempts run.
    if (afterCut) return {FallbackEnd::Decode, path};

    std::string cutPath;
    std::FILE* cutFile = files.create("temp2", ".ntp", cutPath);
    if (!cutFile) return {FallbackEnd::Decode, copyPath};
    // This also closes `cutFile`, so its buffered bytes are written out before the name check
    // opens the file.
    skipbinary(path, cutFile, copy.offset);
    if (hooks.quitForLongName && quitOverLongNames(cutPath, hooks.quitForLongName))
        return {FallbackEnd::Quit, {}};
    return attempt(cutPath, true, files, settings, hooks);
}

} // namespace

FallbackPlan prepareFallback(const std::string& inputHostPath, WorkingFiles& files,
                             const FallbackSettings& settings, const FallbackHooks& hooks) {
    return attempt(inputHostPath, false, files, settings, hooks);
}

} // namespace fallback
