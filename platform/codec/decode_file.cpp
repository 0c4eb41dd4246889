/*
 * Drives the section scanner over an input and decides where each encoded section it meets goes.
 * Each entry point wraps a file or a text in a LineReader and passes it to scanSections with a
 * handler, whose begin supplies the buffer for a section and whose end settles its outcome.
 * FileLister only records names, FileWriter writes outputs during the scan, StagingWriter holds
 * them back until the caller has seen the full list, and MemoryWriter collects bytes. Both
 * file-writing paths number outputs in scan order, report what became of them and return the
 * encoding of the last one committed.
 */
#include "platform/codec/codec.h"
#include "platform/codec/file_names.h"
#include "platform/codec/section_scanner.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace codec {

namespace {

// What a file written to its end counts as.
OutputState writtenState(SectionEnd how) {
    switch (how) {
    case SectionEnd::CutShort: return OutputState::CutShort;
    case SectionEnd::ShortLines: return OutputState::ShortLines;
    case SectionEnd::BadData: return OutputState::BadData;
    case SectionEnd::PartsMissing: return OutputState::PartsMissing;
    case SectionEnd::ResourceNotWritten: return OutputState::ResourceNotWritten;
    case SectionEnd::HeaderDamaged: return OutputState::HeaderDamaged;
    // Callers handle Broken before they ask, so it stands here only to complete the switch.
    case SectionEnd::Complete:
    case SectionEnd::Broken: break;
    }
    return OutputState::Written;
}

// A part left alone, as the report lists it: its name, no path.
OutputReport notDecodedNote(const SectionStart& section, bool quotedPrintable) {
    return OutputReport{section.name, Encoding::None,
                        quotedPrintable ? OutputState::NotDecoded : OutputState::NotEncoded};
}

// Collects what was found without writing anything.
class FileLister final : public SectionHandler {
public:
    // The null buffer means nothing is decoded to an output; the name and encoding from the
    // section's start are all a listing needs.
    OutputBuffer* begin(const SectionStart& section) override {
        found.push_back(FoundFile{section.encoding, section.name});
        return nullptr;
    }
    void end(SectionEnd) override {}

    std::vector<FoundFile> found;
};

// Compares device and inode, not spelling, so the input is recognised through another path, a hard
// link or a symbolic link. A path that does not exist is never the same file.
bool isSameFile(const std::string& path, const struct stat& other) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && st.st_dev == other.st_dev && st.st_ino == other.st_ino;
}

// lstat does not follow links, so a dangling symbolic link still counts as a name in use.
bool exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// Where a file found in the input goes: the path asked for, or a numbered one beside it when
// that path is the input itself.
std::string outputPathBesideInput(std::string path, const struct stat* input) {
    // Replacing the input with one of its own outputs would lose the source. With input
    // "in/mail.uue" and an output of that same path, the loop tries "in/mail1.uue", then
    // "in/mail2.uue", until no entry has the name. A null input means there is no file to protect.
    if (input && isSameFile(path, *input)) {
        do path = nextNumberedName(path, '/');
        while (exists(path));
    }
    return path;
}

// Holds one open output at a time: begin opens it, end commits or drops it.
class FileWriter final : public SectionHandler {
public:
    FileWriter(const OutputPathFor& outputPath, const struct stat* input, std::vector<OutputReport>* report)
        : outputPath_(outputPath), input_(input), report_(report) {}

    OutputBuffer* begin(const SectionStart& section) override {
        // The index goes up for every section, even one dropped or not creatable, so the caller's
        // list of names stays in step with the order FileLister reports.
        std::string path = outputPath_(index_++, section.name);
        if (path.empty()) return nullptr;
        path = outputPathBesideInput(std::move(path), input_);
        encoding_ = section.encoding;
        // Kept apart from file_ because note needs the path after a failed open has already reset
        // the file.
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
        // Empty when begin gave no buffer; any note due was made there.
        if (!file_) return;
        // Flushed and destroyed before the file is settled, since the buffer writes into file_ and
        // its last bytes must arrive before commit.
        const bool written = buffer_->flush();
        buffer_.reset();
        if (how == SectionEnd::Broken) {
            // Neither committed nor kept as partial, so a broken section does not replace an
            // existing file.
            note(OutputState::Damaged);
        } else if (written && file_->commit()) {
            // Set only after a commit: a UUE file written and then a broken Base64 one leave Uue
            // as the result.
            last = encoding_;
            note(writtenState(how));
        } else {
            // What was written may be all there is: kept, unless a file of that name exists.
            note(file_->keepPartial() ? OutputState::PartlyWritten : OutputState::NotWritten);
        }
        file_.reset();
    }

    void notDecoded(const SectionStart& section, bool quotedPrintable) override {
        if (report_) report_->push_back(notDecodedNote(section, quotedPrintable));
    }

    void wentOnAfterItsEnd() override {
        // Only a clean Written is downgraded; a more specific state such as BadData stays. The
        // index is used instead of the report's last entry because notDecoded may have added
        // entries since.
        if (report_ && lastNote_ < report_->size() && (*report_)[lastNote_].state == OutputState::Written)
            (*report_)[lastNote_].state = OutputState::CutShort;
    }

    Encoding last = Encoding::None;

private:
    void note(OutputState state) {
        if (!report_) return;
        lastNote_ = report_->size();
        report_->push_back(OutputReport{path_, encoding_, state});
    }
    // SIZE_MAX is below no report size, so nothing is altered before the first note.
    std::size_t lastNote_ = SIZE_MAX;

