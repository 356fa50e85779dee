#pragma once

class QPainter;
class QRectF;

namespace artgen {

// The specimen holder's handwritten signature, built from simple cursive
// letter strokes joined by a smooth curve.
class Signature {
public:
    // Fits "Erika Mustermann" into `box` and strokes it in ink.
    static void Paint(QPainter& painter, const QRectF& box);
};

} // namespace artgen
