// The three cursors as the window sets them: size, hot spot and which of
// their pixels are black, white, see-through or inverting.
#include "ui/Artwork.h"

#include <QBitmap>
#include <QCursor>
#include <QImage>
#include <gtest/gtest.h>

namespace {

struct Pixels {
    int black = 0, white = 0, inverting = 0;
    QRect footprint; // every pixel that is not see-through
};

// X11 convention of QCursor(bitmap, mask): black 1/1, white 0/1,
// see-through 0/0, inverting 1/0.
Pixels Count(const QCursor& cursor) {
    // A set bit of a QBitmap is drawn black, so after the conversion a grey value under 128 reads
    // as 1 in either plane.
    const QImage bitmap = cursor.bitmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage mask = cursor.mask().toImage().convertToFormat(QImage::Format_RGB32);
    Pixels p;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            const bool b = qGray(bitmap.pixel(x, y)) < 128;
            const bool m = qGray(mask.pixel(x, y)) < 128;
            if (b && m) {
                ++p.black;
            } else if (m) {
                ++p.white;
            } else if (b) {
                ++p.inverting;
            }
            if (b || m) {
                // Uniting with a null rectangle yields the other one, so the first pixel starts
                // the footprint at its own place; (5, 0) and (7, 3) give 3 by 4 pixels from (5,
                // 0).
                p.footprint |= QRect(x, y, 1, 1);
            }
        }
    }
    return p;
}

bool IsBlack(const QCursor& cursor, QPoint at) {
    return qGray(cursor.bitmap().toImage().pixel(at)) < 128 &&
           qGray(cursor.mask().toImage().pixel(at)) < 128;
}

struct Case {
    const char* name;
    // A function, not a finished cursor: the cases are set up before main creates the
    // QGuiApplication that cursors need.
    QCursor (*make)();
    QPoint hotSpot;
    bool inverting; // inside inverts the screen, otherwise it is white
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// without it a failure would show raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class Cursor : public testing::TestWithParam<Case> {};

TEST_P(Cursor, Is32By32WithBlackOutlineAtItsHotSpot) {
    const QCursor cursor = GetParam().make();
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.bitmap().size(), QSize(32, 32));
    EXPECT_EQ(cursor.mask().size(), QSize(32, 32));
    EXPECT_EQ(cursor.hotSpot(), GetParam().hotSpot);
    EXPECT_TRUE(IsBlack(cursor, GetParam().hotSpot)) << "the hot spot is the tip";
    // Nothing above or left of the tip: the hot spot is where it points.
    const Pixels p = Count(cursor);
    EXPECT_EQ(p.footprint.top(), GetParam().hotSpot.y());
}

TEST_P(Cursor, InsideIsWhiteOrInvertsAsItsKindSays) {
    const Pixels p = Count(GetParam().make());
    EXPECT_GT(p.black, 30);
    if (GetParam().inverting) {
        EXPECT_GT(p.inverting, 40);
        // Inverting is 1/0 and white 0/1, so swapped bitmap and mask planes would turn one kind
        // into the other and fail here.
        EXPECT_EQ(p.white, 0);
    } else {
        EXPECT_GT(p.white, 40);
        EXPECT_EQ(p.inverting, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, Cursor,
    testing::Values(Case{"InvertingArrow", ui::artwork::InvertingArrowCursor, {0, 0}, true},
                    Case{"WhiteArrow", ui::artwork::WhiteArrowCursor, {0, 0}, false},
                    Case{"Hand", ui::artwork::HandCursor, {5, 0}, false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The bounding boxes must match in place and size, while the pixels are compared by number only:
// what inverts in one arrow is white in the other.
TEST(ArrowCursors, AreTheSameArrowAboutTwentyPixelsLong) {
    const Pixels inverting = Count(ui::artwork::InvertingArrowCursor());
    const Pixels white = Count(ui::artwork::WhiteArrowCursor());
    EXPECT_EQ(inverting.footprint, white.footprint);
    EXPECT_EQ(inverting.black, white.black);
    EXPECT_EQ(inverting.inverting, white.white);
    EXPECT_EQ(white.footprint.topLeft(), QPoint(0, 0));
    // With the top at row 0, the last row drawn lies between 17 and 23.
    EXPECT_GE(white.footprint.height(), 18);
    EXPECT_LE(white.footprint.height(), 24);
}

} // namespace
