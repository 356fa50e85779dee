#include "shell/mTranspByColor.h"

#include <QImage>
#include <QPalette>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::int32_t Magenta = 0x00FF00FF;
const QColor Key(255, 0, 255);
const QColor NearKey(252, 2, 252);
const QColor Card(210, 225, 200);

// One image row per string: 'k' key colour, 'n' near-magenta, '.' card.
QImage Rows(const std::vector<std::string>& rows) {
    QImage image(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()),
                 QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const char c = rows[y][x];
            image.setPixelColor(x, y, c == 'k' ? Key : c == 'n' ? NearKey : Card);
        }
    }
    return image;
}

// The window's mask is the picture less exactly the key-coloured pixels, the
// area the picture leaves uncovered included; a picture held with a palette
// is masked the same.
TEST(TranspByColor, MasksExactlyTheKeyColouredPixels) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        QSize window; // empty: the picture's size
        std::vector<QRect> shown;
    };
    const std::vector<Case> cases{
        {"key pixels only", {"kkkk", "kkkk"}, {}, {}},
        {"full row", {"...."}, {}, {QRect(0, 0, 4, 1)}},
        {"run at both ends", {".kk."}, {}, {QRect(0, 0, 1, 1), QRect(3, 0, 1, 1)}},
        {"near-magenta stays opaque", {"nnkn"}, {}, {QRect(0, 0, 2, 1), QRect(3, 0, 1, 1)}},
        {"rows top to bottom",
         {"k.k.k", "kkkkk", "....k"},
         {},
         {QRect(1, 0, 1, 1), QRect(3, 0, 1, 1), QRect(0, 2, 4, 1)}},
        {"a larger window is see-through beyond the picture",
         {"..", ".."},
         QSize(4, 3),
         {QRect(0, 0, 2, 2)}},
    };
    for (const Case& c : cases) {
        for (const bool indexed : {false, true}) {
            QImage picture = Rows(c.rows);
            if (indexed)
                picture = picture.convertToFormat(QImage::Format_Indexed8);
            QWidget window;
            window.resize(c.window.isEmpty() ? picture.size() : c.window);
            shell::TranspByColor(window, Magenta, picture);
            QRegion shown;
            for (const QRect& r : c.shown)
                shown += r;
            EXPECT_EQ(window.mask(), shown) << c.what << (indexed ? ", indexed" : "");
        }
    }
}

TEST(TranslateColour, SystemColoursComeFromThePalette) {
    QPalette palette;
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x11, 0x22, 0x33));
    palette.setColor(QPalette::Active, QPalette::Base, QColor(0xA0, 0xB0, 0xC0));
    palette.setColor(QPalette::Active, QPalette::ToolTipBase, QColor(0x01, 0x02, 0x03));
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> cases{
        {0x00FF00FF, 0x00FF00FF}, // the card's key colour, used as it is
        {0x80000011, 0x00332211}, // grey text
        {0x80000005, 0x00C0B0A0}, // window background
        {0x80000018, 0x00030201}, // tooltip background
        {0x80000019, 0x80000019}, // an index with no counterpart
        {0x81000011, 0x81000011}, // not a system colour
    };
    for (const auto& [colour, expected] : cases) {
        EXPECT_EQ(static_cast<std::uint32_t>(
                      shell::TranslateColour(static_cast<std::int32_t>(colour), palette)),
                  expected)
            << std::hex << colour;
    }
}

} // namespace
