#include "ui/CursorArt.h"

#include <QImage>
#include <QString>
#include <vector>

namespace ui {

using namespace Qt::StringLiterals;

namespace artwork {
namespace {

// 'X' black, 'o' the inside (white or inverting), anything else transparent.
const std::vector<const char*> kArrow = {
    "X",           "XX",           "XoX",           "XooX",        "XoooX",
    "XooooX",      "XoooooX",      "XooooooX",      "XoooooooX",   "XooooooooX",
    "XoooooooooX", "XooooooooooX", "XooooooXXXXXX", "XoooXooX",    "XooX XooX",
    "XoX  XooX",   "XX    XooX",   "X     XooX",    "       XooX", "       XooX",
    "        XX",
};

const std::vector<const char*> kHand = {
    "     XX",           "    XooX",          "    XooX",          "    XooX",
    "    XooX",          "    XooXXX",        "    XooXooXXX",     "    XooXooXooXX",
    "    XooXooXooXooX", " XX XooXooXooXooX", "XooXXoooooooooooX", "XoooXoooooooooooX",
    " XooooooooooooooX", "  XoooooooooooooX", "   XooooooooooooX", "    XooooooooooX",
    "     XoooooooooX",  "     XooooooooX",   "      XoooooooX",   "      XoooooooX",
    "      XXXXXXXXX",
};

QImage FromRows(const std::vector<const char*>& rows, QRgb inside, int hotX, int hotY) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(0);
    for (size_t y = 0; y < rows.size(); ++y) {
        for (int x = 0; rows[y][x] != '\0'; ++x) {
            if (rows[y][x] == 'X') {
                image.setPixel(x, int(y), 0xff000000);
            } else if (rows[y][x] == 'o') {
                image.setPixel(x, int(y), inside);
            }
        }
    }
    image.setText(u"HotSpot"_s, u"%1,%2"_s.arg(hotX).arg(hotY));
    return image;
}

} // namespace

QImage CursorArt::InvertingArrow() {
    return FromRows(kArrow, kInvert, 0, 0);
}

QImage CursorArt::WhiteArrow() {
    return FromRows(kArrow, 0xffffffff, 0, 0);
}

QImage CursorArt::Hand() {
    return FromRows(kHand, 0xffffffff, 5, 0);
}

} // namespace artwork

} // namespace ui
