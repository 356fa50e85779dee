// The program icon: the sizes a desktop asks for and the 256-colour images
// of the .ico file.
#include "ui/Artwork.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(Icon, OffersEverySizeAsACardMiniatureWithSeeThroughMargins) {
    const QIcon icon = ui::artwork::AppIcon();
    // No larger size: the window would hold a converted copy of each.
    QList<QSize> sizes;
    for (int size : {MORVIK_ICON_SIZES})
        if (size <= 64)
            sizes.append(QSize(size, size));
    EXPECT_EQ(icon.availableSizes(), sizes);
    for (int size : {MORVIK_ICON_SIZES}) {
        if (size > 64)
            continue;
        const QImage image =
            icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(size, size));
        // A card is wider than high: the top row is clear, the middle row
        // is card from edge to edge.
        EXPECT_EQ(qAlpha(image.pixel(size / 2, 0)), 0) << size;
        EXPECT_EQ(qAlpha(image.pixel(1, size / 2)), 255) << size;
        EXPECT_EQ(qAlpha(image.pixel(size - 2, size / 2)), 255) << size;
    }
}

// The window gets the BMPs compiled into the program, the desktop the PNGs
// installed beside it: the two must be the same pictures.
TEST(Icon, WindowIconIsThePictureTheDesktopIsGiven) {
    for (int size : {MORVIK_WINDOW_ICON_SIZES}) {
        const QImage window(u":/assets/morvik-%1.bmp"_s.arg(size), "BMP");
        const QImage desktop(u"" MORVIK_ASSETS_DIR "/morvik-%1.png"_s.arg(size), "PNG");
        ASSERT_FALSE(window.isNull()) << size;
        ASSERT_FALSE(desktop.isNull()) << size;
        EXPECT_TRUE(window.hasAlphaChannel()) << size;
        EXPECT_EQ(window.convertToFormat(QImage::Format_ARGB32),
                  desktop.convertToFormat(QImage::Format_ARGB32))
            << size;
    }
}

TEST(Icon, IcoFileHoldsThree256ColourImages) {
    QFile file(QStringLiteral(MORVIK_ASSETS_DIR "/morvik.ico"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    auto u16 = [&](int at) {
        return int(uchar(ico[at])) | int(uchar(ico[at + 1])) << 8;
    };
    ASSERT_GE(ico.size(), 6 + 3 * 16);
    EXPECT_EQ(u16(0), 0);
    EXPECT_EQ(u16(2), 1) << "an icon, not a cursor";
    ASSERT_EQ(u16(4), 3);
    const int sizes[] = {16, 32, 48};
    for (int i = 0; i < 3; ++i) {
        const int entry = 6 + 16 * i;
        EXPECT_EQ(uchar(ico[entry]), sizes[i]);
        EXPECT_EQ(uchar(ico[entry + 1]), sizes[i]);
        EXPECT_EQ(u16(entry + 6), 8) << "bits per pixel";
        const int offset = u16(entry + 12) | u16(entry + 14) << 16;
        ASSERT_LT(offset + 40, ico.size());
        EXPECT_EQ(u16(offset + 14), 8) << "bitmap bits per pixel";
    }
    // Qt's own reader agrees on the images.
    const QImage first = QImage::fromData(ico, "ICO");
    EXPECT_EQ(first.size(), QSize(16, 16));
}

} // namespace
