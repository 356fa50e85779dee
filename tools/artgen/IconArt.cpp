/*
 * Makes the program icon in two ways, both giving a square picture with transparency around the
 * card. Paint draws a miniature card with QPainter, placing its parts as fractions of the card so
 * that one drawing serves many sizes; at 16 pixels it hands over to the fixed pixel map in
 * Sixteen. FromCard draws nothing of its own but scales a finished picture and centres it.
 */
#include "tools/artgen/IconArt.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace artgen {

namespace {

// Both Sixteen and Paint blend between these two, which keeps the hand-set icon in step with the
// drawn ones.
const QColor kGroundLeft(206, 232, 224);
const QColor kGroundRight(248, 236, 210);

// At 16 pixels a drawn miniature blurs; this one is set pixel by pixel.
QImage Sixteen() {
    // Each letter selects a colour in the switch below, and a dot falls through to transparent.
    // Every string must keep its 16 characters, since the loop reads that many.
    static const char* const rows[16] = {
        "................", "................", ".BBBBBBBBBBBBBB.", "BgkkkkkkgggrrrgB",
        "BggggggggggggggB", "BgpppppgkkkkkkgB", "BgphhhpggggggggB", "BgphhhpgkkkkgggB",
        "BgpphppggggggggB", "BgpssspgkkkkkggB", "BgsssssgbbbbgggB", "BggggggggggggggB",
        ".BBBBBBBBBBBBBB.", "................", "................", "................",
    };
    QImage image(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Runs from 0 in the first column to 1 in the last. At x = 5 it is 1/3, so the
            // ground's red is 206 * 2/3 + 248 * 1/3 = 220.
            const double t = x / 15.0;
            QColor c;
            switch (rows[y][x]) {
            case 'B':
                c = QColor(84, 102, 110);
                break;
            case 'g':
                c = QColor::fromRgbF(kGroundLeft.redF() * (1 - t) + kGroundRight.redF() * t,
                                     kGroundLeft.greenF() * (1 - t) + kGroundRight.greenF() * t,
                                     kGroundLeft.blueF() * (1 - t) + kGroundRight.blueF() * t);
                break;
            case 'k':
                c = QColor(40, 52, 72);
                break;
            case 'r':
                c = QColor(150, 40, 36);
                break;
            case 'p':
                c = QColor(208, 212, 216);
                break;
            case 'h':
                c = QColor(70, 70, 74);
                break;
            case 's':
                c = QColor(96, 100, 108);
                break;
            case 'b':
                c = QColor(28, 42, 112);
                break;
            default:
                c = Qt::transparent;
                break;
            }
            image.setPixelColor(x, y, c);
        }
    }
    return image;
}

} // namespace

QImage IconArt::Paint(int size) {
    if (size == 16) {
        return Sixteen();
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, so it must be cleared before anything is painted
    // on it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const double s = size;
    const double w = s;
    // Whole-pixel height and top keep the border sharp: size 48 gives a height of 30 and a top of
    // 9. The half-pixel inset of the card then centres the one-pixel pen on a pixel row or column
    // instead of smearing it over two.
    const double h = std::round(s * 256.0 / 403.0);
    const double top = std::floor((s - h) / 2);
    const QRectF card(0.5, top + 0.5, w - 1, h - 1);
    // The lower limit takes over below 25 pixels, where 6 percent would fall under 1.5.
    const double radius = std::max(1.5, s * 0.06);

    QLinearGradient ground(card.topLeft(), card.bottomRight());
    ground.setColorAt(0, kGroundLeft);
    ground.setColorAt(1, kGroundRight);
    p.setPen(QPen(QColor(84, 102, 110), 1));
    p.setBrush(ground);
    p.drawRoundedRect(card, radius, radius);

    // Shapes snap to whole pixels so that the small sizes stay sharp.
    auto rel = [&](double fx, double fy, double fw, double fh) {
        const double left = std::round(card.left() + fx * card.width());
        const double topEdge = std::round(card.top() + fy * card.height());
        // Rounding can reach 0 for narrow parts, so each side is kept at one pixel or more. The
        // bars pass a height of 0 and set their own afterwards.
        return QRectF(left, topEdge, std::max(1.0, std::round(fw * card.width())),
                      std::max(1.0, std::round(fh * card.height())));
    };
    auto bar = [&](double fx, double fy, double fw, const QColor& colour) {
        // At size 48 the card is 29 high and a bar 2 thick; at 24 it is 14 high and a bar 1 thick.
        const double thickness = std::max(1.0, std::round(card.height() * 0.07));
        QRectF r = rel(fx, fy, fw, 0);
        r.setHeight(thickness);
        p.fillRect(r, colour);
    };

    // Heading and document number.
    const QColor ink(40, 52, 72);
    bar(0.06, 0.09, 0.46, ink);
    bar(0.74, 0.09, 0.20, QColor(150, 40, 36));

    // Portrait: a grey frame with a head and shoulders.
    const QRectF photo = rel(0.06, 0.26, 0.32, 0.66);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(208, 212, 216));
    p.drawRect(photo);
    p.setBrush(QColor(70, 70, 74));
    p.drawEllipse(QRectF(photo.left() + photo.width() * 0.26, photo.top() + photo.height() * 0.12,
                         photo.width() * 0.48, photo.height() * 0.5));
    QPainterPath shoulders;
    shoulders.moveTo(photo.left(), photo.bottom());
    // Both control points lie at 0.66 of the frame's height, but the curve rises only to 0.25 * 1
    // + 0.75 * 0.66 = 0.745 in the middle, leaving a gap below the head, which ends at 0.62.
    shoulders.cubicTo(photo.left() + photo.width() * 0.05, photo.top() + photo.height() * 0.66,
                      photo.right() - photo.width() * 0.05, photo.top() + photo.height() * 0.66,
                      photo.right(), photo.bottom());
    shoulders.closeSubpath();
    p.setBrush(QColor(96, 100, 108));
    p.drawPath(shoulders);

    // Data fields.
    bar(0.45, 0.32, 0.40, ink);
    bar(0.45, 0.48, 0.30, ink);
    bar(0.45, 0.64, 0.44, ink);
    // The rows are 0.16 of the card's height apart, about two pixels at size 24; this last one
    // appears only from 32 up.
    if (size >= 32) {
        bar(0.45, 0.80, 0.22, QColor(28, 42, 112));
    }
    return image;
}

QImage IconArt::FromCard(const QImage& front, int size) {
    const QImage scaled =
        front.scaledToWidth(size, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Centred vertically: a picture twice as wide as tall, scaled to 128, is 64 high and starts at
    // row 32.
    p.drawImage(0, (size - scaled.height()) / 2, scaled);
    return image;
}

} // namespace artgen
