// The thumbnail pool: a newer fill drops an older fill's waiting work, and decoded thumbnails
// are kept by path and size until the file changes.
#include "decoder/viewer/thumbnail_loader.h"

#include "platform/forms/picture.h"
#include "tests/support/suite_test.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

using decoder::viewer::ThumbnailLoader;

namespace {

class Loader : public suite_test::SuiteTest {};

TEST_F(Loader, ANewerFillDropsTheOlderOnesWaitingWorkAndKeepsWhatWasDecoded) {
    std::mutex mutex;
    std::multiset<std::string> decoded;
    std::atomic<bool> hold{true};
    ThumbnailLoader loader(
        [&](const std::string& path, int, int) {
            while (hold) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::lock_guard lock(mutex);
            decoded.insert(path);
            return forms::stockPicture(forms::StockPicture::Information);
        },
        1);
    const int first = loader.beginFill({"C:\\a1.jpg", "C:\\a2.jpg"}, {"C:\\a3.jpg", "C:\\a4.jpg"}, 97, 80);
    const int second = loader.beginFill({"C:\\b1.jpg"}, {}, 97, 80);
    hold = false;
    loader.waitFor(second);
    loader.waitFor(first);
    // The one worker had taken at most a1 before the second fill came.
    EXPECT_LE(decoded.count("C:\\a1.jpg"), 1u);
    EXPECT_EQ(decoded.count("C:\\a2.jpg") + decoded.count("C:\\a3.jpg") + decoded.count("C:\\a4.jpg"), 0u);
    EXPECT_EQ(decoded.count("C:\\b1.jpg"), 1u);
    for (const auto& ready : loader.takeReady()) EXPECT_EQ(ready.fill, second) << ready.path;
    EXPECT_TRUE(loader.kept("C:\\b1.jpg", 97, 80).has_value());
    EXPECT_FALSE(loader.kept("C:\\b1.jpg", 50, 40).has_value()) << "another size is another thumbnail";
    // Kept thumbnails are not decoded again.
    const int third = loader.beginFill({"C:\\b1.jpg"}, {}, 97, 80);
    loader.waitFor(third);
    EXPECT_EQ(decoded.count("C:\\b1.jpg"), 1u);
    ASSERT_EQ(loader.takeReady().size(), 1u);
}

TEST_F(Loader, DamagedAndMissingFilesGiveEmptyThumbnails) {
    writeFile(driveC + "/bad.jpg", std::string("\xFF\xD8\xFF garbage", 11));
    writeFile(driveC + "/huge.bmp", std::string("BM") + std::string(60, '\xFF'));
    ThumbnailLoader loader;
    const int fill = loader.beginFill({"C:\\bad.jpg", "C:\\huge.bmp", "C:\\missing.png"}, {}, 97, 80);
    loader.waitFor(fill);
    const auto ready = loader.takeReady();
    ASSERT_EQ(ready.size(), 3u);
    for (const auto& r : ready) EXPECT_TRUE(r.picture.empty()) << r.path;
}

} // namespace
