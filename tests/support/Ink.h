// What a widget has painted, read back from a grab: where ink of a kind lies
// and how many separate glyphs it forms. Places are in the widget's logical
// pixels at any device pixel ratio.
#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <functional>
#include <vector>

class QWidget;

namespace ink {

using Kind = std::function<bool(QColor)>;

// Within `tolerance` of the colour in each channel.
Kind Colour(QColor colour, int tolerance = 12);
// Darker than the grey level (0 black, 255 white).
Kind DarkerThan(int grey);

struct Shot {
    QImage image;
    qreal ratio = 1.0;
};

// Paints the widget with its children as the screen shows it.
Shot Grab(QWidget* widget);

// The bounds of the ink inside the area; empty when there is none.
QRectF Bounds(const Shot& shot, const QRectF& area, const Kind& kind);

// Columns of ink inside the area merged into runs: one run per glyph of a
// text whose glyphs do not touch. Each run is [left, right) in logical pixels.
std::vector<std::pair<qreal, qreal>> Runs(const Shot& shot, const QRectF& area, const Kind& kind);

} // namespace ink
