/*
 * Draws a signature by joining letter skeletons into one long stroke per word. Paint first lays
 * everything out in x-height units, with i-dots, t-bars and the closing flourish kept apart from
 * the word strokes. Only then is the total width known, from which the scale to the box follows.
 * Each stroke is mapped to the box and drawn as a curve through Smooth, between saving and
 * restoring the painter's state.
 */
#include "tools/artgen/Signature.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <map>
#include <vector>

namespace artgen {
namespace {

// Letter skeletons in x-height units: x to the right, y upwards from the
// baseline; each starts where the previous letter left the pen.
const std::map<char, std::vector<QPointF>>& Letters() {
    // The last point of each letter sets where the next one begins, so moving it shifts the rest
    // of the word. A letter used in Paint but not listed here makes at() throw std::out_of_range.
    static const std::map<char, std::vector<QPointF>> letters = {
        {'E',
         {{1.05, 2.0},
          {0.7, 2.3},
          {0.25, 2.1},
          {0.35, 1.5},
          {0.8, 1.3},
          {0.3, 1.2},
          {0.0, 0.6},
          {0.3, 0.02},
          {0.95, 0.1},
          {1.3, 0.5}}},
        {'r', {{0.3, 1.0}, {0.45, 0.82}, {0.72, 1.0}, {0.62, 0.3}, {0.78, 0.0}, {1.0, 0.2}}},
        {'i', {{0.3, 1.0}, {0.28, 0.2}, {0.45, 0.0}, {0.72, 0.25}}},
        {'k',
         {{0.4, 1.7},
          {0.55, 2.3},
          {0.38, 2.4},
          {0.22, 1.8},
          {0.15, 0.0},
          {0.3, 0.6},
          {0.65, 0.95},
          {0.72, 0.72},
          {0.35, 0.5},
          {0.6, 0.1},
          {0.85, 0.0},
          {1.0, 0.2}}},
        {'a',
         {{0.55, 0.8},
          {0.72, 0.97},
          {0.4, 1.0},
          {0.05, 0.55},
          {0.2, 0.05},
          {0.55, 0.4},
          {0.75, 0.97},
          {0.66, 0.3},
          {0.8, 0.0},
          {1.05, 0.25}}},
        {'M',
         {{0.25, 1.3},
          {0.35, 2.2},
          {0.5, 1.9},
          {0.62, 0.2},
          {0.85, 1.6},
          {1.05, 2.25},
          {1.17, 1.3},
          {1.27, 0.05},
          {1.5, 0.25}}},
        {'u',
         {{0.15, 0.95},
          {0.13, 0.2},
          {0.35, 0.0},
          {0.62, 0.4},
          {0.76, 1.0},
          {0.7, 0.2},
          {0.85, 0.0},
          {1.05, 0.25}}},
        {'s',
         {{0.45, 1.0},
          {0.62, 0.55},
          {0.6, 0.15},
          {0.3, 0.02},
          {0.22, 0.18},
          {0.55, 0.06},
          {0.85, 0.2}}},
        {'t', {{0.35, 1.0}, {0.55, 2.0}, {0.42, 0.3}, {0.58, 0.0}, {0.9, 0.25}}},
        {'e',
         {{0.45, 0.45},
          {0.7, 0.8},
          {0.45, 1.0},
          {0.15, 0.55},
          {0.3, 0.05},
          {0.65, 0.0},
          {0.9, 0.25}}},
        {'m',
         {{0.12, 0.7},
          {0.25, 1.0},
          {0.33, 0.0},
          {0.45, 0.85},
          {0.6, 1.0},
          {0.68, 0.0},
          {0.8, 0.85},
          {0.95, 1.0},
          {1.05, 0.3},
          {1.15, 0.0},
          {1.38, 0.25}}},
        {'n',
         {{0.12, 0.7},
          {0.25, 1.0},
          {0.33, 0.0},
          {0.45, 0.85},
          {0.6, 1.0},
          {0.7, 0.3},
          {0.82, 0.0},
          {1.02, 0.25}}},
    };
    return letters;
}

// A smooth curve through all points (Catmull-Rom turned into cubic Béziers).
QPainterPath Smooth(const std::vector<QPointF>& p) {
    // Needs at least one point; the strokes in Paint have more.
    QPainterPath path(p.front());
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        // At either end of the line a neighbour is missing, and the end point itself stands in for
        // it.
        const QPointF p0 = p[i == 0 ? 0 : i - 1];
        const QPointF p1 = p[i];
        const QPointF p2 = p[i + 1];
        const QPointF p3 = p[i + 2 < p.size() ? i + 2 : i + 1];
        // The direction at each point is that from its previous to its next neighbour, so
        // adjoining pieces meet without a corner. For (0,0), (6,0) and (12,6) the first piece gets
        // the control points (1,0) and (4,-1).
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    return path;
}

} // namespace

void Signature::Paint(QPainter& painter, const QRectF& box) {
    struct Stroke {
        std::vector<QPointF> points;
    };
    std::vector<Stroke> strokes;
    std::vector<QPointF> dots;
    std::vector<std::pair<QPointF, QPointF>> bars;

    double x = 0;
    for (const char* word : {"Erika", "Mustermann"}) {
        Stroke stroke;
        // A lead-in from the baseline; later letters start from the end of the one before.
        stroke.points.push_back({x, 0.0});
        for (const char* c = word; *c != '\0'; ++c) {
            const std::vector<QPointF>& letter = Letters().at(*c);
            for (const QPointF& q : letter) {
                stroke.points.push_back({x + q.x(), q.y()});
            }
            if (*c == 'i') {
                // Dots and bars are made with the pen lifted, so they must not become points of
                // the word's stroke.
                dots.push_back({x + 0.42, 1.55});
            }
            if (*c == 't') {
                bars.push_back({{x + 0.1, 1.3}, {x + 0.95, 1.42}});
            }
            // Letters overlap by 0.05: E ends at 1.3, and r is laid out from 1.25.
            x += letter.back().x() - 0.05;
        }
        strokes.push_back(stroke);
        x += 0.7;
    }
    // The closing flourish: back under the surname, rising at its end.
    Stroke flourish;
    // The first three points follow the end of the text, while the last two are fixed near the
    // start of the surname, at about 5.5. They fit this name only and need changing with the words
    // or letter widths.
    flourish.points = {
        {x - 0.6, 0.25}, {x - 0.2, -0.3}, {x - 3.0, -0.75}, {6.5, -0.55}, {5.4, -0.2}};
    strokes.push_back(flourish);

    // Map units to pixels: slanted writing that fills the box.
    const double width = x;
    // The tighter side decides. The 0.8 leaves room for the slant, and 3.6 covers letters up to
    // 2.4 above the baseline and the flourish down to 0.75 below it. A box 240 wide and 36 high
    // gives a unit of 10 and a baseline 25.5 below its top.
    const double unit = std::min(box.width() / (width + 0.8), box.height() / 3.6);
    const double baseline = box.top() + 2.55 * unit;
    auto map = [&](const QPointF& q) {
        // The height is subtracted because Qt's y axis points down. The slant moves a point 2
        // units up by 0.5 to the right.
        return QPointF(box.left() + (q.x() + 0.25 * q.y()) * unit, baseline - q.y() * unit);
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The width is not multiplied by the unit, so the line is equally thick in a small and a large
    // box.
    QPen pen(QColor(28, 42, 112), 1.25, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    // With a brush set, drawPath would fill the area enclosed by each open stroke.
    painter.setBrush(Qt::NoBrush);
    for (const Stroke& s : strokes) {
        std::vector<QPointF> mapped;
        for (const QPointF& q : s.points) {
            mapped.push_back(map(q));
        }
        painter.drawPath(Smooth(mapped));
    }
    for (const auto& [from, to] : bars) {
        painter.drawLine(map(from), map(to));
    }
    painter.setBrush(pen.color());
    for (const QPointF& d : dots) {
        // The pen adds half its width around the radius, making a dot about 2.45 across.
        painter.drawEllipse(map(d), 0.6, 0.6);
    }
    painter.restore();
}

} // namespace artgen