    // A reference, not a copy: the caller's function must outlive the scan.
    const OutputPathFor& outputPath_;
    const struct stat* input_;
    std::vector<OutputReport>* report_;
    std::string path_;
    std::size_t index_ = 0;
    std::optional<ReplacingFile> file_;
    std::optional<OutputBuffer> buffer_;
    Encoding encoding_ = Encoding::None;
};

// Decodes every section into a staged file of its own in the input's folder; the files take
// their names only once the whole input has been read.
class StagingWriter final : public SectionHandler {
public:
    explicit StagingWriter(std::string folder) : folder_(std::move(folder)) {}

    OutputBuffer* begin(const SectionStart& section) override {
        // Added even if the file cannot be created, so positions in sections match those in
        // found().
        Staged& staged = sections.emplace_back();
        staged.found = FoundFile{section.encoding, section.name};
        // The section's name is provisional here; retarget sets the real path after the scan.
        staged.file = std::make_unique<ReplacingFile>(folder_ + section.name);
        if (!staged.file->isOpen()) {
            staged.file.reset();
            return nullptr;
        }
        buffer_.emplace(*staged.file);
        return &*buffer_;
    }

    void end(SectionEnd how) override {
        Staged& staged = sections.back();
        // Recorded before the file check, so a section without a file still has its outcome.
        staged.how = how;
        if (!staged.file) return;
        // The flush result is combined with that of close, which stands first in the expression so
        // that it runs even after a failed flush.
        staged.written = buffer_->flush();
        buffer_.reset();
        // Closed at once: an input of thousands of files must not run out of descriptors.
        staged.written = staged.file->close() && staged.written;
    }

    void notDecoded(const SectionStart& section, bool quotedPrintable) override {
        leftAlone.push_back(notDecodedNote(section, quotedPrintable));
    }
    void wentOnAfterItsEnd() override {
        // States are not yet derived at this point, so the correction is made to the section's
        // end.
        if (!sections.empty() && sections.back().how == SectionEnd::Complete)
            sections.back().how = SectionEnd::CutShort;
    }
    std::vector<OutputReport> leftAlone;

    std::vector<FoundFile> found() const {
        std::vector<FoundFile> all;
        all.reserve(sections.size());
        for (const Staged& staged : sections) all.push_back(staged.found);
        return all;
    }

    struct Staged {
        FoundFile found;
        std::unique_ptr<ReplacingFile> file; // none when it could not be created
        SectionEnd how = SectionEnd::Complete;
        bool written = false;
    };
    std::vector<Staged> sections;

private:
    std::string folder_; // ends in "/"
    std::optional<OutputBuffer> buffer_;
};

// begin creates the sink before the buffer that writes to it; end flushes and drops the buffer
// before reading the sink's data.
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
        // Only Broken clears this: a section cut short or with bad data still counts as complete
        // here.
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
    // Moved explicitly, since a member of a local object would otherwise be copied on return.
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
    // Taken from the open descriptor, so outputs are compared with the file really being read,
    // even if its path is renamed meanwhile.
    fstat(source.fd(), &input);
    LineReader reader(source);
    FileWriter writer(outputPath, &input, report);
    scanSections(reader, writer);
    return writer.last;
}

Encoding decodeFileNamedAfterScan(const std::string& hostPath, const OutputPathsAfterScan& outputPaths,
                                  std::vector<OutputReport>* report) {
    FileSource source(hostPath);
    if (!source.isOpen()) {
        // The callback runs on this path too, with an empty list, so the caller hears of a count
        // of 0.
        outputPaths({});
        return Encoding::None;
    }
    struct stat input {};
    fstat(source.fd(), &input);
    const std::string::size_type slash = hostPath.rfind('/');
    // "/tmp/a.uue" gives "/tmp/"; a bare name gives "./", the current directory.
    StagingWriter writer(slash == std::string::npos ? std::string("./") : hostPath.substr(0, slash + 1));
    LineReader reader(source);
    scanSections(reader, writer);

    const OutputPathFor outputPath = outputPaths(writer.found());
    if (!outputPath) return Encoding::None; // the staged files go with the writer
    // These notes come before those of the outputs, whereas decodeFile reports both in the order
    // they are met.
    if (report) report->insert(report->end(), writer.leftAlone.begin(), writer.leftAlone.end());
    Encoding last = Encoding::None;
    for (std::size_t index = 0; index < writer.sections.size(); ++index) {
        StagingWriter::Staged& staged = writer.sections[index];
        std::string path = outputPath(index, staged.found.name);
        if (path.empty()) continue; // dropped, as decodeFile drops it
        // Runs after earlier outputs were committed, so a numbered name skips those already
        // written in this loop.
        path = outputPathBesideInput(std::move(path), &input);
        auto note = [&](OutputState state) {
            if (report) report->push_back(OutputReport{path, staged.found.encoding, state});
        };
        if (!staged.file) {
            note(OutputState::NotWritten);
            continue;
        }
        // Must precede commit and keepPartial, which would otherwise act on the provisional name.
        staged.file->retarget(path);
        if (staged.how == SectionEnd::Broken) {
            note(OutputState::Damaged);
        } else if (staged.written && staged.file->commit()) {
            last = staged.found.encoding;
            note(writtenState(staged.how));
        } else {
            note(staged.file->keepPartial() ? OutputState::PartlyWritten : OutputState::NotWritten);
        }
        staged.file.reset();
    }
    return last;
}

Encoding decodeText(std::string_view text, const OutputPathFor& outputPath) {
    LineReader reader(text);
    // Text has no input file an output could overwrite, and no report is kept, so both pointers
    // are null.
    FileWriter writer(outputPath, nullptr, nullptr);
    scanSections(reader, writer);
    return writer.last;
}

} // namespace codec
