/*
 * Draws the shared elements of a card side through one QPainter that stays open on the caller's
 * image. The constructor sets the scale once, and from then on backgrounds, rosettes and lettering
 * are all placed in unscaled card pixels. Calls paint over one another in the order made, so the
 * background has to come first. The pattern and overprint methods wrap their pen, brush and
 * transform changes in save and restore, whereas Text leaves its font and pen set on the painter.
 */
#include "tools/artgen/CardPainter.h"

#include "tools/artgen/CardOutline.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <cmath>

using namespace Qt::StringLiterals;

namespace artgen {

CardPainter::CardPainter(QImage& image) : painter_(&image) {
    painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Everything is placed in card pixels; a larger image gets the same
    // drawing at its size, so no coordinate below depends on the scale.
    const double scale = double(image.width()) / CardOutline::kWidth;
    // The factor comes from the width alone and is applied to both axes: an image 806 wide gives
    // 806 / 403 = 2, so its height has to be 512 for the drawing to fill it.
    painter_.scale(scale, scale);
}

// A request for 6.5 px becomes 4.875 pt, which QFont accepts where setPixelSize takes whole
// numbers only.
QFont CardPainter::SansFont(double pixelSize, bool bold, int stretch) {
    QFont font(u"DejaVu Sans"_s);
    // Point sizes at 96 dpi, so that half pixel sizes are possible.
    font.setPointSizeF(pixelSize * 72.0 / 96.0);
    font.setBold(bold);
    font.setStretch(stretch);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void CardPainter::SecurityBackground(const QColor& left, const QColor& right, const QColor& lineA,
                                     const QColor& lineB, int seed) {
    const double w = CardOutline::kWidth;
    const double h = CardOutline::kHeight;
    QLinearGradient gradient(0, 0, w, h * 0.6);
    gradient.setColorAt(0, left);
    gradient.setColorAt(1, right);
    painter_.fillRect(QRect(0, 0, int(w), int(h)), gradient);

    // Two families of fine waves whose crossings make the moiré mesh of
    // security print; they stay faint so the printed data keeps its contrast.
    painter_.save();
    for (int family = 0; family < 2; ++family) {
        QPen pen(family == 0 ? lineA : lineB, 0.55);
        painter_.setPen(pen);
        painter_.setBrush(Qt::NoBrush);
        const double spacing = 5.0;
        const double amplitude = family == 0 ? 3.2 : 2.6;
        const double wavelength = family == 0 ? 61.0 + seed : 47.0 + seed;
        // The base lines start and end 20 outside the card. A wave strays at most 3.2 + 1.4 = 4.6
        // from its base line, so the mesh reaches the top and bottom edges without gaps.
        for (double base = -20; base < h + 20; base += spacing) {
            QPainterPath path;
            for (double x = -2; x <= w + 2; x += 1.0) {
                // The phase shifts from one line to the next, by 1.05 radians in the first family
                // and -0.85 in the second. The opposite signs make the two families lean opposite
                // ways, which is what makes them cross.
                const double phase = base * (family == 0 ? 0.21 : -0.17) + seed;
                const double y = base + amplitude * std::sin(2 * M_PI * x / wavelength + phase) +
                                 1.4 * std::sin(2 * M_PI * x / 173.0 + base * 0.05);
                // True for the first point only, since x starts at exactly -2; without the moveTo
                // the path would begin with a line from the origin.
                if (x <= -2) {
                    path.moveTo(x, y);
                } else {
                    path.lineTo(x, y);
                }
            }
            painter_.drawPath(path);
        }
    }
    painter_.restore();
}

void CardPainter::Rosette(const QPointF& centre, double radius, const QColor& colour, int petals) {
    painter_.save();
    painter_.setPen(QPen(colour, 0.5));
    painter_.setBrush(Qt::NoBrush);
    // Nested epitrochoids: each ring a closed curve of `petals` loops.
    for (int ring = 0; ring < 7; ++ring) {
        // Ring radii run from 0.42 to 0.96 of `radius`, but the loops add up to 1.5 * 0.16 of the
        // ring's own radius. For radius 100 the outer ring is 96 and its lines stay within about
        // 119, so leave room beyond `radius`.
        const double r = radius * (0.42 + 0.09 * ring);
        const double loop = r * 0.16;
        QPainterPath path;
        // The end point is included: at i = 1440 the angle is a full turn and the curve meets its
        // start, which holds because `petals` is a whole number.
        for (int i = 0; i <= 1440; ++i) {
            const double t = 2 * M_PI * i / 1440.0;
            const double rr = r + loop * std::cos(petals * t + ring * 0.6);
            const double x =
                centre.x() + rr * std::cos(t) + 0.5 * loop * std::cos((petals + 1) * t);
            const double y =
                centre.y() + rr * std::sin(t) + 0.5 * loop * std::sin((petals + 1) * t);
            if (i == 0) {
                path.moveTo(x, y);
            } else {
                path.lineTo(x, y);
            }
        }
        painter_.drawPath(path);
    }
    painter_.restore();
}

void CardPainter::Text(double x, double baseline, const QString& text, const QFont& font,
                       QRgb ink) {
    painter_.setFont(font);
    painter_.setPen(QColor::fromRgba(ink));
    painter_.drawText(QPointF(x, baseline), text);
}

void CardPainter::Caption(double x, double baseline, const QString& text, double pixelSize) {
    Text(x, baseline, text, SansFont(pixelSize, false, 87), kCaptionInk);
}

void CardPainter::Value(double x, double baseline, const QString& text, double pixelSize) {
    Text(x, baseline, text, SansFont(pixelSize, true, 100), kValueInk);
}

void CardPainter::Overprint(const QPointF& centre, double angle, double pixelSize) {
    QFont font = SansFont(pixelSize, true, 100);
    font.setLetterSpacing(QFont::PercentageSpacing, 108);
    QPainterPath path;
    // The word is taken as an outline rather than drawn as text, so edge and filling can have
    // different translucent colours.
    path.addText(0, 0, font, u"MUSTER"_s);
    const QRectF box = path.boundingRect();
    painter_.save();
    painter_.translate(centre);
    painter_.rotate(angle);
    // The transform set last acts first on the path: the word is centred on the origin, then
    // rotated about its own middle, then moved to `centre`. Another order would swing it away from
    // `centre`.
    painter_.translate(-box.center());
    painter_.setPen(QPen(QColor(118, 60, 58, 130), 1.0));
    painter_.setBrush(QColor(150, 70, 60, 40));
    painter_.drawPath(path);
    painter_.restore();
}

} // namespace artgen
