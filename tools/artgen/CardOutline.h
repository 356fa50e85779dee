#pragma once

#include <QColor>

class QPainterPath;

namespace artgen {

// The card's silhouette: the printed face, the two-pixel shadow to its right
// and below, and the transparent corners around both. The window is cut to
// exactly this outline by colour key, so the pixel counts are part of the
// contract with the window code and are checked by Verify().
class CardOutline {
public:
    static constexpr int kWidth = 403;
    static constexpr int kHeight = 256;
    static constexpr QRgb kShadow = 0xff5a5c5f; // RGB (90, 92, 95)

    bool IsFace(int x, int y) const;
    bool IsShadow(int x, int y) const;
    bool IsTransparent(int x, int y) const { return !IsFace(x, y) && !IsShadow(x, y); }

    // Share of the square of side `size` at (x, y) covered by the ideal face
    // shape (for a soft edge); a pixel of a larger picture is a smaller square.
    double FaceCoverage(double x, double y, double size = 1) const;

    // The face as a path, for clipping what is painted on it.
    QPainterPath FacePath() const;

    // Throws std::runtime_error when the outline breaks one of its rules.
    void Verify() const;
};

} // namespace artgen
