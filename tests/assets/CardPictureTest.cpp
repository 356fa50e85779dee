// The card pictures as the window gets them: outline, key colour, shadow and
// the printed MRZ that the edit fields are laid over.
#include "ui/Artwork.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr QRgb kKey = 0xffff00ff; // the window's background, 0x00FF00FF

bool NearMagenta(QRgb c) {
    const double dr = 255 - qRed(c), dg = qGreen(c), db = 255 - qBlue(c);
    return std::sqrt(dr * dr + dg * dg + db * db) < 128;
}

bool IsShadow(QRgb c) {
    return std::abs(qRed(c) - 90) <= 8 && std::abs(qGreen(c) - 92) <= 8 &&
           std::abs(qBlue(c) - 95) <= 8;
}

bool IsInk(QRgb c) {
    return qGray(c) < 128;
}

// What the window shows: the picture drawn over its magenta background, one
// pixel per pixel of the picture whatever its device pixel ratio.
QImage OverKey(QImage card) {
    card.setDevicePixelRatio(1);
    QImage shown(card.size(), QImage::Format_RGB32);
    shown.fill(kKey);
    QPainter p(&shown);
    p.drawImage(0, 0, card);
    return shown;
}

// Columns x of row y where the shown picture is exactly the key colour, as
// "from-to" runs.
std::string KeyRuns(const QImage& shown, int y) {
    std::string runs;
    for (int x = 0; x < shown.width();) {
        if (shown.pixel(x, y) != kKey) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < shown.width() && shown.pixel(x, y) == kKey) {
            ++x;
        }
        runs += std::to_string(start) + "-" + std::to_string(x - 1) + " ";
    }
    return runs;
}

struct Side {
    const char* name;
    const char* resource;
    const char* resource2x;
    QImage (*load)();
    QImage (*load2x)();
    // SHA-256 of the 1x file: the window's layout, the outline and the
    // printed lines under the fields were all measured on exactly these bytes.
    const char* sha256;
};

const Side kSides[] = {
    {"front", ":/assets/card-front.gif", ":/assets/card-front@2x.gif", ui::artwork::CardFront,
     ui::artwork::CardFront2x, "93ff8d279edfc1f0d37d102a1969a0bac4cb3513f5ffe0319b4e2198b1c89973"},
    {"back", ":/assets/card-back.gif", ":/assets/card-back@2x.gif", ui::artwork::CardBack,
     ui::artwork::CardBack2x, "5e5bece35e7d627c2a57f005f003a0726af1b04b8f720039e2b73c60a1064b0b"},
};

void PrintTo(const Side& side, std::ostream* out) {
    *out << side.name;
}

class CardPicture : public testing::TestWithParam<Side> {};

int ReadBytes(GifFileType* gif, GifByteType* out, int length) {
    auto* data = static_cast<QByteArray*>(gif->UserData);
    const int n = std::min<int>(length, int(data->size()));
    std::copy_n(data->constData(), n, out);
    data->remove(0, n);
    return n;
}

// The form the artwork is drawn in: one interlaced frame of the card's size
// over one global palette of 256 colours, whose see-through entry is the
// key magenta and no other colour is near it. The program draws the 1x
// picture as its own decoder reads it, which Qt's reader confirms.
TEST_P(CardPicture, FilesAreInterlacedGif89aWithOnePaletteAndAMagentaSeeThroughEntry) {
    for (const auto& [resource, scale] :
         {std::pair{GetParam().resource, 1}, std::pair{GetParam().resource2x, 2}}) {
        SCOPED_TRACE(resource);
        QFile file(QString::fromUtf8(resource));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        const QByteArray whole = bytes;
        ASSERT_TRUE(bytes.startsWith("GIF89a"));

        int error = 0;
        GifFileType* gif = DGifOpen(&bytes, ReadBytes, &error);
        ASSERT_NE(gif, nullptr) << GifErrorString(error);
        ASSERT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
        EXPECT_EQ(gif->SWidth, 403 * scale);
        EXPECT_EQ(gif->SHeight, 256 * scale);
        ASSERT_NE(gif->SColorMap, nullptr);
        EXPECT_EQ(gif->SColorMap->ColorCount, 256);
        ASSERT_EQ(gif->ImageCount, 1);
        const SavedImage& image = gif->SavedImages[0];
        EXPECT_TRUE(image.ImageDesc.Interlace);
        EXPECT_EQ(image.ImageDesc.ColorMap, nullptr) << "only the global palette";
        EXPECT_EQ(image.ImageDesc.Width, 403 * scale);
        EXPECT_EQ(image.ImageDesc.Height, 256 * scale);

        GraphicsControlBlock control;
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, 0, &control), GIF_OK);
        const int transparent = control.TransparentColor;
        ASSERT_GE(transparent, 0);
        const GifColorType* palette = gif->SColorMap->Colors;
        EXPECT_EQ(palette[transparent].Red, 252);
        EXPECT_EQ(palette[transparent].Green, 2);
        EXPECT_EQ(palette[transparent].Blue, 252);
        for (int i = 0; i < 256; ++i) {
            if (i != transparent) {
                EXPECT_FALSE(NearMagenta(qRgb(palette[i].Red, palette[i].Green, palette[i].Blue)))
                    << "palette entry " << i;
            }
        }
        DGifCloseFile(gif, &error);

        // The interlaced rows come out in their places, the see-through
        // entry as transparent, the same as Qt's own reader sees them.
        const QImage read = QImage::fromData(whole, "GIF").convertToFormat(QImage::Format_ARGB32);
        QImage side = (scale == 1 ? GetParam().load() : GetParam().load2x())
                          .convertToFormat(QImage::Format_ARGB32);
        side.setDevicePixelRatio(1);
        ASSERT_EQ(read.size(), side.size());
        int differ = 0;
        for (int y = 0; y < read.height(); ++y)
            for (int x = 0; x < read.width(); ++x)
                differ += read.pixel(x, y) != side.pixel(x, y) &&
                          (qAlpha(read.pixel(x, y)) != 0 || qAlpha(side.pixel(x, y)) != 0);
        EXPECT_EQ(differ, 0);
    }
}

