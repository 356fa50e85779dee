#include "shell/mOnTop.h"

#include <QRect>
#include <QRectF>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace shell {

namespace {

int Nearest(double value) {
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

QRect PixelRect(const QRectF& twips, double tx, double ty) {
    return QRect(Nearest(twips.left() / tx), Nearest(twips.top() / ty), Nearest(twips.width() / tx),
                 Nearest(twips.height() / ty));
}

void SetOnTop(QWidget& window, bool onTop) {
    // The window keeps its place in whole pixels already; the conversion
    // through twips matters only at a scale that does not divide 1440.
    double tx = 15;
    double ty = 15;
    if (const QScreen* screen = window.screen()) {
        tx = 1440.0 / screen->logicalDotsPerInchX();
        ty = 1440.0 / screen->logicalDotsPerInchY();
    }
    const QRect place = PixelRect(
        QRectF(window.x() * tx, window.y() * ty, window.width() * tx, window.height() * ty), tx,
        ty);

    // Changing the flags of a shown window hides it, so change them only
    // when they differ.
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
        window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window.setGeometry(place);
    window.show();
    if (onTop)
        window.raise();
}

} // namespace shell
