/*
 * Finds painted marks in a picture of a widget. Grab takes the picture with its pixel ratio, a
 * Kind decides which colours count as ink, and Bounds and Runs scan an area for them. Callers give
 * and get logical pixels; the scan itself works in device pixels.
 */
#include "tests/support/Ink.h"

#include <QPixmap>
#include <QWidget>
#include <cstdlib>

namespace ink {

Kind Colour(QColor colour, int tolerance) {
    return [colour, tolerance](QColor c) {
        return std::abs(c.red() - colour.red()) <= tolerance &&
               std::abs(c.green() - colour.green()) <= tolerance &&
               std::abs(c.blue() - colour.blue()) <= tolerance;
    };
}

Kind DarkerThan(int grey) {
    return [grey](QColor c) {
        // qGray weighs green most and blue least, so a pure blue counts as darker than an equally
        // strong green.
        return qGray(c.rgb()) < grey;
    };
}

Shot Grab(QWidget* widget) {
    const QPixmap pixmap = widget->grab();
    return {pixmap.toImage().convertToFormat(QImage::Format_RGB32), pixmap.devicePixelRatio()};
}

namespace {

// The area in device pixels, clipped to the image.
QRect DeviceArea(const Shot& shot, const QRectF& area) {
    const QRectF device(area.topLeft() * shot.ratio, area.size() * shot.ratio);
    // Rounds outwards, so partly covered pixels are scanned too: at ratio 1.5, 1 to 4 across
    // becomes 1.5 to 6, that is pixels 1 to 5.
    return device.toAlignedRect() & shot.image.rect();
}

std::vector<bool> InkedColumns(const Shot& shot, const QRect& device, const Kind& kind) {
    std::vector<bool> inked(static_cast<std::size_t>(device.width()), false);
    for (int x = device.left(); x <= device.right(); ++x)
        for (int y = device.top(); y <= device.bottom(); ++y)
            if (kind(QColor(shot.image.pixel(x, y)))) {
                // One inked pixel settles the column.
                inked[static_cast<std::size_t>(x - device.left())] = true;
                break;
            }
    return inked;
}

} // namespace

QRectF Bounds(const Shot& shot, const QRectF& area, const Kind& kind) {
    const QRect device = DeviceArea(shot, area);
    // Starts as a null rectangle, which adds nothing to a union, so the first hit sets the bounds
    // alone.
    QRect found;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            if (kind(QColor(shot.image.pixel(x, y))))
                found |= QRect(x, y, 1, 1);
    return QRectF(QPointF(found.topLeft()) / shot.ratio, QSizeF(found.size()) / shot.ratio);
}

std::vector<std::pair<qreal, qreal>> Runs(const Shot& shot, const QRectF& area, const Kind& kind) {
    const QRect device = DeviceArea(shot, area);
    const std::vector<bool> inked = InkedColumns(shot, device, kind);
    std::vector<std::pair<qreal, qreal>> runs;
    for (std::size_t i = 0; i < inked.size();) {
        if (!inked[i]) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < inked.size() && inked[i])
            ++i;
        // i is one past the last inked column. At ratio 2 with the area starting at device column
        // 10, inked columns 3 to 5 give 6.5 to 8.
        runs.emplace_back((device.left() + static_cast<qreal>(start)) / shot.ratio,
                          (device.left() + static_cast<qreal>(i)) / shot.ratio);
    }
    return runs;
}

} // namespace ink
