/*
 * Makes the inputs of the picture-book tests and reads back ZIP archives for them to check. SetUp
 * lays out the folders first, because picture files are stored in one of them under a host path
 * and handed to the tests under the matching Windows path. Bitmaps are built in memory, so no
 * picture files need to be shipped.
 */
#include "tests/decoder/books/books_fixture.h"

#include "platform/system/current_dir.h"

#include <filesystem>
#include <zip.h>

namespace books_test {

std::string bitmapFile(int width, int height, unsigned rgb) {
    // BMP rows are padded to a multiple of four bytes: a width of 3 takes 9 bytes and is stored as
    // 12.
    const int row = (width * 3 + 3) / 4 * 4;
    const std::uint32_t size = 54 + std::uint32_t(row * height);
    std::string bytes(size, '\0');
    auto put32 = [&bytes](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, std::uint32_t(width));
    put32(22, std::uint32_t(height));
    bytes[26] = 1;
    bytes[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t at = 54 + std::size_t(y * row + x * 3);
            // BMP stores blue first, so 0x3366CC is written as CC 66 33.
            bytes[at] = char(rgb & 0xFF);
            bytes[at + 1] = char((rgb >> 8) & 0xFF);
            bytes[at + 2] = char((rgb >> 16) & 0xFF);
        }
    return bytes;
}

std::vector<std::pair<std::string, std::string>> zipEntries(const std::string& host, const char* password) {
    std::vector<std::pair<std::string, std::string>> out;
    int error = 0;
    zip_t* archive = zip_open(host.c_str(), ZIP_RDONLY, &error);
    // An archive that cannot be opened gives the same empty list as one without entries.
    if (!archive) return out;
    if (password) zip_set_default_password(archive, password);
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(archive, zip_uint64_t(i), 0, &st);
        std::string data(st.size, '\0');
        if (zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0)) {
            zip_fread(file, data.data(), st.size);
            zip_fclose(file);
        } else {
            data = "<unreadable>";
        }
        // The name belongs to the archive, so it is copied before zip_close frees it.
        out.emplace_back(st.name, data);
    }
    zip_close(archive);
    return out;
}

void BooksTest::SetUp() {
    SuiteTest::SetUp();
    std::filesystem::create_directories(picsHost());
    std::filesystem::create_directories(tempHost());
    std::filesystem::create_directories(outHost());
    ASSERT_TRUE(sys::ChDrive("C:"));
}

std::string BooksTest::picture(const std::string& name, const std::string& bytes) {
    writeFile(picsHost() + "/" + name, bytes);
    return "C:\\pics\\" + name;
}

} // namespace books_test
