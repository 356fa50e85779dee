#include "ui/Artwork.h"

#include <QBitmap>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QPoint>
#include <QResource>
#include <QString>

#include <gif_lib.h>

#include "ui/CursorArt.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace ui {

using namespace Qt::StringLiterals;

namespace artwork {
namespace {

// The window icon is an uncompressed BMP, read by Qt's built-in reader: a
// PNG would page in the PNG decoder and zlib for four small pictures.
// Naming the format and forbidding a guess keeps the image plug-ins (and the
// libraries behind them) out of the process: a reader left to guess loads
// every plug-in to ask it about the file.
QImage ReadBmp(const QString& path) {
    QImageReader reader(path, "bmp");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// A cursor picture holds four kinds of pixel: transparent, opaque black,
// opaque white, and partly transparent ones that mark "invert the screen".
// Its hot spot is the picture's text "HotSpot", "x,y".
QCursor MakeCursor(const QImage& art) {
    const QImage picture = art.convertToFormat(QImage::Format_ARGB32);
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
    const QStringList hot = picture.text(u"HotSpot"_s).split(u',');
    const QPoint hotSpot = hot.size() == 2 ? QPoint(hot[0].toInt(), hot[1].toInt()) : QPoint();
    return QCursor(QBitmap::fromImage(bitmap), QBitmap::fromImage(mask), hotSpot.x(), hotSpot.y());
}

struct GifSource {
    const char* data;
    qsizetype left;
};

int ReadGif(GifFileType* gif, GifByteType* out, int length) {
    auto* source = static_cast<GifSource*>(gif->UserData);
    const auto n = static_cast<int>(std::min<qsizetype>(length, source->left));
    std::memcpy(out, source->data, static_cast<size_t>(n));
    source->data += n;
    source->left -= n;
    return n;
}

// A card side is one full-size frame with one palette and a see-through
// index. It is decoded straight into an indexed picture: a quarter of the
// memory of a 32-bit one, and no image-format plug-in to find and load.
// Any other GIF goes to the plug-in.
QImage LoadCardPicture(const QString& path) {
    const QByteArray bytes = QResource(path).uncompressedData();
    GifSource source{bytes.constData(), bytes.size()};
    int error = 0;
    // Closed on every way out, whatever the decoding came to.
    const auto close = [](GifFileType* g) {
        int ignored = 0;
        DGifCloseFile(g, &ignored);
    };
    const std::unique_ptr<GifFileType, decltype(close)> gif(DGifOpen(&source, ReadGif, &error),
                                                            close);
    if (!gif)
        return QImage(path);
    QImage picture;
    if (DGifSlurp(gif.get()) == GIF_OK && gif->ImageCount >= 1) {
        const SavedImage& frame = gif->SavedImages[0];
        const GifImageDesc& desc = frame.ImageDesc;
        const ColorMapObject* palette = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
        const bool whole = gif->ImageCount == 1 && desc.Left == 0 && desc.Top == 0 &&
                           desc.Width == gif->SWidth && desc.Height == gif->SHeight;
        if (whole && palette != nullptr && palette->ColorCount == 256) {
            GraphicsControlBlock control{};
            control.TransparentColor = NO_TRANSPARENT_COLOR;
            DGifSavedExtensionToGCB(gif.get(), 0, &control);
            QList<QRgb> colours(256);
            for (int i = 0; i < 256; ++i) {
                const GifColorType& c = palette->Colors[i];
                colours[i] = qRgba(c.Red, c.Green, c.Blue, i == control.TransparentColor ? 0 : 255);
            }
            picture = QImage(desc.Width, desc.Height, QImage::Format_Indexed8);
            picture.setColorTable(colours);
            for (int y = 0; y < desc.Height; ++y)
                std::memcpy(picture.scanLine(y),
                            frame.RasterBits + static_cast<size_t>(y) * desc.Width,
                            static_cast<size_t>(desc.Width));
        }
    }
    return picture.isNull() ? QImage(path) : picture;
}

} // namespace

QImage CardFront() {
    return LoadCardPicture(QStringLiteral(":/assets/card-front.gif"));
}

QImage CardBack() {
    return LoadCardPicture(QStringLiteral(":/assets/card-back.gif"));
}

QImage CardFront2x() {
    QImage picture = LoadCardPicture(QStringLiteral(":/assets/card-front@2x.gif"));
    picture.setDevicePixelRatio(2);
    return picture;
}

QImage CardBack2x() {
    QImage picture = LoadCardPicture(QStringLiteral(":/assets/card-back@2x.gif"));
    picture.setDevicePixelRatio(2);
    return picture;
}

// The sizes a window manager asks for. Each one is converted for the
// window's icon property when the window is shown, so larger ones would
// cost their memory without ever being drawn; menus and launchers take the
// installed icon files instead.
QIcon AppIcon() {
    QIcon icon;
    for (int size : {MORVIK_WINDOW_ICON_SIZES}) {
        icon.addPixmap(QPixmap::fromImage(ReadBmp(u":/assets/morvik-%1.bmp"_s.arg(size))));
    }
    return icon;
}

QCursor InvertingArrowCursor() {
    return MakeCursor(CursorArt::InvertingArrow());
}

QCursor WhiteArrowCursor() {
    return MakeCursor(CursorArt::WhiteArrow());
}

QCursor HandCursor() {
    return MakeCursor(CursorArt::Hand());
}

} // namespace artwork

} // namespace ui
