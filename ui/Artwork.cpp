#include "Artwork.h"

#include <QBitmap>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPoint>
#include <QString>

namespace artwork {
namespace {

// A cursor picture holds four kinds of pixel: transparent, opaque black,
// opaque white, and partly transparent ones that mark "invert the screen".
// Its hot spot is the picture's text "HotSpot", "x,y".
QCursor LoadCursor(const QString& path) {
    const QImage picture = QImage(path).convertToFormat(QImage::Format_ARGB32);
    // X11 convention of QCursor(bitmap, mask): black 1/1, white 0/1,
    // transparent 0/0, inverted 1/0.
    QImage bitmap(picture.size(), QImage::Format_RGB32);
    QImage mask(picture.size(), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    mask.fill(Qt::white);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            const int alpha = qAlpha(c);
            if (alpha == 0) {
                continue;
            }
            const bool opaque = alpha == 255;
            const bool black = opaque && qGray(c) < 128;
            if (black || !opaque) {
                bitmap.setPixel(x, y, qRgb(0, 0, 0));
            }
            if (opaque) {
                mask.setPixel(x, y, qRgb(0, 0, 0));
            }
        }
    }
    const QStringList hot = picture.text("HotSpot").split(',');
    const QPoint hotSpot = hot.size() == 2 ? QPoint(hot[0].toInt(), hot[1].toInt()) : QPoint();
    return QCursor(QBitmap::fromImage(bitmap), QBitmap::fromImage(mask), hotSpot.x(), hotSpot.y());
}

} // namespace

QImage CardFront() {
    return QImage(":/assets/card-front.gif");
}

QImage CardBack() {
    return QImage(":/assets/card-back.gif");
}

QIcon AppIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QString(":/assets/morvik-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

QCursor InvertingArrowCursor() {
    return LoadCursor(":/assets/cursor-arrow-invert.png");
}

QCursor WhiteArrowCursor() {
    return LoadCursor(":/assets/cursor-arrow-white.png");
}

QCursor HandCursor() {
    return LoadCursor(":/assets/cursor-hand.png");
}

} // namespace artwork
