#include "ui/PictureBox.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

using namespace ui;

namespace {

// An indexed picture with see-through corners, as the card sides are.
QImage IndexedSide(QRgb face, QSize size = QSize(40, 24)) {
    QImage picture(size, QImage::Format_Indexed8);
    picture.setColorCount(256);
    for (int i = 0; i < 256; ++i)
        picture.setColor(i, qRgb(i, 255 - i, i / 2));
    picture.setColor(0, qRgba(0, 0, 0, 0));
    picture.setColor(1, face);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, (x < 3 && y < 3) ? 0 : 1 + (x * 7 + y) % 200);
    return picture;
}

constexpr QRgb kUntouched = 0xFF123456;

// What Draw leaves on a canvas larger than the picture.
QImage Drawn(const PictureBox& box, const QRegion& region, QImage& strip) {
    QImage canvas(box.Image().size() + QSize(10, 10), QImage::Format_RGB32);
    canvas.fill(kUntouched);
    QPainter painter(&canvas);
    box.Draw(painter, region, strip);
    return canvas;
}

// Every pixel of the region that lies on the picture is the picture's, and
// no other pixel is touched.
void ExpectDrawnExactly(const PictureBox& box, const QRegion& region, const QImage& canvas) {
    const QImage picture = box.Image();
    int wrong = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const bool painted = region.contains(QPoint(x, y)) && picture.rect().contains(x, y);
            const QRgb expected = painted ? picture.pixel(x, y) : kUntouched;
            wrong += canvas.pixel(x, y) != expected;
        }
    EXPECT_EQ(wrong, 0);
}

TEST(PictureBox, DrawPaintsTheRegionAndNothingElse) {
    // Taller than the strip, odd widths, a rectangle reaching past the picture.
    PictureBox indexed;
    indexed.SetPicture(IndexedSide(qRgb(10, 200, 30), QSize(45, 110)), QColor(255, 0, 255));
    // Partly see-through pixels: the box keeps a 32-bit picture instead.
    QImage blended = IndexedSide(qRgb(10, 200, 30), QSize(45, 110));
    blended.setColor(2, qRgba(40, 40, 40, 128));
    PictureBox combined;
    combined.SetPicture(blended, QColor(255, 0, 255));

    QRegion region(QRect(0, 0, 3, 3));
    region += QRect(5, 2, 37, 101);
    region += QRect(30, 100, 40, 20);
    for (const PictureBox* box : {&indexed, &combined}) {
        QImage strip;
        ExpectDrawnExactly(*box, region, Drawn(*box, region, strip));
        EXPECT_EQ(box->Image().pixel(0, 0), qRgb(255, 0, 255))
            << "a see-through pixel shows the background";
    }
}

TEST(PictureBox, DrawKeepsItsStrip) {
    PictureBox box;
    box.SetPicture(IndexedSide(qRgb(10, 200, 30)), QColor(255, 0, 255));
    const QRegion region(QRect(4, 4, 20, 10));
    QImage strip;
    Drawn(box, region, strip);
    const uchar* kept = strip.constBits();
    ExpectDrawnExactly(box, region, Drawn(box, region, strip));
    EXPECT_EQ(strip.constBits(), kept) << "a second drawing allocated a new strip";
}

} // namespace
