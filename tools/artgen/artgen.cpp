// Draws the hub's pictures with QPainter and writes them as PNG files into the folder given.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cstdio>
#include <functional>

namespace {

// Each picture is a paint function or lambda taking a painter and a size; main hands it to a
// helper that makes the image, runs the paint on it and saves it under its name. PNG pictures go
// to outDir, which main must set before the first draw; JPEG skins go to the folder in the second
// argument, and both helpers count what they saved in `written`. Shape helpers leave their last
// pen and brush on the painter, so a paint sets its own before drawing more, while each picture
// starts with a new painter and Qt's defaults. Later shapes cover earlier ones, so the order
// within a paint matters.
const QColor kNavy(0x00, 0x00, 0xC0);
const QColor kDeepBlue(0x10, 0x20, 0x60);
const QColor kSky(0x80, 0x80, 0xFF);
const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kGold(0xF0, 0xC0, 0x40);

QString outDir;
int written = 0;

// Runs paint at once on a fresh w by h image and saves the result in outDir. With opaque false the
// picture keeps an alpha channel, and whatever paint leaves untouched stays see-through. A failed
// save is told on stderr and left out of the count, and the run goes on to the next picture.
void draw(const QString& name, int w, int h, const std::function<void(QPainter&, int, int)>& paint,
          bool opaque = true) {
    QImage image(w, h, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled before a paint that may not cover all
    // of it.
    image.fill(opaque ? Qt::white : Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p, w, h);
    // The painter must let go of the image before it is saved, so that all drawing has reached it.
    p.end();
    if (!image.save(outDir + "/" + name + ".png"))
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(name));
    else
        ++written;
}

// The gradient runs straight down, from the top left corner to the bottom left one. fillRect takes
// its own brush, so the painter's pen and brush stay as they were.
void fillGradient(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// A raised button face that fills the whole picture: light from above, with bright top and left
// edges and dark bottom and right ones. The dark edges come last and so take the two corners they
// share with the bright ones. The brush is left alone, but the pen stays dark.
void bevel(QPainter& p, int w, int h, const QColor& face) {
    fillGradient(p, QRectF(0, 0, w, h), face.lighter(140), face.darker(130));
    p.setPen(QPen(face.lighter(180), 1));
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, 0, 0, h - 1);
    p.setPen(QPen(face.darker(200), 1));
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
}

// Traces the outline clockwise from the left edge, a fifth of the height down, with all measures
// taken as shares of r so that one shape serves icons and the splash alike. For r 90 by 70 the tab
// is 36 wide: its top runs from 7.2 to 36, it slopes down to 43.2, and the body begins 14 below
// the top.
void folderShape(QPainter& p, const QRectF& r, const QColor& colour) {
    QPainterPath path;
    const qreal tab = r.width() * 0.4;
    path.moveTo(r.left(), r.top() + r.height() * 0.2);
    path.lineTo(r.left() + tab * 0.2, r.top());
    path.lineTo(r.left() + tab, r.top());
    path.lineTo(r.left() + tab * 1.2, r.top() + r.height() * 0.2);
    path.lineTo(r.right(), r.top() + r.height() * 0.2);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(colour.darker(180), 1));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, colour.lighter(130));
    g.setColorAt(1, colour);
    p.setBrush(g);
    p.drawPath(path);
}

// Expects a square r, since the gradient's radius and the hole come from the width alone. The
// hole's radius is a sixth of the width, so a 15 wide disc gets one of 2.5.
void discShape(QPainter& p, const QRectF& r) {
    QRadialGradient g(r.center(), r.width() / 2);
    g.setColorAt(0, Qt::white);
    g.setColorAt(0.5, QColor(0xB0, 0xD0, 0xFF));
    g.setColorAt(0.8, QColor(0xE0, 0xB0, 0xFF));
    g.setColorAt(1, kSilver);
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(g);
    p.drawEllipse(r);
    // The pen is still the grey one, which gives the hole a rim. The hole is painted white, not
    // cut out, so it hides what lies behind even in a transparent picture.
    p.setBrush(Qt::white);
    const qreal hole = r.width() / 6;
    p.drawEllipse(r.center(), hole, hole);
}

