#include "ui/PictureBox.h"

#include <QPainter>

#include <array>
#include <optional>

namespace {

// The picture drawn over a plain background. Pictures whose pixels are each
// either opaque or fully see-through, as the card's are, are combined pixel
// by pixel: the same result as painting, without its set-up and copies.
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
        if (exact) {
            QImage combined(picture.size(), QImage::Format_RGB32);
            for (int y = 0; y < picture.height(); ++y) {
                const uchar* in = picture.constScanLine(y);
                auto* out = reinterpret_cast<QRgb*>(combined.scanLine(y));
                for (int x = 0; x < picture.width(); ++x)
                    out[x] = lookUp[in[x]];
            }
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

} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    hide();
}

void PictureBox::SetPicture(const QImage& picture, const QColor& background) {
    image_ = OverBackground(picture, background);
    resize(image_.size());
}
