#pragma once
// The launcher's decode of one file: a JPEG that only lacks its extension is opened, yEnc goes to
// the shared yEnc core, headerless Base64 is wrapped or handed to the naming dialog, damaged line
// ends are repaired, and the rest goes through the Decode/Encode library, with the fallback pass
// when it finds nothing. The new files are listed in the results panel. The input is never
// changed: repairs go into working copies that only this run creates and deletes.
#include "decoder/launcher/decode_view.h"
#include "decoder/launcher/session.h"

#include "common/decodelib/decode_library.h"
#include "common/fallback/working_files.h"

#include <memory>
#include <string>
#include <vector>

namespace decoder {

class DecodeRun {
public:
    // `commandLine` is the program's own: one beginning "&" reads every yEnc input as dot-stuffed.
    DecodeRun(Session& session, DecodeView& view, decodelib::DecodeLibrary& library, std::string commandLine)
        : session_(session), view_(view), library_(library), commandLine_(std::move(commandLine)) {}

    // Decodes the file at the Windows path.
    void undec(const std::string& path);

    int partCount() const { return partCount_; }

private:
    void run(const std::string& path);
    // Everything but yEnc: headerless data, repairs, the library and its fallback pass; an input
    // that holds yEnc files as well (`yencToo`) is neither headerless nor given the fallback pass.
    void decodeOtherForms(const std::string& hostPath, bool yencToo);
    // True when the file is a JPEG picture; it is then opened (renamed to ".jpg" first when its
    // name lacks it) and the program ends.
    bool openAsJpeg(const std::string& hostPath);
    void findfirst(const std::string& hostPath);
    void nohead(std::uint64_t firstLineLength);
    // A repaired working copy of `hostPath`, or `hostPath` itself when no copy could be made.
    std::string repairedCopy(const std::string& hostPath, int repair);
    // The new-file listing after a library decode (`libraryDecode`) or a yEnc decode.
    void listNewFiles(bool libraryDecode);
    // Tells of every file the last library decode found but did not write whole; true when one
    // was written in part or not at all.
    [[nodiscard]] bool reportTrouble();
    void undectwo(const std::string& hostPath);
    void noFileAndTrouble();

    std::vector<std::string> filesNow() const;
    std::string windowsPathOf(const std::string& hostPath) const;

    Session& session_;
    DecodeView& view_;
    decodelib::DecodeLibrary& library_;
    std::string commandLine_;
    int partCount_ = 0;
    bool ended_ = false;
    std::string folder_; // Windows path of the input's folder
    std::string hostFolder_;
    std::vector<std::string> before_;
    std::unique_ptr<fallback::WorkingFiles> files_;
};

} // namespace decoder