// Two joined notes. The right head sits 12% of the height above the left, and its stem ends 15%
// higher, so the beam between the stem tops rises to the right. Stems start at the right edge of
// each head. The pen is a tenth of the width but at least 1, to keep small icons visible.
void noteShape(QPainter& p, const QRectF& r, const QColor& colour) {
    p.setPen(QPen(colour, qMax(1.0, r.width() / 10)));
    p.setBrush(colour);
    const qreal headW = r.width() * 0.35, headH = r.height() * 0.25;
    const QPointF a(r.left() + headW / 2, r.bottom() - headH / 2);
    const QPointF b(r.right() - headW / 2, r.bottom() - headH / 2 - r.height() * 0.12);
    p.drawEllipse(a, headW / 2, headH / 2);
    p.drawEllipse(b, headW / 2, headH / 2);
    p.drawLine(QPointF(a.x() + headW / 2, a.y()), QPointF(a.x() + headW / 2, r.top() + r.height() * 0.15));
    p.drawLine(QPointF(b.x() + headW / 2, b.y()), QPointF(b.x() + headW / 2, r.top()));
    p.drawLine(QPointF(a.x() + headW / 2, r.top() + r.height() * 0.15), QPointF(b.x() + headW / 2, r.top()));
}

// The head is a triangle with its point at `to` and its two back corners 2.5 widths away, turned
// 0.5 radian to either side of the shaft. For the "back" picture, from (27, 8.5) to (7, 8.5) at
// width 2.5, the angle is pi and the corners fall near (12.5, 5.5) and (12.5, 11.5). The shaft's
// round cap reaches half a width beyond `to`, so leave room for it at the picture's edge.
void arrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& colour, qreal width) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    const qreal angle = qAtan2(to.y() - from.y(), to.x() - from.x());
    const qreal head = width * 2.5;
    QPolygonF tip;
    tip << to << to - QPointF(head * qCos(angle - 0.5), head * qSin(angle - 0.5))
        << to - QPointF(head * qCos(angle + 0.5), head * qSin(angle + 0.5));
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawPolygon(tip);
}

void splash(QPainter& p, int w, int h) {
    fillGradient(p, QRectF(0, 0, w, h), kDeepBlue, QColor(0x40, 0x40, 0xA0));
    // Rings like the platters of a disk, lower right.
    for (int i = 0; i < 9; ++i) {
        // Rings shrink from a radius of 420 to 84 while their alpha grows from 40 to 136, so the
        // middle stands out. They are flattened to 0.55 of their width, and the outer ones run off
        // the picture.
        QColor c = kSky;
        c.setAlpha(40 + i * 12);
        p.setPen(QPen(c, 3));
        p.setBrush(Qt::NoBrush);
        const qreal r = 420 - i * 42;
        p.drawEllipse(QPointF(w * 0.78, h * 0.72), r, r * 0.55);
    }
    // A row of folders, the hub's business.
    const QColor folderColours[] = {QColor(0xF0, 0xC0, 0x40), QColor(0x60, 0xC0, 0x60),
                                    QColor(0xE0, 0x70, 0x60), QColor(0x70, 0xA0, 0xF0)};
    // Left edges fall at 70, 180, 290 and 400, which leaves 20 between folders 90 wide. The loop's
    // count must match the colours in the array.
    for (int i = 0; i < 4; ++i) folderShape(p, QRectF(70 + i * 110, 390, 90, 70), folderColours[i]);
    QFont title("DejaVu Serif", 64, QFont::Bold);
    p.setFont(title);
    // The title's shadow: half-clear black, 4 pixels right of and below the gold text. It has to
    // be drawn first to lie under it.
    p.setPen(QColor(0, 0, 0, 120));
    p.drawText(QRectF(64, 94, w, 120), Qt::AlignLeft | Qt::AlignVCenter, "Torvane 2009");
    p.setPen(kGold);
    p.drawText(QRectF(60, 90, w, 120), Qt::AlignLeft | Qt::AlignVCenter, "Torvane 2009");
    QFont sub("DejaVu Sans", 20);
    p.setFont(sub);
    p.setPen(Qt::white);
    p.drawText(QRectF(64, 220, w, 40), Qt::AlignLeft | Qt::AlignVCenter,
               "Files, folders, archives and media");
    p.setFont(QFont("DejaVu Sans", 11));
    p.setPen(kSilver);
    p.drawText(QRectF(64, h - 60, w, 30), Qt::AlignLeft | Qt::AlignVCenter, "Starting up...");
}