TEST_P(CardPicture, CornersShowExactlyTheKeyColourAndNothingElseIsNearIt) {
    const QImage card = GetParam().load();
    ASSERT_EQ(card.size(), QSize(403, 256));
    const QImage shown = OverKey(card);

    int keyed = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb c = shown.pixel(x, y);
            if (c == kKey) {
                ++keyed;
                const bool inCorner = (x < 20 || x > 382) && (y < 20 || y > 235);
                EXPECT_TRUE(inCorner) << "key colour at " << x << "," << y;
            } else {
                EXPECT_FALSE(NearMagenta(c)) << "card colour near magenta at " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(keyed, 321);
    EXPECT_EQ(KeyRuns(shown, 0), "0-14 388-402 ");
    EXPECT_EQ(KeyRuns(shown, 255), "0-16 388-402 ");
    for (int y = 17; y <= 240; ++y) {
        EXPECT_EQ(KeyRuns(shown, y), "") << "row " << y;
    }
}

TEST_P(CardPicture, ShadowRunsAlongRightAndBottomEdgeAndRoundsTheCorner) {
    const QImage card = GetParam().load().convertToFormat(QImage::Format_ARGB32);
    // The two last opaque pixels of every row and every column of the edge
    // are shadow, down into the bottom right corner's rounding.
    for (int y = 17; y <= 253; ++y) {
        int x = 402;
        while (x > 0 && qAlpha(card.pixel(x, y)) == 0) {
            --x;
        }
        EXPECT_TRUE(IsShadow(card.pixel(x, y)) && IsShadow(card.pixel(x - 1, y))) << "row " << y;
        if (y <= 235) { // along the straight edge; the rounding blends into it
            EXPECT_FALSE(IsShadow(card.pixel(x - 2, y))) << "row " << y << " wider than two";
        }
    }
    for (int x = 17; x <= 400; ++x) {
        int y = 255;
        while (y > 0 && qAlpha(card.pixel(x, y)) == 0) {
            --y;
        }
        EXPECT_TRUE(IsShadow(card.pixel(x, y)) && IsShadow(card.pixel(x, y - 1))) << "column " << x;
        if (x <= 380) {
            EXPECT_FALSE(IsShadow(card.pixel(x, y - 2))) << "column " << x << " wider than two";
        }
    }
    // The face itself reaches (400, 253) and is not shadow there.
    EXPECT_FALSE(IsShadow(card.pixel(400, 120)));
    EXPECT_FALSE(IsShadow(card.pixel(200, 253)));
}

TEST_P(CardPicture, OneXFileIsUnchanged) {
    QFile file(QString::fromUtf8(GetParam().resource));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex(),
              QByteArray(GetParam().sha256));
}

