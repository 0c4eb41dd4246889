// What the page view may read: regular files inside the book's folder, within a size, and
// nothing that is not a regular file ever opened.
#include "platform/forms/web_book_files.h"
#include "tests/support/hostile_files.h"
#include "tests/support/suite_test.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using forms::web::BookFile;
using forms::web::Refusal;

class BookFiles : public suite_test::SuiteTest {};

TEST_F(BookFiles, OnlyRegularFilesInsideTheFolderWithinTheLimitAreRead) {
    const std::string outside = driveC + "/outside.png", book = driveC + "/book";
    fs::create_directories(book + "/pictures");
    writeFile(outside, "outside");
    writeFile(book + "/page.htm", "page");
    writeFile(book + "/pictures/a.png", "picture");
    fs::create_symlink(outside, book + "/out.png");
    fs::create_symlink("pictures/a.png", book + "/in.png");
    fs::create_symlink("/dev/zero", book + "/zero.png");
    fs::create_symlink(book, book + "/self");
    suite_test::makeFifo(book + "/pipe.png");
    suite_test::makeSparseFile(book + "/huge.png", 1ll << 30);
    writeFile(book + "/limit.png", std::string(100, 'x'));
    const std::string root = forms::web::realFolder(book);
    ASSERT_FALSE(root.empty());
    suite_test::OpenWatch watch({outside, book + "/pipe.png", book + "/huge.png"});

    const struct {
        std::string path;
        Refusal refusal;
        std::string bytes;
    } cases[] = {
        {book + "/page.htm", Refusal::None, "page"},
        {book + "/pictures/../pictures/a.png", Refusal::None, "picture"},
        {book + "/in.png", Refusal::None, "picture"}, // a link that stays inside
        {book + "/out.png", Refusal::Outside, ""},    // a link that leaves
        {book + "/../outside.png", Refusal::Outside, ""},
        {outside, Refusal::Outside, ""},
        {"/dev/zero", Refusal::Outside, ""},
        {book + "/zero.png", Refusal::Outside, ""},
        {book + "/missing.png", Refusal::Outside, ""},
        {book, Refusal::Outside, ""}, // the folder itself
        {book + "/pictures", Refusal::NotRegular, ""},
        {book + "/self", Refusal::Outside, ""},
        {book + "/pipe.png", Refusal::NotRegular, ""},
        {book + "/huge.png", Refusal::TooLarge, ""},
        {"", Refusal::Outside, ""},
    };
    for (const auto& c : cases) {
        const BookFile file = forms::web::readBookFile(c.path, root);
        EXPECT_EQ(file.refusal, c.refusal) << c.path;
        EXPECT_EQ(file.bytes, c.bytes) << c.path;
        EXPECT_EQ(forms::web::checkBookFile(c.path, root).refusal, c.refusal) << c.path;
    }
    EXPECT_EQ(forms::web::readBookFile(book + "/in.png", root).realPath, root + "/pictures/a.png");
    EXPECT_EQ(forms::web::readBookFile(book + "/limit.png", root, 100).bytes.size(), 100u);
    EXPECT_EQ(forms::web::readBookFile(book + "/limit.png", root, 99).refusal, Refusal::TooLarge);
    // Nothing but the files read was opened: not the outside file, the FIFO or the huge file.
    EXPECT_EQ(watch.opened(), std::vector<std::string>{});
    // A folder given that is not a folder lets nothing in.
    EXPECT_EQ(forms::web::realFolder(book + "/page.htm"), "");
}

} // namespace
