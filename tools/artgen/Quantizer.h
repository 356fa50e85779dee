#pragma once

#include <QColor>
#include <vector>

namespace artgen {

// Reduces a true-colour picture to a small palette: a variance-driven median
// cut, refined by a few rounds of k-means over the distinct colours. Colours
// given as fixed (ink, shadow) are kept exactly, so text edges and the
// shadow come out in their own colours rather than averaged ones.
class Quantizer {
public:
    Quantizer(std::vector<QRgb> fixed, int paletteSize);

    // Counts the colours of the pixels that will be mapped (alpha ignored).
    void Add(QRgb colour, int weight = 1);

    // Builds the palette; the fixed colours come first.
    std::vector<QRgb> Palette();

    static int Nearest(const std::vector<QRgb>& palette, QRgb colour);

private:
    std::vector<QRgb> fixed_;
    int size_;
    std::vector<std::pair<QRgb, double>> colours_;
};

} // namespace artgen