// Also the background of the two 23 wide buttons "minimize" and "minimal". Positions do not scale
// with w: the text begins at x 36 and so falls outside those pictures.
void titleBar(QPainter& p, int w, int h) {
    fillGradient(p, QRectF(0, 0, w, h), QColor(0x30, 0x40, 0xA0), QColor(0x08, 0x10, 0x50));
    p.setPen(QPen(kSky, 1));
    p.drawLine(0, 0, w, 0);
    folderShape(p, QRectF(12, 6, 18, 14), kGold);
    p.setFont(QFont("DejaVu Sans", 9, QFont::Bold));
    p.setPen(Qt::white);
    p.drawText(QRectF(36, 0, 100, h), Qt::AlignLeft | Qt::AlignVCenter, "Torvane 2009");
}

void skin(QPainter& p, int w, int h) {
    fillGradient(p, QRectF(0, 0, w, h), QColor(0xA8, 0xB8, 0xE0), QColor(0x60, 0x70, 0xB0));
    // Fourteen faint bands 30 apart, each a sine of 10 pixels up and down that repeats about every
    // 377 pixels (60 times 2 pi). The 0.7 added per row shifts each band against the one above.
    for (int i = 0; i < 14; ++i) {
        QPainterPath wave;
        const qreal y = 20 + i * 30;
        wave.moveTo(0, y);
        for (int x = 0; x <= w; x += 8) wave.lineTo(x, y + 10 * qSin(x / 60.0 + i * 0.7));
        QColor c = Qt::white;
        c.setAlpha(35);
        p.setPen(QPen(c, 6));
        // No brush is set here, so the open path is just stroked; with a brush drawPath would
        // close and fill it.
        p.drawPath(wave);
    }
}

// The setup wizard's picture: a tall panel with a gear over a blue gradient.
void wizard(QPainter& p, int w, int h) {
    fillGradient(p, QRectF(0, 0, w, h), QColor(0x30, 0x50, 0xA0), QColor(0x08, 0x10, 0x40));
    p.setPen(Qt::NoPen);
    const QPointF centre(w / 2.0, h * 0.38);
    p.setBrush(kSilver);
    // Ten teeth at 36 degrees make the full circle. Each is drawn upright above the origin, and
    // save and restore undo its shift and turn, which would otherwise add up from tooth to tooth.
    for (int tooth = 0; tooth < 10; ++tooth) {
        p.save();
        p.translate(centre);
        p.rotate(tooth * 36);
        p.drawRoundedRect(QRectF(-9, -62, 18, 24), 3, 3);
        p.restore();
    }
    // Drawn over the teeth, which reach from 38 to 62 off the centre: the disc of 46 covers their
    // inner ends, and 16 pixels of each stand out.
    p.drawEllipse(centre, 46, 46);
    p.setBrush(QColor(0x20, 0x38, 0x80));
    p.drawEllipse(centre, 18, 18);
    folderShape(p, QRectF(w * 0.22, h * 0.66, w * 0.56, h * 0.2), kGold);
    p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 0x60), 1));
    for (int i = 0; i < 6; ++i) p.drawLine(QPointF(12, h - 14 - i * 5), QPointF(w - 12, h - 14 - i * 5));
}

