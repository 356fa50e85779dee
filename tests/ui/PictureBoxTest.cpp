#include "ui/PictureBox.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// An indexed picture with see-through corners, as the card sides are.
QImage IndexedSide(QRgb face) {
    QImage picture(40, 24, QImage::Format_Indexed8);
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

struct Sides {
    PictureBox front;
    PictureBox back;
    Sides() {
        front.SetPicture(IndexedSide(qRgb(10, 200, 30)), QColor(255, 0, 255));
        back.SetPicture(IndexedSide(qRgb(200, 10, 90)), QColor(255, 0, 255));
    }
};

TEST(PictureBox, ImageIntoReusesTheSideItLeaves) {
    Sides sides;
    QImage shown = sides.back.Image();
    const uchar* pages = shown.constBits();
    sides.front.ImageInto(shown);
    EXPECT_EQ(shown, sides.front.Image());
    EXPECT_EQ(shown.constBits(), pages);
    EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 255)) << "a see-through pixel shows the background";
}

TEST(PictureBox, ImageIntoTakesAnyTarget) {
    Sides sides;
    for (QImage target :
         {QImage(), QImage(10, 10, QImage::Format_RGB32), QImage(40, 24, QImage::Format_ARGB32)}) {
        sides.front.ImageInto(target);
        EXPECT_EQ(target, sides.front.Image());
        EXPECT_EQ(target.format(), QImage::Format_RGB32);
    }
}

} // namespace
