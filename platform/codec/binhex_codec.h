#pragma once
// BinHex 4.0: a header (name, type, creator, flags, fork lengths) and the two forks, each with a
// CRC-CCITT checksum, run-length coded with 0x90 and written as 64-character lines between ":".
#include "platform/codec/byte_stream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace codec {

// CRC-CCITT as BinHex uses it (polynomial 0x1021, starting at 0).
std::uint16_t binHexCrc(std::uint16_t crc, const unsigned char* data, std::size_t size);

// Writes the banner line, then the body. The name is cut to 63 bytes; exactly `dataLength`
// bytes must follow through write() before finish(). The resource fork is empty.
class BinHexEncoder {
public:
    BinHexEncoder(OutputBuffer& out, std::string_view name, std::uint32_t dataLength);
    void write(const char* data, std::size_t size);
    void finish();

private:
    void forkBytes(const unsigned char* data, std::size_t size);
    void runLengthBytes(const unsigned char* data, std::size_t size);
    void flushRun();
    void encodeStaged(bool last);
    void emitCharacters(const char* chars, std::size_t size);

    OutputBuffer& out_;
    std::uint16_t crc_ = 0;
    int runByte_ = -1;
    unsigned runLength_ = 0;
    std::string staged_; // run-length coded bytes not yet turned into characters
    std::unique_ptr<char[]> chars_;
    std::size_t charsCapacity_ = 0;
    std::size_t column_ = 0;
};

// Reads a body (the characters after the opening ":"), piece by piece.
class BinHexDecoder {
public:
    enum class Status {
        NeedMore,   // all characters taken
        HeaderDone, // the header is complete (valid or not); feed the rest again
        Finished,   // the closing ":" was reached
        Invalid,    // a character that has no place in a body
    };
    struct Step {
        Status status;
        std::size_t consumed;
    };

    Step feed(std::string_view chars);

    bool headerValid() const { return headerValid_; }
    const std::string& name() const { return name_; }
    // Where the data fork goes; none while only following the body.
    void setOutput(OutputBuffer* out) { out_ = out; }
    // The whole data fork arrived and its checksum matched.
    bool dataValid() const { return dataValid_; }
    // Bytes of the resource fork the header gives; it is read past, never written.
    std::uint32_t resourceLength() const { return resourceLength_; }

private:
    enum class Stage { Header, Data, DataCrc, Skip };

    void takeRunLengthByte(unsigned char b);
    void takeByte(unsigned char b);
    void completeHeader();

    Stage stage_ = Stage::Header;
    std::uint32_t bits_ = 0;
    unsigned bitCount_ = 0;
    int previous_ = -1;
    bool markerPending_ = false;
    unsigned repeatsPending_ = 0;
    bool headerJustDone_ = false;
    std::string header_;
    std::string name_;
    bool headerValid_ = false;
    std::uint32_t dataLeft_ = 0;
    std::uint32_t resourceLength_ = 0;
    std::uint16_t crc_ = 0;
    unsigned char storedCrc_[2] = {};
    unsigned crcBytes_ = 0;
    bool dataValid_ = false;
    OutputBuffer* out_ = nullptr;
};

} // namespace codec