// The 2x picture is the same drawing: see-through in exactly the doubled
// pixels of the 1x one (the window is cut to the 1x outline at every scale),
// and, brought back to 1x, close to it everywhere.
TEST_P(CardPicture, TwiceTheSizeIsTheSameDrawingInTheSameOutline) {
    const QImage plain = GetParam().load().convertToFormat(QImage::Format_ARGB32);
    const QImage sharp = GetParam().load2x().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(sharp.size(), QSize(806, 512));
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(403, 256));

    int outlineMisses = 0;
    for (int y = 0; y < sharp.height(); ++y)
        for (int x = 0; x < sharp.width(); ++x) {
            const QRgb c = sharp.pixel(x, y);
            outlineMisses += (qAlpha(c) == 0) != (qAlpha(plain.pixel(x / 2, y / 2)) == 0);
            if (qAlpha(c) != 0) {
                EXPECT_FALSE(NearMagenta(c)) << "card colour near magenta at " << x << "," << y;
            }
        }
    EXPECT_EQ(outlineMisses, 0);

    const QImage reduced =
        OverKey(sharp).scaled(403, 256, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage shown = OverKey(plain);
    double sum = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 403; ++x) {
            const QRgb p = reduced.pixel(x, y), q = shown.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    EXPECT_LT(sum / (3.0 * 403 * 256), 6.0) << "mean difference per channel";
}

INSTANTIATE_TEST_SUITE_P(Sides, CardPicture, testing::ValuesIn(kSides),
                         [](const testing::TestParamInfo<Side>& info) {
                             return std::string(info.param.name);
                         });

// The MRZ lines of the back, with their rows: the edit fields of the window
// are laid over lines 1 and 2, so the print must be where they expect it.
TEST(CardBackMrz, InkOnlyInTheRowsOfTheThreeLines) {
    const QImage back = OverKey(ui::artwork::CardBack());
    std::vector<int> inkRows;
    for (int y = 150; y < 250; ++y) {
        for (int x = 12; x <= 389; ++x) { // the zone the MRZ frame covers
            if (IsInk(back.pixel(x, y))) {
                inkRows.push_back(y);
                break;
            }
        }
    }
    std::vector<int> want;
    for (auto [first, last] : {std::pair{174, 186}, {194, 206}, {215, 226}}) {
        for (int y = first; y <= last; ++y) {
            want.push_back(y);
        }
    }
    EXPECT_EQ(inkRows, want);
}

// At twice the size the first two lines are where the 1x ones are, doubled
// (rows 174 to 206, cells from column 18 to 382), so the fields' frame covers
// them at any scale.
TEST(CardBackMrz, AtTwiceTheSizeTheFirstTwoLinesLieWhereTheOneXLinesDo) {
    const QImage back = OverKey(ui::artwork::CardBack2x());
    int top = -1, bottom = -1, left = back.width(), right = -1;
    for (int y = 2 * 150; y < 2 * 212; ++y)    // down to the gap before the name line
        for (int x = 2 * 12; x < 2 * 390; ++x) // the zone the MRZ frame covers
            if (IsInk(back.pixel(x, y))) {
                top = top < 0 ? y : top;
                bottom = y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_NEAR(top, 2 * 174, 2);
    EXPECT_NEAR(bottom, 2 * 206 + 1, 2);
    EXPECT_GE(left, 2 * 18);
    EXPECT_LE(right, 2 * 382 + 1);
}

TEST(CardBackMrz, ThirtyCharactersPerLineOnTheCellsFromColumn18To382) {
    const QImage back = OverKey(ui::artwork::CardBack());
    const int rows[3][2] = {{174, 186}, {194, 206}, {215, 226}};
    const double pitch = (382.0 - 18.0) / 30.0;
    for (int line = 0; line < 3; ++line) {
        int leftmost = 403, rightmost = -1;
        for (int cell = 0; cell < 30; ++cell) {
            // Centre of the ink within the cell: a drift of the pitch would
            // pull it off the cell's centre towards one end of the line.
            const int from = int(std::floor(18 + cell * pitch));
            const int to = int(std::ceil(18 + (cell + 1) * pitch));
            double sum = 0;
            int count = 0;
            for (int x = from; x < to; ++x) {
                for (int y = rows[line][0]; y <= rows[line][1]; ++y) {
                    if (IsInk(back.pixel(x, y))) {
                        sum += x;
                        ++count;
                        leftmost = std::min(leftmost, x);
                        rightmost = std::max(rightmost, x);
                    }
                }
            }
            ASSERT_GT(count, 0) << "line " << line + 1 << " cell " << cell + 1 << " is empty";
            const double centre = 18 + (cell + 0.5) * pitch;
            EXPECT_NEAR(sum / count, centre, 2.0) << "line " << line + 1 << " cell " << cell + 1;
        }
        EXPECT_GE(leftmost, 18) << "line " << line + 1;
        EXPECT_LE(rightmost, 382) << "line " << line + 1;
    }
}

} // namespace
