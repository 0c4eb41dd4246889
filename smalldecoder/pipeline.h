#pragma once
// The decode of one input: yEnc through the program's own readers, everything else through the
// Decode/Encode library, with the fallback pass when the library finds nothing or a Base64 result
// looks incomplete. Outputs land in the input's folder; the input itself is never changed.
#include "common/decodelib/pipeline_scans.h"
#include "common/fallback/working_files.h"
#include "smalldecoder/decode_library.h"
#include "smalldecoder/decoder_window.h"

#include <future>
#include <memory>
#include <string>
#include <vector>

namespace smalldecoder {

// The path names a folder, a device, a FIFO or a socket: nothing to decode or encode (a FIFO or
// a device would be read for ever). A missing file is not such a thing.
bool isSomethingElseThanAFile(const std::string& hostPath);

class Pipeline {
public:
    Pipeline(DecoderWindow& window, DecodeLibrary& library, bool dotStuffed)
        : window_(window), library_(library), dotStuffed_(dotStuffed) {}

    // Decodes the file at the Windows path. When it returns the program is to end.
    void undec(const std::string& path);

    // Number of "content-transf" lines whose fourth following item is 60 characters long.
    int partCount() const { return partCount_; }

private:
    void run(const std::string& path);
    // Everything but yEnc, through the library, with the fallback pass unless the input holds
    // yEnc files as well (it starts with one, `yencFirst`, or the scan found one).
    void decodeOtherForms(const std::string& inputPath, const std::string& hostPath,
                          const std::shared_future<decodelib::InputScan>& scan, bool yencFirst);
    // The yEnc header scan, then the plain reader (getbytes) or, for dot-stuffed text, the other
    // one (getbytestoo); the output lands in the input's folder.
    void findfirst(const std::string& hostPath);
    // Asks about each long header line the scan found; false when the user chose to quit there.
    bool askAboutLongHeaders(const decodelib::EncodingHeaderLines& headers);
    bool firstOutputComplete(const LibraryDecode& decoded) const;
    // Tells the user of every file the library found but could not decode whole; true if any.
    bool reportTrouble(const std::vector<codec::DecodedNote>& report);
    // The fallback pass: a reworked copy of the input decoded through the library.
    void undectwo(const std::string& path);

    std::string windowsPathOf(const std::string& hostPath) const;
    void tell(const std::string& text);

    DecoderWindow& window_;
    DecodeLibrary& library_;
    bool dotStuffed_;
    int partCount_ = 0;
    bool told_ = false;               // a message was shown
    bool quit_ = false;               // the user chose to quit
    std::vector<std::string> before_; // the folder's files before the run
    std::string folder_;              // Windows path of the input's folder
    std::string hostFolder_;
    std::unique_ptr<fallback::WorkingFiles> files_;
};

} // namespace smalldecoder
