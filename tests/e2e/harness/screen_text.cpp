#include "tests/e2e/harness/screen_text.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <climits>
#include <memory>

namespace e2e {

namespace {

// Texts are drawn off screen, in this process: the programs' fonts through the same font files.
void ensureApplication() {
    static std::unique_ptr<QGuiApplication> app;
    if (QGuiApplication::instance()) return;
    static int argc = 3;
    static char name[] = "roads", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
}

// A dark pixel: a letter's, on the light faces the programs draw captions on.
bool dark(std::uint32_t rgb) {
    const int r = int(rgb >> 16) & 0xFF, g = int(rgb >> 8) & 0xFF, b = int(rgb) & 0xFF;
    return r * 3 + g * 6 + b < 0x60 * 10;
}

std::vector<bool> drawn(const std::string& text, const CaptionFont& font, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780); // 96 dots an inch, as on the programs' X screen
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont f(QString::fromStdString(font.family));
    f.setPointSizeF(font.points);
    f.setBold(font.bold);
    f.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(f);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, width, height), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text));
    painter.end();
    std::vector<bool> ink(std::size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) ink[std::size_t(y) * width + x] = dark(image.pixel(x, y) & 0xFFFFFF);
    return ink;
}

} // namespace

std::optional<std::string> readCaption(const std::vector<std::uint32_t>& picture, int width, const Box& box,
                                       const std::vector<std::string>& texts, const CaptionFont& font) {
    ensureApplication();
    const auto shown = [&](int x, int y) {
        x += box.x, y += box.y;
        if (x < 0 || y < 0 || x >= width || std::size_t(y) * width + x >= picture.size()) return false;
        return dark(picture[std::size_t(y) * width + x]);
    };
    constexpr int kShift = 3; // a caption may sit a few pixels off where its box begins
    std::optional<std::string> best;
    long bestMisses = LONG_MAX;
    for (const std::string& text : texts) {
        const std::vector<bool> ink = drawn(text, font, box.width, box.height);
        long letters = 0;
        for (bool b : ink) letters += b;
        long fewest = LONG_MAX;
        for (int dy = -kShift; dy <= kShift; ++dy)
            for (int dx = -kShift; dx <= kShift; ++dx) {
                long misses = 0;
                for (int y = 0; y < box.height; ++y)
                    for (int x = 0; x < box.width; ++x)
                        misses += ink[std::size_t(y) * box.width + x] != shown(x + dx, y + dy);
                fewest = std::min(fewest, misses);
            }
        // Near enough: drawn alike the two differ in no pixel; one letter other than the text's
        // differs in more than a fortieth of its pixels.
        if (fewest < bestMisses && fewest * 40 < letters) {
            bestMisses = fewest;
            best = text;
        }
    }
    return best;
}

bool saveRgb(const std::vector<std::uint32_t>& picture, int width, int height, const std::string& hostPath) {
    if (width <= 0 || height <= 0 || picture.size() < std::size_t(width) * height) return false;
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, 0xFF000000u | picture[std::size_t(y) * width + x]);
    return image.save(QString::fromStdString(hostPath), "PNG");
}

} // namespace e2e