// Skins for the main surface, as the skin panel lists them (JPEG in home).
void skinDusk(QPainter& p, int w, int h) {
    fillGradient(p, QRectF(0, 0, w, h), QColor(0xF0, 0xA0, 0x60), QColor(0x40, 0x20, 0x60));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xE0, 0x90));
    p.drawEllipse(QPointF(w * 0.7, h * 0.55), 60, 60);
    QPainterPath hills;
    hills.moveTo(0, h);
    // Two sines of different lengths keep the ridge from looking regular. It stays within 44
    // pixels of 72% of the height. The corner points before and after the loop close the shape
    // along the bottom edge.
    for (int x = 0; x <= w; x += 10) hills.lineTo(x, h * 0.72 + 30 * qSin(x / 90.0) + 14 * qSin(x / 31.0));
    hills.lineTo(w, h);
    p.setBrush(QColor(0x20, 0x10, 0x30));
    p.drawPath(hills);
}

void skinMeadow(QPainter& p, int w, int h) {
    fillGradient(p, QRectF(0, 0, w, h), QColor(0x90, 0xC8, 0xF0), QColor(0x40, 0x90, 0x40));
    p.setPen(Qt::NoPen);
    // Flowers are scattered by remainders instead of random numbers, so each run draws the same
    // picture. At 761 by 409, flower 6 has x 822 % 761 = 61 and y 224.95 + 318 % 184 = 358.95.
    // Every third flower is pink, beginning with the first. The height must be at least 3, or the
    // divisor int(h * 0.45) would be 0.
    for (int i = 0; i < 60; ++i) {
        const qreal x = (i * 137) % w, y = h * 0.55 + (i * 53) % int(h * 0.45);
        p.setBrush(i % 3 ? QColor(0xF0, 0xF0, 0x60) : QColor(0xF0, 0x80, 0xB0));
        p.drawEllipse(QPointF(x, y), 4, 4);
    }
    p.setBrush(QColor(0xFF, 0xFF, 0xFF, 0xC0));
    // Each cloud is two overlapping ellipses. The brush is partly clear, so the part they share
    // comes out whiter.
    for (int c = 0; c < 4; ++c) {
        const qreal x = 80 + c * 180, y = 50 + (c % 2) * 30;
        p.drawEllipse(QPointF(x, y), 40, 16);
        p.drawEllipse(QPointF(x + 30, y - 8), 30, 16);
    }
}

void skinTiles(QPainter& p, int w, int h) {
    p.fillRect(QRectF(0, 0, w, h), QColor(0x30, 0x30, 0x38));
    for (int y = 0; y < h; y += 32)
        for (int x = 0; x < w; x += 32) {
            // One of five tones, 0 to 4. A step right adds 2 and a step down adds 3 (modulo 5), so
            // tiles side by side or one above the other differ, while a diagonal step down and
            // right gives the same tone again. The brightest tone gives 0x80, 0x78, 0xB0, within a
            // colour's range.
            const int tone = ((x / 32) * 7 + (y / 32) * 3) % 5;
            p.fillRect(QRectF(x + 2, y + 2, 28, 28),
                       QColor(0x40 + tone * 0x10, 0x48 + tone * 0x0C, 0x60 + tone * 0x14));
        }
}

// Unlike draw, this does not fill the image first, so a skin's paint must cover every pixel, as
// the three here do with their first call. The size equals that of the "skin" picture. JPEG keeps
// no transparency, hence the format without alpha.
void drawSkin(const QString& folder, const QString& name,
              const std::function<void(QPainter&, int, int)>& paint) {
    QImage image(761, 409, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p, image.width(), image.height());
    p.end();
    if (!image.save(folder + "/" + name + ".jpg", "JPEG", 88))
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(name));
    else
        ++written;
}

} // namespace

