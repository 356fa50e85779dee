#include "ui/PictureBox.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <optional>

namespace ui {

namespace {

// The picture drawn over a plain background. Pictures whose pixels are each
// either opaque or fully see-through, as the card's are, take the background
// into their palette: the same result as painting, without its set-up.
QImage OverBackground(QImage picture, const QColor& background) {
    const QRgb under = background.rgb();
    // Each possible pixel value and what it shows, or nothing when it is partly see-through.
    const auto shown = [under](QRgb pixel) -> std::optional<QRgb> {
        if (qAlpha(pixel) == 255)
            return pixel;
        if (qAlpha(pixel) == 0)
            return under;
        return std::nullopt;
    };
    if (picture.format() == QImage::Format_Indexed8 && picture.colorCount() == 256) {
        std::array<QRgb, 256> lookUp{};
        bool exact = true;
        for (int i = 0; i < 256 && exact; ++i) {
            const std::optional<QRgb> c = shown(picture.color(i));
            exact = c.has_value();
            lookUp[static_cast<std::size_t>(i)] = c.value_or(0);
        }
        // Kept indexed, with the background in the palette: a quarter of
        // the memory of the combined picture, which is made when shown.
        // The picture is this function's alone, so its pixels are not
        // copied for the new palette.
        if (exact) {
            picture.setColorTable(QList<QRgb>(lookUp.begin(), lookUp.end()));
            return picture;
        }
    }
    QImage combined(picture.size(), QImage::Format_RGB32);
    combined.fill(background);
    QPainter painter(&combined);
    painter.drawImage(0, 0, picture);
    painter.end();
    return combined;
}

// The see-through pixels of a row take the colour of the nearest card pixel
// in the same row. A screen at 1.5 times blends neighbouring pixels, and the
// outline, taken at 1x, does not fall on whole device pixels there: a blend
// with the key colour would leave a magenta fringe along the corners.
QImage FilledToTheEdge(const QImage& picture) {
    QImage filled = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < filled.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(filled.scanLine(y));
        const int width = filled.width();
        int first = 0;
        while (first < width && qAlpha(row[first]) != 255)
            ++first;
        if (first == width)
            continue;
        for (int x = 0; x < first; ++x)
            row[x] = row[first];
        for (int x = first + 1; x < width; ++x)
            if (qAlpha(row[x]) != 255)
                row[x] = row[x - 1];
    }
    filled = filled.convertToFormat(QImage::Format_RGB32);
    filled.setDevicePixelRatio(picture.devicePixelRatio());
    return filled;
}

// Four pixels a round: the loop's own count and test cost as much as a
// look-up, and the strip is written on every keystroke that repaints a caption.
void LookUp(const uchar* __restrict from, QRgb* __restrict to, int count,
            const std::array<QRgb, 256>& colours) {
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        to[x] = colours[from[x]];
        to[x + 1] = colours[from[x + 1]];
        to[x + 2] = colours[from[x + 2]];
        to[x + 3] = colours[from[x + 3]];
    }
    for (; x < count; ++x)
        to[x] = colours[from[x]];
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    hide();
}

void PictureBox::SetPicture(QImage picture, const QColor& background, QImage (*sharp)()) {
    image_ = OverBackground(std::move(picture), background);
    loadSharp_ = sharp;
    sharp_ = QImage();
    resize(image_.size());
}

QImage PictureBox::Image() const {
    // Every colour of an indexed picture is opaque: the conversion is exact.
    return image_.format() == QImage::Format_Indexed8 ? image_.convertToFormat(QImage::Format_RGB32)
                                                      : image_;
}

void PictureBox::Draw(QPainter& painter, const QRegion& region, QImage& strip) const {
    if (image_.format() != QImage::Format_Indexed8) {
        for (const QRect& r : region)
            painter.drawImage(r.topLeft(), image_, r);
        return;
    }
    // The painter's own path for indexed pictures fetches every pixel
    // through its generic conversion, twice the work of a plain table
    // look-up into a 32-bit strip that is then copied as it stands.
    constexpr int kStripRows = 48;
    if (strip.format() != QImage::Format_RGB32 || strip.width() < image_.width() ||
        strip.height() < kStripRows)
        strip = QImage(image_.width(), kStripRows, QImage::Format_RGB32);
    std::array<QRgb, 256> colours{};
    const QList<QRgb> table = image_.colorTable();
    for (qsizetype i = 0; i < std::min<qsizetype>(table.size(), 256); ++i)
        colours[static_cast<std::size_t>(i)] = 0xFF000000u | table[i];
    for (const QRect& dirty : region) {
        const QRect r = dirty & image_.rect();
        const int width = r.width();
        for (int top = r.top(); top <= r.bottom(); top += kStripRows) {
            const int rows = std::min(kStripRows, r.bottom() + 1 - top);
            for (int row = 0; row < rows; ++row)
                LookUp(image_.constScanLine(top + row) + r.left(),
                       reinterpret_cast<QRgb*>(strip.scanLine(row)), width, colours);
            painter.drawImage(QPoint(r.left(), top), strip, QRect(0, 0, width, rows));
        }
    }
}

const QImage& PictureBox::Sharp() const {
    if (sharp_.isNull() && loadSharp_ != nullptr)
        sharp_ = FilledToTheEdge(loadSharp_());
    return sharp_.isNull() ? image_ : sharp_;
}

} // namespace ui
