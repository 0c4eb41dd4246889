// A mail of many small attachments decodes through the small decoder and the decoder program
// with every file exact under its own name and nothing said. Work that grew with the square of
// the count (each name compared with every earlier one, the folder read again for each) took
// minutes at ten thousand and hours at fifty thousand: these rows would not end within the test's
// time. The figures beside a peer are in bench/zentreluue/run.
#include "tests/common/decode_postings/decode_routes.h"

#include "tests/support/suite_test.h"

#include <filesystem>
#include <string>
#include <tuple>

namespace fs = std::filesystem;

namespace {

struct Scale {
    std::size_t attachments;
    bool oneName; // every attachment named alike: each takes the next number
};

std::string base64OfOneByte(unsigned char byte) {
    static const char* const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    return std::string{alphabet[byte >> 2], alphabet[(byte & 3) << 4], '=', '='};
}

std::string nameOf(const Scale& scale, std::size_t n) {
    return scale.oneName ? "same.bin" : "att" + std::to_string(n) + ".bin";
}

// The name the n-th file of one name gets: same.bin, same1.bin, same2.bin ...
std::string numberedName(std::size_t n) { return n == 0 ? "same.bin" : "same" + std::to_string(n) + ".bin"; }

std::string mailOf(const Scale& scale) {
    std::string mail = "From: a@example.com\r\nSubject: many\r\nMIME-Version: 1.0\r\n"
                       "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n";
    for (std::size_t n = 0; n < scale.attachments; ++n) {
        const std::string name = nameOf(scale, n);
        mail += "--b\r\nContent-Type: application/octet-stream; name=\"" + name +
                "\"\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"" +
                name + "\"\r\n\r\n" + base64OfOneByte(static_cast<unsigned char>(n)) + "\r\n";
    }
    return mail + "--b--\r\n";
}

std::string rowName(const Scale& scale, routes::Route route) {
    return std::to_string(scale.attachments) + (scale.oneName ? "OfOneName" : "") +
           (route == routes::Route::SmallDecoder ? "SmallDecoder" : "DecoderProgram");
}

class ManyAttachments : public suite_test::SuiteTest,
                        public ::testing::WithParamInterface<std::tuple<Scale, routes::Route>> {};

TEST_P(ManyAttachments, EveryOneIsWrittenUnderItsName) {
    const Scale scale = std::get<0>(GetParam());
    const routes::Route route = std::get<1>(GetParam());
    const routes::Outcome out = routes::decode(route, driveC, "many", {mailOf(scale)});
    EXPECT_TRUE(out.trouble.empty()) << out.trouble.front();
    ASSERT_EQ(out.files.size(), scale.attachments);
    std::size_t wrong = 0;
    for (std::size_t n = 0; n < scale.attachments; ++n) {
        const auto file = out.files.find(scale.oneName ? numberedName(n) : nameOf(scale, n));
        if (file == out.files.end() || file->second != std::string(1, char(static_cast<unsigned char>(n))))
            ++wrong;
    }
    EXPECT_EQ(wrong, 0u);
    fs::remove_all(driveC + "/many");
}

INSTANTIATE_TEST_SUITE_P(Rows, ManyAttachments,
                         ::testing::Values(std::tuple(Scale{1000, false}, routes::Route::SmallDecoder),
                                           std::tuple(Scale{1000, false}, routes::Route::Launcher),
                                           std::tuple(Scale{10000, false}, routes::Route::SmallDecoder),
                                           std::tuple(Scale{10000, true}, routes::Route::Launcher),
                                           std::tuple(Scale{50000, false}, routes::Route::SmallDecoder),
                                           std::tuple(Scale{50000, true}, routes::Route::SmallDecoder)),
                         [](const auto& info) {
                             return rowName(std::get<0>(info.param), std::get<1>(info.param));
                         });

} // namespace
