#pragma once
// What the picture-book tests share: a C: drive with a program folder and a pictures folder,
// small pictures made on the spot, and a progress face that records what it is told.
#include "decoder/books/progress_face.h"
#include "tests/support/suite_test.h"

#include <string>
#include <utility>
#include <vector>

namespace books_test {

// Entry names and contents of a ZIP archive on the host, in their stored order.
std::vector<std::pair<std::string, std::string>> zipEntries(const std::string& host,
                                                            const char* password = nullptr);

// The bytes of a 24-bit BMP file of one colour (0xRRGGBB).
std::string bitmapFile(int width, int height, unsigned rgb = 0x3366CC);

class RecordingFace : public decoder::books::ProgressFace {
public:
    std::vector<std::string> captions, messages, events;
    std::vector<double> wholeJob_, parts;

    void caption(const std::string& text) override { captions.push_back(text); }
    void showProgress() override { events.push_back("show"); }
    void wholeJob(double f) override { wholeJob_.push_back(f); }
    void currentPart(double f) override { parts.push_back(f); }
    void closeProgress() override { events.push_back("close"); }
    void message(const std::string& text) override { messages.push_back(text); }
};

class BooksTest : public suite_test::SuiteTest {
protected:
    void SetUp() override;
    // A picture file in C:\pics (its Windows path).
    std::string picture(const std::string& name, const std::string& bytes);
    std::string picsHost() const { return driveC + "/pics"; }
    std::string tempHost() const { return driveC + "/home/temp"; }
    std::string outHost() const { return driveC + "/out"; }
};

} // namespace books_test
