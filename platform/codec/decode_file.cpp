#include "platform/codec/codec.h"
#include "platform/codec/file_names.h"
#include "platform/codec/section_scanner.h"

#include <optional>
#include <sys/stat.h>

namespace codec {

namespace {

// Collects what was found without writing anything.
class FileLister final : public SectionHandler {
public:
    OutputBuffer* begin(const SectionStart& section) override {
        found.push_back(FoundFile{section.encoding, section.name});
        return nullptr;
    }
    void end(SectionEnd) override {}

    std::vector<FoundFile> found;
};

bool isSameFile(const std::string& path, const struct stat& other) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && st.st_dev == other.st_dev && st.st_ino == other.st_ino;
}

bool exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

class FileWriter final : public SectionHandler {
public:
    FileWriter(const OutputPathFor& outputPath, const struct stat* input, std::vector<OutputReport>* report)
        : outputPath_(outputPath), input_(input), report_(report) {}

    OutputBuffer* begin(const SectionStart& section) override {
        std::string path = outputPath_(index_++, section.name);
        if (path.empty()) return nullptr;
        if (input_ && isSameFile(path, *input_)) {
            do path = nextNumberedName(path, '/');
            while (exists(path));
        }
        encoding_ = section.encoding;
        path_ = path;
        file_.emplace(path);
        if (!file_->isOpen()) {
            file_.reset();
            note(OutputState::NotWritten);
            return nullptr;
        }
        buffer_.emplace(*file_);
        return &*buffer_;
    }

    void end(SectionEnd how) override {
        if (!file_) return;
        const bool written = buffer_->flush();
        buffer_.reset();
        if (how == SectionEnd::Broken) {
            note(OutputState::Damaged);
        } else if (written && file_->commit()) {
            last = encoding_;
            note(how == SectionEnd::CutShort     ? OutputState::CutShort
                 : how == SectionEnd::ShortLines ? OutputState::ShortLines
                                                 : OutputState::Written);
        } else {
            // What was written may be all there is: kept, unless a file of that name exists.
            note(file_->keepPartial() ? OutputState::PartlyWritten : OutputState::NotWritten);
        }
        file_.reset();
    }

    Encoding last = Encoding::None;

private:
    void note(OutputState state) {
        if (report_) report_->push_back(OutputReport{path_, encoding_, state});
    }

    const OutputPathFor& outputPath_;
    const struct stat* input_;
    std::vector<OutputReport>* report_;
    std::string path_;
    std::size_t index_ = 0;
    std::optional<ReplacingFile> file_;
    std::optional<OutputBuffer> buffer_;
    Encoding encoding_ = Encoding::None;
};

class MemoryWriter final : public SectionHandler {
public:
    explicit MemoryWriter(std::size_t limit) : limit_(limit) {}

    OutputBuffer* begin(const SectionStart& section) override {
        sink_.emplace(limit_);
        buffer_.emplace(*sink_, 64 * 1024);
        files.push_back(DecodedFile{FoundFile{section.encoding, section.name}, {}, false});
        return &*buffer_;
    }
    void end(SectionEnd how) override {
        buffer_->flush();
        buffer_.reset();
        files.back().bytes = sink_->data();
        files.back().complete = how != SectionEnd::Broken;
        sink_.reset();
    }

    std::vector<DecodedFile> files;

private:
    std::size_t limit_;
    std::optional<StringSink> sink_;
    std::optional<OutputBuffer> buffer_;
};

} // namespace

std::vector<DecodedFile> decodeTextToMemory(std::string_view text, std::size_t limitPerFile) {
    LineReader reader(text);
    MemoryWriter writer(limitPerFile);
    scanSections(reader, writer);
    return std::move(writer.files);
}

std::vector<FoundFile> findEncodedFiles(const std::string& hostPath) {
    FileSource source(hostPath);
    if (!source.isOpen()) return {};
    LineReader reader(source);
    FileLister lister;
    scanSections(reader, lister);
    return std::move(lister.found);
}

std::vector<FoundFile> findEncodedFilesInText(std::string_view text) {
    LineReader reader(text);
    FileLister lister;
    scanSections(reader, lister);
    return std::move(lister.found);
}

Encoding decodeFile(const std::string& hostPath, const OutputPathFor& outputPath,
                    std::vector<OutputReport>* report) {
    FileSource source(hostPath);
    if (!source.isOpen()) return Encoding::None;
    struct stat input {};
    fstat(source.fd(), &input);
    LineReader reader(source);
    FileWriter writer(outputPath, &input, report);
    scanSections(reader, writer);
    return writer.last;
}

Encoding decodeText(std::string_view text, const OutputPathFor& outputPath) {
    LineReader reader(text);
    FileWriter writer(outputPath, nullptr, nullptr);
    scanSections(reader, writer);
    return writer.last;
}

} // namespace codec
