#include "Portrait.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace artgen {

void Portrait::Paint(QPainter& painter, const QRectF& frame) {
    painter.save();
    painter.setClipRect(frame);
    const double w = frame.width();
    const double h = frame.height();
    auto at = [&](double fx, double fy) {
        return QPointF(frame.left() + fx * w, frame.top() + fy * h);
    };

    QLinearGradient backdrop(frame.topLeft(), frame.bottomLeft());
    backdrop.setColorAt(0, QColor(226, 230, 233));
    backdrop.setColorAt(1, QColor(196, 202, 208));
    painter.fillRect(frame, backdrop);
    painter.setPen(Qt::NoPen);

    // Hair falling to the shoulders, behind everything else.
    QPainterPath hair;
    hair.moveTo(at(0.50, 0.08));
    hair.cubicTo(at(0.80, 0.07), at(0.88, 0.30), at(0.84, 0.48));
    hair.cubicTo(at(0.82, 0.60), at(0.86, 0.66), at(0.80, 0.72));
    hair.lineTo(at(0.20, 0.72));
    hair.cubicTo(at(0.14, 0.66), at(0.18, 0.60), at(0.16, 0.48));
    hair.cubicTo(at(0.12, 0.30), at(0.20, 0.07), at(0.50, 0.08));
    QLinearGradient hairShade(at(0.2, 0), at(0.8, 0));
    hairShade.setColorAt(0, QColor(66, 63, 62));
    hairShade.setColorAt(0.5, QColor(88, 84, 82));
    hairShade.setColorAt(1, QColor(60, 58, 58));
    painter.setBrush(hairShade);
    painter.drawPath(hair);

    // Shoulders and a plain top with a round neckline.
    QPainterPath body;
    body.moveTo(at(0.00, 1.00));
    body.lineTo(at(0.00, 0.90));
    body.cubicTo(at(0.04, 0.80), at(0.18, 0.76), at(0.36, 0.73));
    body.lineTo(at(0.64, 0.73));
    body.cubicTo(at(0.82, 0.76), at(0.96, 0.80), at(1.00, 0.90));
    body.lineTo(at(1.00, 1.00));
    body.closeSubpath();
    QLinearGradient bodyShade(at(0, 0.72), at(0, 1.0));
    bodyShade.setColorAt(0, QColor(92, 96, 104));
    bodyShade.setColorAt(1, QColor(70, 74, 82));
    painter.setBrush(bodyShade);
    painter.drawPath(body);

    // Neck, with the shadow the chin casts on it.
    QPainterPath neck;
    neck.moveTo(at(0.40, 0.52));
    neck.lineTo(at(0.60, 0.52));
    neck.lineTo(at(0.61, 0.74));
    neck.cubicTo(at(0.56, 0.79), at(0.44, 0.79), at(0.39, 0.74));
    neck.closeSubpath();
    QLinearGradient neckShade(at(0, 0.55), at(0, 0.78));
    neckShade.setColorAt(0, QColor(112, 111, 111));
    neckShade.setColorAt(0.35, QColor(140, 139, 139));
    neckShade.setColorAt(1, QColor(146, 145, 145));
    painter.setBrush(neckShade);
    painter.drawPath(neck);

    // Face: an egg shape, lit from the upper left.
    QPainterPath face;
    face.moveTo(at(0.50, 0.15));
    face.cubicTo(at(0.69, 0.15), at(0.75, 0.30), at(0.73, 0.40));
    face.cubicTo(at(0.71, 0.52), at(0.62, 0.61), at(0.50, 0.62));
    face.cubicTo(at(0.38, 0.61), at(0.29, 0.52), at(0.27, 0.40));
    face.cubicTo(at(0.25, 0.30), at(0.31, 0.15), at(0.50, 0.15));
    QRadialGradient faceShade(at(0.44, 0.33), 0.36 * w);
    faceShade.setColorAt(0, QColor(170, 169, 168));
    faceShade.setColorAt(0.7, QColor(152, 151, 150));
    faceShade.setColorAt(1, QColor(132, 131, 131));
    painter.setBrush(faceShade);
    painter.drawPath(face);

    // A side-swept fringe over the forehead.
    QPainterPath fringe;
    fringe.moveTo(at(0.24, 0.40));
    fringe.cubicTo(at(0.22, 0.16), at(0.40, 0.09), at(0.56, 0.10));
    fringe.cubicTo(at(0.72, 0.11), at(0.80, 0.22), at(0.77, 0.40));
    fringe.cubicTo(at(0.74, 0.30), at(0.70, 0.24), at(0.62, 0.21));
    fringe.cubicTo(at(0.52, 0.25), at(0.40, 0.24), at(0.30, 0.30));
    fringe.cubicTo(at(0.27, 0.33), at(0.26, 0.37), at(0.24, 0.40));
    painter.setBrush(hairShade);
    painter.drawPath(fringe);

    painter.restore();
}

} // namespace artgen
