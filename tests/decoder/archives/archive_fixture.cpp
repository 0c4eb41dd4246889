/*
 * Builds test archives with libzip, and prepares the folders under drive C and the session that
 * useArchive() then points at one of them.
 */
#include "tests/decoder/archives/archive_fixture.h"

#include "platform/system/current_dir.h"

#include <filesystem>
#include <zip.h>

namespace archive_test {

void writeArchive(const std::string& hostPath, const std::vector<Entry>& entries) {
    int error = 0;
    zip_t* archive = zip_open(hostPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const Entry& e : entries) {
        // The buffer is not copied and the last 0 leaves it with the caller: libzip reads it in
        // zip_close, so entries must live until then.
        zip_source_t* source = zip_source_buffer(archive, e.data.data(), e.data.size(), 0);
        const zip_int64_t index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << e.name;
        if (e.stored) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        if (e.unixMode != 0) {
            // The Unix mode sits in the upper 16 bits of the attributes: 0120777 is 0xA1FF and
            // becomes 0xA1FF0000.
            ASSERT_EQ(zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0,
                                                       ZIP_OPSYS_UNIX, e.unixMode << 16),
                      0);
        }
        if (!e.password.empty()) {
            ASSERT_EQ(zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE,
                                              e.password.c_str()),
                      0);
        }
    }
    // The archive is written by this call, so errors in reading, compressing or encrypting the
    // data show up here.
    ASSERT_EQ(zip_close(archive), 0);
}

void ArchiveTest::SetUp() {
    SuiteTest::SetUp();
    std::filesystem::create_directories(zipsHost());
    std::filesystem::create_directories(driveC + "/home/temp");
    session.programDir = "C:\\home";
    session.suiteRoot = "C:\\suite";
    ASSERT_TRUE(sys::ChDrive("C:"));
}

void ArchiveTest::useArchive(const std::string& name) {
    session.currentDir = "C:\\zips";
    session.currentName = name;
}

} // namespace archive_test
