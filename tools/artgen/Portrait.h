#pragma once

class QPainter;
class QRectF;

namespace artgen {

// The specimen holder's portrait: a drawn head-and-shoulders silhouette in
// the greys of a printed photo, not a likeness of anybody.
class Portrait {
public:
    static void Paint(QPainter& painter, const QRectF& frame);
};

} // namespace artgen
