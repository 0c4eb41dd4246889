/*
 * Streams the lines of the listed files, in list order, through one buffer into a staged output.
 * Pieces of a line are added as they arrive, and the end of the line then cuts blanks and adds CR
 * LF. The output is committed only after the last flush, so an earlier return leaves the final
 * name untouched.
 */
#include "common/part_merge/text_merge.h"

#include "common/part_merge/output_file.h"
#include "common/textscan/text_reader.h"

#include <cerrno>

namespace part_merge {
namespace {

constexpr std::size_t kFlushBytes = std::size_t(1) << 20;

// Gathers the output and writes it in large pieces; the last two bytes of an unfinished line
// stay behind, since they may be the blanks its end cuts off.
class MergedText {
public:
    MergedText(OutputFile& out, bool cutBlanks) : out_(out), cutBlanks_(cutBlanks) {
        buffer_.reserve(kFlushBytes + 4096);
    }

    Outcome add(std::string_view piece) {
        empty_ = empty_ && piece.empty();
        buffer_.append(piece);
        // The line may end right after this piece, so its last two bytes must stay where endLine
        // can still cut them.
        return buffer_.size() >= kFlushBytes ? flush(cutBlanks_ ? 2 : 0) : Outcome{};
    }
    Outcome endLine(std::uint64_t lineLength) {
        // Only one pair of blanks is cut: a line ending in three keeps one, and a single blank
        // stays.
        if (cutBlanks_ && lineLength >= 2 && buffer_.size() >= 2 &&
            buffer_.compare(buffer_.size() - 2, 2, "  ") == 0)
            buffer_.resize(buffer_.size() - 2);
        buffer_.append("\r\n");
        empty_ = false;
        // The line is finished, so nothing needs holding back.
        return buffer_.size() >= kFlushBytes ? flush(0) : Outcome{};
    }
    Outcome flush(std::size_t keep) {
        if (buffer_.size() <= keep) return {};
        Outcome written = out_.write(std::string_view(buffer_).substr(0, buffer_.size() - keep));
        buffer_.erase(0, buffer_.size() - keep);
        return written;
    }
    bool empty() const { return empty_; }

private:
    OutputFile& out_;
    bool cutBlanks_;
    std::string buffer_;
    // Kept apart from the buffer, which a flush can drain; one blank line already counts as
    // content.
    bool empty_ = true;
};

} // namespace

Outcome mergeText(const std::vector<ListedFile>& files, const std::string& outputHostPath,
                  const std::string& outputName, const TextMergeOptions& options) {
    if (files.size() < 2) return {Stop::NotEnoughFiles, {}, {}};
    OutputFile out;
    if (Outcome made = out.create(outputHostPath, outputName); !made.ok()) return made;
    MergedText text(out, options.cutLineEndBlanks);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const ListedFile& file = files[i];
        if (options.fileStarted) options.fileStarted(i);
        textscan::TextReader reader;
        if (!reader.open(file.hostPath, textscan::LineEnds::CrOrCrLf))
            return failedCall(Stop::CannotOpen, file.name, errno);
        Outcome step;
        while (step.ok() && reader.streamLine([&](std::string_view piece) {
            // Pieces after a failed write are skipped, so the first failure is the one returned.
            if (step.ok()) step = text.add(piece);
        }))
            if (step.ok()) step = text.endLine(reader.lastLength());
        if (!step.ok()) return step;
    }
    if (options.refuseEmpty && text.empty()) return {Stop::Empty, outputName, {}};
    // Writes the remainder below the flush size, which commit would otherwise leave out.
    if (Outcome written = text.flush(0); !written.ok()) return written;
    return out.commit();
}

} // namespace part_merge
