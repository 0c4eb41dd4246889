#pragma once
// Helpers of the unzip tests: archives made in the test (through libzip, or byte by byte where
// an archive must break the rules), the call driven as the programs drive it, and folder trees.
#include "platform/zip/unzip_library.h"
#include "tests/support/suite_test.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zip_test {

enum class Method { Store, Deflate };
enum class Encryption { None, Traditional, Aes256 };

// One entry of an archive written through libzip.
struct Entry {
    std::string name = {};
    std::string data = {};
    Method method = Method::Deflate;
    Encryption encryption = Encryption::None;
    std::string password = {};
};
void writeArchive(const std::string& hostPath, const std::vector<Entry>& entries);

// One entry of an archive written byte by byte: any name bytes, a Unix mode, a declared size
// that lies, a local header shared with an earlier entry.
struct RawEntry {
    std::string name = {};
    std::string data = {};
    Method method = Method::Store;
    std::uint32_t unixMode = 0100644;
    std::optional<std::uint32_t> declaredSize = {}; // in place of the true size
    std::optional<std::uint32_t> crc = {};          // in place of the true CRC
    int sharesHeaderOf = -1;                        // index of an earlier entry whose data this one names
    std::optional<std::string> body = {};           // the stored bytes as they are (already deflated)
};
std::string rawArchive(const std::vector<RawEntry>& entries);
// The archive's AES entries made AE-2 entries, as other tools write them: the vendor version 2 in
// their AES extra fields and a CRC of 0 in both headers (the data's MAC still vouches for them).
std::string asAe2(std::string archive);
// The bytes as a ZIP entry stores them deflated (no zlib header).
std::string rawDeflate(const std::string& data);

// One archive as an archiver of one code page writes it: every name stored in that page, the
// UTF-8 flag cleared, and an entry "../up.txt" that must land nowhere. The cells of the table of
// names × code pages that every route reading names is tried on.
struct NameArchive {
    std::string label;              // the code page and what its names show
    std::string codec;              // Python's codec the names are stored in
    std::vector<std::string> names; // UTF-8, in archive order; a folder entry ends in "/"
    // Whether the names tell their code page apart from every other (else only the shape of the
    // tree is judged: nothing split, a folder entry and its files in one folder).
    bool toldApart = true;
    std::string file() const; // the archive's file name, from the label
};
const std::vector<NameArchive>& nameArchives();
// Writes every cell's archive into `folder` in one run of Python's zipfile. False when it failed.
bool writeNameArchives(const std::string& folder);
// The tree a cell's entries leave below the destination ("/"-separated, folders ending in "/").
std::vector<std::string> expectedTree(const NameArchive& cell);
// A tree with its names left out: how deep each path lies and whether it is a folder.
std::vector<std::string> shapeOf(const std::vector<std::string>& tree);
// The tree judged as the cell asks: whole names where the names tell the page apart, else the shape.
void expectTreeOf(const NameArchive& cell, const std::vector<std::string>& tree);

// Every path below `root` (relative, "/"-separated, folders ending in "/"), links not followed.
std::vector<std::string> treeOf(const std::string& root);

// The call with one set of records, reset before each request as the programs do.
class Caller {
public:
    explicit Caller(zipio::UnzipLimits limits = {}) : library(limits) {}
    // Function 1 on the archive (a host path); the count at offset 76 when it succeeded.
    zipio::UnzipResult open(const std::string& hostArchive);
    zipio::UnzipResult next();
    zipio::UnzipResult entry(const std::string& hostArchive, int index);
    // Function 8: the names quoted and joined as the programs do; a password goes into its field
    // and, unless `flagPassword` is false, sets the encrypt flag.
    zipio::UnzipResult extract(const std::string& hostArchive, const std::vector<std::string>& names,
                               const std::string& hostDestination, const std::string& password = {},
                               bool flagPassword = true);
    // Lists every entry's name through functions 1 and 2.
    std::vector<std::string> names(const std::string& hostArchive);

    zipio::UnzipLibrary library;
    zipio::UnzipRecords records;

private:
    void reset(const std::string& hostArchive);
};

std::string windowsPath(const std::string& hostPath);

} // namespace zip_test
