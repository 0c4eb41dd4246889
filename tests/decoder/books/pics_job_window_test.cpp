// A PICS job run in a real window: a small progress window of the test's own shows the job's
// caption and both bars, and is grabbed as a picture while the third of five pictures is copied.
#include "decoder/books/pics_writer.h"
#include "platform/forms/forms.h"
#include "platform/forms/testing/forms_test.h"
#include "tests/decoder/books/books_fixture.h"

#include <cmath>
#include <filesystem>

using namespace decoder::books;

namespace {

// Runs a whole PICS job over five generated bitmaps with a real form as its ProgressFace. The job
// reports through the face's overrides, which move the bars, set the percentages and collect the
// messages. Since writePicsFile returns only when the job is over, the test looks at the window
// from inside two hooks that the overrides call, and grabs its pictures there. After the job it
// checks the files the hooks left and the window's final texts.
constexpr int kBarWidth = 3750;
constexpr forms::Colour kGrey = 0xE0E0E0;

class ProgressWindow : public forms::Form, public ProgressFace {
public:
    ProgressWindow()
        : Form({.Caption = "Saving a picture",
                .Width = 7050,
                .Height = 4605,
                .BorderStyle = forms::vbFixedDialog,
                .BackColor = kGrey}) {}

    forms::Label Label1{
        this, {720, 960, 3495, 255}, {.Caption = "Please wait, wrting files to the disk", .BackStyle = 0}};
    // Picture5 is the coloured bar and Picture6 a grey cover lying on it as its child. The bar
    // seems to grow because the cover is moved to the right; the cover is wider than the bar, so
    // it hides all of it at 0. Picture1 and Picture2 work the same way.
    forms::PictureBox Picture5{this, {1440, 1680, kBarWidth, 90}, {.BackColor = 0xC06000, .BorderStyle = 0}};
    forms::PictureBox Picture6{&Picture5, {0, 0, 5295, 255}, {.BackColor = kGrey, .BorderStyle = 0}};
    forms::PictureBox Picture1{this, {1440, 2520, kBarWidth, 90}, {.BackColor = 0xC06000, .BorderStyle = 0}};
    forms::PictureBox Picture2{&Picture1, {0, 0, 5295, 100}, {.BackColor = kGrey, .BorderStyle = 0}};
    forms::PictureBox Picture3{this, {5400, 1440, 735, 1335}, {.BackColor = kGrey, .BorderStyle = 0}};
    forms::Label Label2{
        &Picture3, {120, 120, 495, 255}, {.Caption = "0%", .BackColor = kGrey, .Alignment = forms::vbCenter}};
    forms::Label Label5{
        &Picture3, {120, 960, 495, 255}, {.Caption = "0%", .BackColor = kGrey, .Alignment = forms::vbCenter}};

    // Both hooks may stay empty, and the overrides test them before the call.
    std::function<void()> onStep, onCaption;
    std::vector<std::string> messages;

    // An empty text leaves the title as it is, but the hook still runs.
    void caption(const std::string& text) override {
        if (!text.empty()) Caption(text);
        if (onCaption) onCaption();
    }
    void showProgress() override {
        Caption("Saving a picture");
        Show();
    }
    // Takes a fraction from 0 to 1: at 0.5 the cover's left edge goes to 1875 and the label reads
    // "50%". Rounding down keeps "100%" from showing before the fraction reaches 1.
    void wholeJob(double f) override {
        Picture6.Move(int(kBarWidth * f));
        Label2.Caption(std::to_string(int(std::floor(100 * f))) + "%");
    }
    // The hook comes last, so it sees this part's bar and label already updated. wholeJob has no
    // hook of its own, so a new value of the first bar is noticed at the next call here.
    void currentPart(double f) override {
        Picture2.Move(int(kBarWidth * f));
        Label5.Caption(std::to_string(int(std::floor(100 * f))) + "%");
        if (onStep) onStep();
    }
    // Hides the form without unloading it, so the labels can still be read after the job.
    void closeProgress() override { Hide(); }
    void message(const std::string& text) override { messages.push_back(text); }
};

class PicsJobWindow : public forms::testing::FormsTest {};

} // namespace

TEST_F(PicsJobWindow, TheWindowShowsTheCaptionAndBothBars) {
    std::filesystem::create_directories(driveC + "/out");
    std::filesystem::create_directories(driveC + "/home/temp");
    PicsJob job;
    // Each picture gets its own colour, 0x3090D0 for the first and 0x101010 more for each one
    // after it.
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "photo" + std::to_string(i) + ".bmp";
        writeFile(driveC + "/pics/" + name,
                  books_test::bitmapFile(900, 600, 0x2080C0 + unsigned(i) * 0x101010));
        job.picturePaths.push_back("C:\\pics\\" + name);
        job.pictureNames.push_back(name);
    }
    job.variant = PicsVariant::Abc;
    job.directory = "C:\\out";
    job.typedName = "holiday";
    job.programDir = "C:\\home";

    ProgressWindow window;
    forms::testing::loadForm(window);
    window.Show();
    const std::string png = scratch + "/pics_job_window.png";
    // The third of five pictures: the first bar at half.
    window.onStep = [&] {
        // The 50% can be reported many times while one picture is copied, so the file's existence
        // limits the grab to the first. A failed ASSERT leaves only this lambda; the job itself
        // runs on.
        if (window.Label2.Caption() == "50%" && !std::filesystem::exists(png)) {
            EXPECT_EQ(window.Caption(), "Saving a picture");
            ASSERT_TRUE(forms::testing::grabPng(window, png));
        }
    };
    // While the third thumbnail is made, the caption counts it.
    const std::string thumbsPng = scratch + "/pics_job_thumbnails.png";
    window.onCaption = [&] {
        if (window.Caption() == "Please wait - Creating Thumbview 3 of 5" &&
            !std::filesystem::exists(thumbsPng)) {
            ASSERT_TRUE(forms::testing::grabPng(window, thumbsPng));
        }
    };
    // The hooks fire during this call and hold references to the window and both paths, so these
    // must be declared before it and outlive it.
    ASSERT_EQ(writePicsFile(job, window).result, PicsWriteResult::Written);
    // Without these two checks the test would pass even if the 50% mark or the third thumbnail's
    // caption never came up.
    EXPECT_TRUE(std::filesystem::exists(png));
    EXPECT_TRUE(std::filesystem::exists(thumbsPng));
    EXPECT_EQ(window.messages.back(), "Done.");
    EXPECT_EQ(window.Label2.Caption(), "100%");
    EXPECT_EQ(window.Label5.Caption(), "100%");
    // Copies the grabs out of the scratch folder when the variable is set. The target folder must
    // exist already, as copy_file throws otherwise; overwriting lets a second run use the same
    // folder.
    if (const char* keep = std::getenv("BOOKS_KEEP_DIR"))
        for (const std::string& shot : {png, thumbsPng})
            std::filesystem::copy_file(
                shot, std::string(keep) + "/" + std::filesystem::path(shot).filename().string(),
                std::filesystem::copy_options::overwrite_existing);
}