int main(int argc, char** argv) {
    // Must exist before any text is drawn, since Qt's fonts depend on it. It also takes Qt's own
    // options, such as -platform offscreen for a machine without a display, out of argc and argv,
    // so the checks below count just the folders.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: artgen <output folder> [<skins folder>]\n");
        return 2;
    }
    outDir = QString::fromLocal8Bit(argv[1]);
    // Makes missing parent folders too and accepts a folder that is already there; QImage::save
    // would not create it.
    QDir().mkpath(outDir);

    draw("splash", 989, 630, splash);
    draw("titlebar", 597, 27, titleBar);
    draw("skin", 761, 409, skin);
    draw("wizard", 199, 328, wizard);
    // The skins go into a folder of their own, the second argument.
    if (argc > 2) {
        const QString skins = QString::fromLocal8Bit(argv[2]);
        QDir().mkpath(skins);
        drawSkin(skins, "dusk", skinDusk);
        drawSkin(skins, "meadow", skinMeadow);
        drawSkin(skins, "tiles", skinTiles);
    }
    // The bar is drawn over a piece of the title bar, so that the button blends in with it.
    draw("minimize", 23, 28, [](QPainter& p, int w, int h) {
        titleBar(p, w, h);
        p.fillRect(QRectF(5, h - 10, w - 10, 3), Qt::white);
    });
    draw("minimal", 23, 28, [](QPainter& p, int w, int h) {
        titleBar(p, w, h);
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4, 9, w - 9, 10));
        p.fillRect(QRectF(4, 9, w - 9, 3), Qt::white);
    });
    draw("close", 28, 20, [](QPainter& p, int w, int h) {
        bevel(p, w, h, QColor(0xC0, 0x30, 0x30));
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 5), QPointF(w - 9, h - 5));
        p.drawLine(QPointF(w - 9, 5), QPointF(9, h - 5));
    });
    // bevel sets no brush and a new painter has none, so the rectangle is an outline with the face
    // showing through.
    draw("restore", 19, 18, [](QPainter& p, int w, int h) {
        bevel(p, w, h, kSilver);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(QRectF(4, 4, w - 9, h - 9));
    });
    draw("home", 25, 18, [](QPainter& p, int w, int h) {
        bevel(p, w, h, kSilver);
        QPolygonF roof;
        roof << QPointF(w / 2.0, 2) << QPointF(4, 9) << QPointF(w - 4, 9);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xB0, 0x30, 0x20));
        p.drawPolygon(roof);
        // The wall and the door both end at h - 2, so the door stands on the ground line; the wall
        // starts at y 9, where the roof ends.
        p.fillRect(QRectF(7, 9, w - 14, h - 11), QColor(0xF0, 0xE0, 0xA0));
        p.fillRect(QRectF(w / 2.0 - 2, h - 7, 4, 5), QColor(0x60, 0x40, 0x20));
    });
    draw("switchup", 7, 10, [](QPainter& p, int w, int h) {
        p.fillRect(0, 0, w, h, kSilver);
        QPolygonF t;
        t << QPointF(w / 2.0, 1) << QPointF(0, h - 2) << QPointF(w, h - 2);
        p.setPen(Qt::NoPen);
        p.setBrush(kNavy);
        p.drawPolygon(t);
    });
    // The triangle of "switchup" upside down: y 1 becomes h - 1 and h - 2 becomes 2.
    draw("switchdown", 7, 10, [](QPainter& p, int w, int h) {
        p.fillRect(0, 0, w, h, kSilver);
        QPolygonF t;
        t << QPointF(w / 2.0, h - 1) << QPointF(0, 2) << QPointF(w, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(kNavy);
        p.drawPolygon(t);
    });
    draw("back", 33, 17, [](QPainter& p, int w, int h) {
        bevel(p, w, h, kSilver);
        arrow(p, QPointF(w - 6, h / 2.0), QPointF(7, h / 2.0), QColor(0x20, 0x70, 0x20), 2.5);
    });
    draw("trash", 28, 20, [](QPainter& p, int w, int h) {
        bevel(p, w, h, kSilver);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(0x90, 0x90, 0xA0));
        QPolygonF can;
        // The sides lean in by 1.5 towards the bottom, and the lid below is a pixel wider than the
        // can on each side.
        can << QPointF(9, 6) << QPointF(w - 9, 6) << QPointF(w - 10.5, h - 2) << QPointF(10.5, h - 2);
        p.drawPolygon(can);
        p.drawRect(QRectF(8, 4, w - 16, 2));
        // At a width of 28 this gives three ribs, at x 12, 14 and 16.
        for (int x = 12; x <= w - 12; x += 2) p.drawLine(QPointF(x, 8), QPointF(x, h - 4));
    });
    draw(
        "open", 33, 33,
        [](QPainter& p, int w, int h) {
            folderShape(p, QRectF(2, 6, w - 4, h - 10), kGold);
            arrow(p, QPointF(w / 2.0, h - 8), QPointF(w / 2.0, 12), kNavy, 2.5);
        },
        false);
    draw("addtool", 20, 13, [](QPainter& p, int w, int h) {
        bevel(p, w, h, kSilver);
        p.setPen(QPen(QColor(0x20, 0x80, 0x20), 2.5));
        p.drawLine(QPointF(w / 2.0, 2.5), QPointF(w / 2.0, h - 2.5));
        p.drawLine(QPointF(5, h / 2.0), QPointF(w - 5, h / 2.0));
    });
    draw(
        "addtooldrag", 32, 32,
        [](QPainter& p, int w, int h) {
            p.setPen(QPen(QColor(0x20, 0x80, 0x20), 5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(w / 2.0, 5), QPointF(w / 2.0, h - 5));
            p.drawLine(QPointF(5, h / 2.0), QPointF(w - 5, h / 2.0));
        },
        false);
    draw(
        "playcd", 17, 17, [](QPainter& p, int w, int h) { discShape(p, QRectF(1, 1, w - 2, h - 2)); }, false);
    draw(
        "cd", 17, 17, [](QPainter& p, int w, int h) { discShape(p, QRectF(1, 1, w - 2, h - 2)); }, false);
    draw(
        "playmusic", 17, 17,
        [](QPainter& p, int w, int h) { noteShape(p, QRectF(2, 1, w - 4, h - 2), kNavy); }, false);
    draw(
        "folder", 16, 16,
        [](QPainter& p, int w, int h) { folderShape(p, QRectF(1, 2, w - 2, h - 4), kGold); }, false);
    // The copy/move window's up button (a backslash and two dots) and hint button (a question
    // mark), each with its pressed look.
    for (const bool pressed : {false, true}) {
        draw(pressed ? "updirdown" : "updir", 29, 15, [pressed](QPainter& p, int w, int h) {
            bevel(p, w, h, pressed ? kSilver.darker(115) : kSilver);
            // The pressed picture has a darker face and its marks moved a pixel right and down, so
            // that the button seems to sink when the two are swapped.
            const qreal shift = pressed ? 1 : 0;
            p.setPen(QPen(QColor(0x10, 0x90, 0x10), 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(6 + shift, 3 + shift), QPointF(12 + shift, h - 4 + shift));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x10, 0x90, 0x10));
            p.drawEllipse(QPointF(17 + shift, h - 4.5 + shift), 1.6, 1.6);
            p.drawEllipse(QPointF(22 + shift, h - 4.5 + shift), 1.6, 1.6);
        });
        draw(pressed ? "hintdown" : "hint", 21, 15, [pressed](QPainter& p, int w, int h) {
            bevel(p, w, h, pressed ? kSilver.darker(115) : kSilver);
            QFont font("DejaVu Sans", 9, QFont::Bold);
            p.setFont(font);
            p.setPen(QColor(0xE0, 0xB0, 0x00));
            p.drawText(QRectF(pressed ? 1 : 0, pressed ? 1 : 0, w, h), Qt::AlignCenter, "?");
        });
    }
    draw(
        "copylist", 16, 16,
        [](QPainter& p, int w, int h) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(2.5, 1.5, w - 5, h - 3));
            p.setPen(QPen(kNavy, 1));
            // The half pixel puts a line one pixel wide exactly on one row; on whole numbers,
            // antialiasing would spread it over two. At a height of 16 the lines are at 4, 7 and
            // 10.
            for (int y = 4; y < h - 3; y += 3) p.drawLine(QPointF(4.5, y + 0.5), QPointF(w - 4.5, y + 0.5));
        },
        false);
    draw(
        "multipicture", 16, 16,
        [](QPainter& p, int w, int h) {
            // Counts down to draw the hindmost sheet first: i = 2 lies at (5.5, 1.5) and i = 0, in
            // front, at (1.5, 5.5). The green part grows by 30 per step back, up to 220.
            for (int i = 2; i >= 0; --i) {
                const QRectF r(1.5 + i * 2, 1.5 + (2 - i) * 2, w - 7, h - 7);
                p.setPen(QPen(Qt::black, 1));
                p.setBrush(QColor(0x60, 0xA0 + i * 30, 0xE0));
                p.drawRect(r);
            }
            p.setBrush(kGold);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(5, h - 9), 1.8, 1.8);
        },
        false);
    draw(
        "filter", 16, 16,
        [](QPainter& p, int w, int h) {
            QPolygonF funnel;
            // Goes clockwise from the top left. The right side of the spout ends 2 pixels lower
            // than the left, which gives it a slanted mouth.
            funnel << QPointF(1, 2) << QPointF(w - 1, 2) << QPointF(w / 2.0 + 1.5, h / 2.0)
                   << QPointF(w / 2.0 + 1.5, h - 1) << QPointF(w / 2.0 - 1.5, h - 3)
                   << QPointF(w / 2.0 - 1.5, h / 2.0);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(kSky);
            p.drawPolygon(funnel);
        },
        false);
    draw(
        "hyperlink", 32, 32,
        [](QPainter& p, int w, int h) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(5.5, 2.5, w - 11, h - 5));
            p.setPen(QPen(kNavy, 3));
            p.setBrush(Qt::NoBrush);
            // The two rings span x 9 to 18 and 14 to 23, and their overlap of 4 makes them look
            // linked.
            p.drawEllipse(QRectF(9, 12, 9, 7));
            p.drawEllipse(QRectF(14, 12, 9, 7));
            arrow(p, QPointF(10, h - 6), QPointF(w - 9, h - 6), QColor(0x20, 0x80, 0x20), 1.5);
        },
        false);

    // The pointer while a file of the list is dragged, and while it is over a drive it can go to.
    draw(
        "dragfile", 32, 32,
        [](QPainter& p, int w, int h) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(6.5, 2.5, w - 15, h - 9));
            p.setPen(QPen(kNavy, 1));
            for (int y = 7; y < h - 10; y += 3) p.drawLine(QPointF(9.5, y + 0.5), QPointF(w - 11.5, y + 0.5));
        },
        false);
    draw(
        "dropfile", 32, 32,
        [](QPainter& p, int w, int h) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::white);
            // The same page size as in "dragfile", but 4 pixels further left, to make room for the
            // plus sign centred on (24, 22).
            p.drawRect(QRectF(2.5, 2.5, w - 15, h - 9));
            p.setPen(QPen(QColor(0x20, 0x80, 0x20), 4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(w - 8, h - 16), QPointF(w - 8, h - 4));
            p.drawLine(QPointF(w - 14, h - 10), QPointF(w - 2, h - 10));
        },
        false);
    draw(
        "book", 32, 32,
        [](QPainter& p, int w, int h) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(0x80, 0x20, 0x20));
            p.drawRect(QRectF(5.5, 3.5, w - 11, h - 7));
            p.setBrush(Qt::white);
            // A white strip inside the cover's right edge stands for the pages.
            p.drawRect(QRectF(w - 9.5, 5.5, 3, h - 11));
            p.setPen(QPen(kGold, 2));
            p.drawLine(QPointF(10, 10), QPointF(w - 13, 10));
        },
        false);

    // Counts both kinds of picture, though the folder named is that of the PNG files: with every
    // save done it says 31, or 34 when a skins folder was given.
    std::printf("artgen: %d pictures written to %s\n", written, qPrintable(outDir));
    return 0;
}
