#include "shell/mOnTop.h"

#include "shell/Twips.h"

#include <QRect>
#include <QRectF>
#include <QScreen>
#include <QWidget>
#include <QWindow>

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
    const TwipsPerPixel twips = TwipsPerPixelOf(window.screen());
    const double tx = twips.x;
    const double ty = twips.y;
    const QRect place = PixelRect(
        QRectF(window.x() * tx, window.y() * ty, window.width() * tx, window.height() * ty), tx,
        ty);

    // A window that exists already takes the hint in place: going through
    // QWidget::setWindowFlags would hide it and give it a new native window.
    const Qt::WindowFlags flags = window.windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (flags != window.windowFlags()) {
        if (QWindow* handle = window.windowHandle()) {
            window.overrideWindowFlags(flags);
            handle->setFlags(flags);
        } else {
            window.setWindowFlags(flags);
        }
    }
    window.setGeometry(place);
    window.show();
    if (onTop)
        window.raise();
}

} // namespace shell
