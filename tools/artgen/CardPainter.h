#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QString>

class QImage;
class QRectF;

namespace artgen {

// Paints on one card side: the security-print background and the typography
// shared by both sides (trilingual captions, field values, the overprint).
class CardPainter {
public:
    static constexpr QRgb kCaptionInk = 0xff34506e;
    static constexpr QRgb kValueInk = 0xff15171f;

    // `image` is the card at its size: 403 x 256 or a whole multiple of it.
    explicit CardPainter(QImage& image);

    QPainter& painter() { return painter_; }

    // A soft diagonal gradient from `left` to `right` with fine guilloche
    // lines over it; `seed` varies the line pattern between the sides.
    void SecurityBackground(const QColor& left, const QColor& right, const QColor& lineA,
                            const QColor& lineB, int seed);
    // A rosette of looping lines around `centre`, as on banknotes.
    void Rosette(const QPointF& centre, double radius, const QColor& colour, int petals);

    void Caption(double x, double baseline, const QString& text, double pixelSize = 6.5);
    void Value(double x, double baseline, const QString& text, double pixelSize = 10.5);
    // Text in the given font family, left aligned at x.
    void Text(double x, double baseline, const QString& text, const QFont& font, QRgb ink);

    // The large diagonal "MUSTER" across the card.
    void Overprint(const QPointF& centre, double angle, double pixelSize);

    static QFont SansFont(double pixelSize, bool bold, int stretch = 100);

private:
    QPainter painter_;
};

} // namespace artgen
