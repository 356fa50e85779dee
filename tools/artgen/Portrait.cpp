/*
 * Paints a grey portrait in layers from back to front: backdrop, hair, body, neck, face and
 * fringe. Each layer hides unfinished edges of earlier ones, so the order of the drawing steps
 * matters. All points are fractions of the frame, so the figure scales with it and stretches if
 * its proportions change. The painter's state is saved first and restored last, which keeps the
 * clip, pen and brush from reaching the caller.
 */
#include "tools/artgen/Portrait.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace artgen {

void Portrait::Paint(QPainter& painter, const QRectF& frame) {
    painter.save();
    // This replaces any clip the caller had set, until the restore at the end brings it back.
    painter.setClipRect(frame);
    const double w = frame.width();
    const double h = frame.height();
    // For a frame at (10, 20) that is 100 wide and 120 high, at(0.5, 0.25) is (60, 50).
    auto at = [&](double fx, double fy) {
        return QPointF(frame.left() + fx * w, frame.top() + fy * h);
    };

    QLinearGradient backdrop(frame.topLeft(), frame.bottomLeft());
    backdrop.setColorAt(0, QColor(226, 230, 233));
    backdrop.setColorAt(1, QColor(196, 202, 208));
    painter.fillRect(frame, backdrop);
    painter.setPen(Qt::NoPen);

    // Hair falling to the shoulders, behind everything else; its ends curl
    // in towards the neck.
    QPainterPath hair;
    hair.moveTo(at(0.50, 0.08));
    hair.cubicTo(at(0.80, 0.07), at(0.88, 0.30), at(0.84, 0.48));
    hair.cubicTo(at(0.82, 0.60), at(0.87, 0.67), at(0.80, 0.72));
    hair.cubicTo(at(0.72, 0.75), at(0.64, 0.70), at(0.60, 0.62));
    // This straight edge lies mostly behind the neck, which is painted later.
    hair.lineTo(at(0.40, 0.62));
    // From here the outline mirrors the right side, x becoming 1 - x, so a change to one half
    // needs the same in the other.
    hair.cubicTo(at(0.36, 0.70), at(0.28, 0.75), at(0.20, 0.72));
    hair.cubicTo(at(0.13, 0.67), at(0.18, 0.60), at(0.16, 0.48));
    hair.cubicTo(at(0.12, 0.30), at(0.20, 0.07), at(0.50, 0.08));
    QLinearGradient hairShade(at(0.15, 0.1), at(0.85, 0.7));
    hairShade.setColorAt(0, QColor(92, 88, 86));
    hairShade.setColorAt(1, QColor(56, 54, 54));
    painter.setBrush(hairShade);
    painter.drawPath(hair);

    // Shoulders and a plain top with a round neckline.
    QPainterPath body;
    body.moveTo(at(0.00, 1.00));
    body.lineTo(at(0.00, 0.91));
    body.cubicTo(at(0.04, 0.81), at(0.18, 0.77), at(0.37, 0.74));
    body.cubicTo(at(0.44, 0.79), at(0.56, 0.79), at(0.63, 0.74));
    body.cubicTo(at(0.82, 0.77), at(0.96, 0.81), at(1.00, 0.91));
    body.lineTo(at(1.00, 1.00));
    body.closeSubpath();
    // Only the heights matter here: a linear gradient does not vary across its own direction.
    QLinearGradient bodyShade(at(0, 0.72), at(0, 1.0));
    bodyShade.setColorAt(0, QColor(96, 100, 108));
    bodyShade.setColorAt(1, QColor(72, 76, 84));
    painter.setBrush(bodyShade);
    painter.drawPath(body);

    // Neck, with the shadow the chin casts on it.
    QPainterPath neck;
    neck.moveTo(at(0.42, 0.55));
    neck.lineTo(at(0.58, 0.55));
    neck.cubicTo(at(0.58, 0.66), at(0.60, 0.72), at(0.63, 0.745));
    // This edge dips to 0.775 in the middle, close to the neckline's 0.7775, so the two curves
    // have to be changed together.
    neck.cubicTo(at(0.56, 0.785), at(0.44, 0.785), at(0.37, 0.745));
    neck.cubicTo(at(0.40, 0.72), at(0.42, 0.66), at(0.42, 0.55));
    QLinearGradient neckShade(at(0, 0.56), at(0, 0.70));
    neckShade.setColorAt(0, QColor(112, 111, 111));
    neckShade.setColorAt(1, QColor(146, 145, 145));
    painter.setBrush(neckShade);
    painter.drawPath(neck);

    // Face: an oval narrowing to the chin, lit from the upper left.
    QPainterPath face;
    face.moveTo(at(0.50, 0.15));
    face.cubicTo(at(0.68, 0.15), at(0.74, 0.29), at(0.72, 0.40));
    face.cubicTo(at(0.70, 0.51), at(0.61, 0.60), at(0.50, 0.61));
    face.cubicTo(at(0.39, 0.60), at(0.30, 0.51), at(0.28, 0.40));
    face.cubicTo(at(0.26, 0.29), at(0.32, 0.15), at(0.50, 0.15));
    // The radius is taken from the width alone, so the light stays round in a tall frame. Beyond
    // it the darker end colour continues.
    QRadialGradient faceShade(at(0.44, 0.33), 0.34 * w);
    faceShade.setColorAt(0, QColor(172, 171, 170));
    faceShade.setColorAt(1, QColor(140, 139, 139));
    painter.setBrush(faceShade);
    painter.drawPath(face);

    // A side-swept fringe over the forehead.
    QPainterPath fringe;
    fringe.moveTo(at(0.25, 0.42));
    fringe.cubicTo(at(0.21, 0.17), at(0.40, 0.09), at(0.55, 0.10));
    fringe.cubicTo(at(0.72, 0.11), at(0.80, 0.24), at(0.75, 0.42));
    fringe.cubicTo(at(0.73, 0.32), at(0.69, 0.25), at(0.60, 0.22));
    fringe.cubicTo(at(0.50, 0.27), at(0.38, 0.25), at(0.30, 0.31));
    fringe.cubicTo(at(0.27, 0.34), at(0.26, 0.38), at(0.25, 0.42));
    // The same gradient as the hair, in the same coordinates, so the shading runs on from one to
    // the other.
    painter.setBrush(hairShade);
    painter.drawPath(fringe);

    painter.restore();
}

} // namespace artgen
