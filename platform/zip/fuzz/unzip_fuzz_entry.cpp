// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
#include "platform/zip/fuzz/unzip_fuzz_entry.h"

#include "platform/system/drives.h"
#include "platform/zip/unzip_library.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace zip_fuzz {

namespace {

bool everythingInside(const fs::path& root) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string relative = it->path().lexically_relative(root).generic_string();
        if (relative == "a.zip" || relative == "dest") continue;
        if (relative.rfind("dest/", 0) != 0) return false;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0) return false;
        if (S_ISLNK(st.st_mode) || (S_ISREG(st.st_mode) && (st.st_mode & 0111))) return false;
        // Extracted names never hold ":"; the temporary names of files being written do.
        if (it->path().filename().string().find(':') != std::string::npos) return false;
    }
    return !ec;
}

} // namespace

bool listAndExtract(const std::uint8_t* data, std::size_t size) {
    std::string pattern = (fs::temp_directory_path() / "unzip-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return true;
    const fs::path root = pattern;
    fs::create_directory(root / "dest");
    {
        std::ofstream out(root / "a.zip", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    zipio::UnzipLibrary library(zipio::UnzipLimits{.ratioFloorBytes = 4'000'000, .ratio = 100, .totalBytes = 16'000'000});
    zipio::UnzipRecords r;
    r.strings.set(zipio::UnzipField::ArchivePath, sys::toWindowsPath((root / "a.zip").string()));
    r.command.setFunction(zipio::UnzipFunction::Open);
    std::string items;
    if (library.call(r) == zipio::UnzipResult::Ok) {
        const std::int32_t count = r.command.entryCount();
        for (std::int32_t i = 0; i < count && i < 5000; ++i) {
            r.command.setFunction(zipio::UnzipFunction::NextEntry);
            if (library.call(r) != zipio::UnzipResult::Ok) break;
            items += (items.empty() ? "\"" : " \"") + r.item.name() + "\"";
        }
    }
    r.strings.set(zipio::UnzipField::ItemList, items);
    r.strings.set(zipio::UnzipField::Destination, sys::toWindowsPath((root / "dest").string()));
    r.strings.set(zipio::UnzipField::Password, "password");
    r.command.setEncrypt(true);
    r.command.setEntryIndex(-1);
    r.command.setFunction(zipio::UnzipFunction::Extract);
    (void)library.call(r);

    const bool ok = everythingInside(root);
    std::error_code ec;
    fs::remove_all(root, ec);
    return ok;
}

} // namespace zip_fuzz
