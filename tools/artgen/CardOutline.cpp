#include "tools/artgen/CardOutline.h"

#include <QPainterPath>
#include <stdexcept>
#include <string>

namespace artgen {
namespace {

// A rectangle in continuous coordinates whose corners are quarter circles of
// their own radius (top left, top right, bottom right, bottom left).
struct RoundedBox {
    double x0, y0, x1, y1;
    double r[4];

    bool Contains(double px, double py) const {
        if (px < x0 || px > x1 || py < y0 || py > y1) {
            return false;
        }
        const double cx[4] = {x0 + r[0], x1 - r[1], x1 - r[2], x0 + r[3]};
        const double cy[4] = {y0 + r[0], y0 + r[1], y1 - r[2], y1 - r[3]};
        const int sx[4] = {-1, 1, 1, -1};
        const int sy[4] = {-1, -1, 1, 1};
        for (int i = 0; i < 4; ++i) {
            const double dx = px - cx[i];
            const double dy = py - cy[i];
            if (dx * sx[i] > 0 && dy * sy[i] > 0) {
                return dx * dx + dy * dy <= r[i] * r[i];
            }
        }
        return true;
    }
};

// The radii are chosen so that the corners come out at the required pixel
// counts: row 0 keeps 15 pixels clear on either side, the shadow's last row
// 17 on the left and 15 on the right, and 321 clear pixels in all. The face's
// top right corner is slightly tighter than the others because the shadow
// below it widens the silhouette there.
constexpr RoundedBox kFace{0, 0, 401, 254, {19.0, 16.6, 19.0, 15.25}};
constexpr RoundedBox kShadowBox{2, 2, 403, 256, {19.0, 16.6, 19.0, 19.0}};

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("card outline: " + what);
}

} // namespace

bool CardOutline::IsFace(int x, int y) const {
    return kFace.Contains(x + 0.5, y + 0.5);
}

bool CardOutline::IsShadow(int x, int y) const {
    return !IsFace(x, y) && kShadowBox.Contains(x + 0.5, y + 0.5);
}

double CardOutline::FaceCoverage(double x, double y, double size) const {
    constexpr int kSteps = 8;
    int inside = 0;
    for (int i = 0; i < kSteps; ++i) {
        for (int j = 0; j < kSteps; ++j) {
            if (kFace.Contains(x + (i + 0.5) * size / kSteps, y + (j + 0.5) * size / kSteps)) {
                ++inside;
            }
        }
    }
    return double(inside) / (kSteps * kSteps);
}

QPainterPath CardOutline::FacePath() const {
    const RoundedBox& b = kFace;
    QPainterPath path;
    path.moveTo(b.x0 + b.r[0], b.y0);
    path.lineTo(b.x1 - b.r[1], b.y0);
    path.arcTo(b.x1 - 2 * b.r[1], b.y0, 2 * b.r[1], 2 * b.r[1], 90, -90);
    path.lineTo(b.x1, b.y1 - b.r[2]);
    path.arcTo(b.x1 - 2 * b.r[2], b.y1 - 2 * b.r[2], 2 * b.r[2], 2 * b.r[2], 0, -90);
    path.lineTo(b.x0 + b.r[3], b.y1);
    path.arcTo(b.x0, b.y1 - 2 * b.r[3], 2 * b.r[3], 2 * b.r[3], 270, -90);
    path.lineTo(b.x0, b.y0 + b.r[0]);
    path.arcTo(b.x0, b.y0, 2 * b.r[0], 2 * b.r[0], 180, -90);
    path.closeSubpath();
    return path;
}

void CardOutline::Verify() const {
    auto clearRuns = [this](int y) {
        std::string runs;
        int x = 0;
        while (x < kWidth) {
            if (!IsTransparent(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < kWidth && IsTransparent(x, y)) {
                ++x;
            }
            runs += std::to_string(start) + "-" + std::to_string(x - 1) + " ";
        }
        return runs;
    };

    int total = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            total += IsTransparent(x, y) ? 1 : 0;
        }
    }
    if (total != 321) {
        Fail("transparent pixels " + std::to_string(total) + ", want 321");
    }
    if (clearRuns(0) != "0-14 388-402 ") {
        Fail("row 0 clear at " + clearRuns(0));
    }
    if (clearRuns(255) != "0-16 388-402 ") {
        Fail("row 255 clear at " + clearRuns(255));
    }
    for (int y = 17; y <= 240; ++y) {
        if (!clearRuns(y).empty()) {
            Fail("row " + std::to_string(y) + " clear at " + clearRuns(y));
        }
    }
    for (int x = 0; x <= 400; ++x) {
        for (int y = 0; y <= 253; ++y) {
            const bool corner = (x < 20 || x > 380) && (y < 20 || y > 233);
            if (!corner && !IsFace(x, y)) {
                Fail("face has a hole at " + std::to_string(x) + "," + std::to_string(y));
            }
        }
    }
    for (int y = 17; y <= 240; ++y) {
        if (!IsShadow(401, y) || !IsShadow(402, y)) {
            Fail("no shadow at the right edge in row " + std::to_string(y));
        }
    }
    for (int x = 17; x <= 387; ++x) {
        if (!IsShadow(x, 254) || !IsShadow(x, 255)) {
            Fail("no shadow at the bottom edge in column " + std::to_string(x));
        }
    }
}

} // namespace artgen
