#include "ui/PictureBox.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The picture drawn over a plain background. Pictures whose pixels are each
// either opaque or fully see-through, as the card's are, take the background
// into their palette: the same result as painting, without its set-up.
QImage OverBackground(const QImage& picture, const QColor& background) {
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
        if (exact) {
            QImage combined = picture;
            combined.setColorTable(QList<QRgb>(lookUp.begin(), lookUp.end()));
            return combined;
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

} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    hide();
}

void PictureBox::SetPicture(const QImage& picture, const QColor& background, QImage (*sharp)()) {
    image_ = OverBackground(picture, background);
    loadSharp_ = sharp;
    sharp_ = QImage();
    resize(image_.size());
}

QImage PictureBox::Image() const {
    // Every colour of an indexed picture is opaque: the conversion is exact.
    return image_.format() == QImage::Format_Indexed8 ? image_.convertToFormat(QImage::Format_RGB32)
                                                      : image_;
}

void PictureBox::ImageInto(QImage& target) const {
    if (image_.format() != QImage::Format_Indexed8 || target.format() != QImage::Format_RGB32 ||
        target.size() != image_.size() || !target.isDetached()) {
        target = Image();
        return;
    }
    std::array<QRgb, 256> colours{};
    const QList<QRgb> table = image_.colorTable();
    std::copy_n(table.cbegin(), std::min<qsizetype>(table.size(), 256), colours.begin());
    for (int y = 0; y < image_.height(); ++y) {
        const uchar* from = image_.constScanLine(y);
        auto* to = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < image_.width(); ++x)
            to[x] = 0xFF000000u | colours[from[x]];
    }
}

const QImage& PictureBox::Sharp() const {
    if (sharp_.isNull() && loadSharp_ != nullptr)
        sharp_ = FilledToTheEdge(loadSharp_());
    return sharp_.isNull() ? image_ : sharp_;
}
