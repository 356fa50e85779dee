#include "shell/Placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace shell {

namespace {

// Whole pixels in double: a rectangle as [left, right) x [top, bottom).
struct Box {
    double left, top, right, bottom;
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
};

Box Intersect(const Box& a, const Box& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

Box FromRect(const QRect& r) {
    // QRect's right() is inclusive; widths come from width() so that an empty
    // rectangle stays empty.
    const double left = r.x();
    const double top = r.y();
    return {left, top, left + std::max(0, r.width()), top + std::max(0, r.height())};
}

// A corner of the square at distance (dx, dy) from the face's nearest edges
// lies on the face unless it sits in the see-through cut-out of that corner.
bool InsideCorner(double dx, double dy, double radius) {
    if (dx >= radius || dy >= radius)
        return true;
    const double ax = radius - dx;
    const double ay = radius - dy;
    return ax * ax + ay * ay <= radius * radius;
}

} // namespace

bool Reachable(double left, double top, const WindowFace& face, std::span<const QRect> screens) {
    if (!std::isfinite(left) || !std::isfinite(top))
        return false;
    left = std::round(left);
    top = std::round(top);
    const Box faceBox{left + face.face.x(), top + face.face.y(),
                      left + face.face.x() + face.face.width(),
                      top + face.face.y() + face.face.height()};
    const double side = kReachableSide;
    const double radius = std::clamp<double>(face.cornerRadius, 0.0,
                                             std::min(face.face.width(), face.face.height()) / 2.0);
    for (const QRect& screen : screens) {
        const Box shown = Intersect(faceBox, FromRect(screen));
        if (shown.Width() < side || shown.Height() < side)
            continue;
        // Of all squares inside the shown part, the one nearest the face's
        // centre avoids the rounded corners best: the face is symmetric and
        // shrinks towards its corners along both axes.
        const double centreX = (faceBox.left + faceBox.right) / 2 - side / 2;
        const double centreY = (faceBox.top + faceBox.bottom) / 2 - side / 2;
        const double x = std::clamp(centreX, shown.left, shown.right - side);
        const double y = std::clamp(centreY, shown.top, shown.bottom - side);
        const double fromLeft = x - faceBox.left;
        const double fromTop = y - faceBox.top;
        const double fromRight = faceBox.right - (x + side);
        const double fromBottom = faceBox.bottom - (y + side);
        if (InsideCorner(fromLeft, fromTop, radius) && InsideCorner(fromRight, fromTop, radius) &&
            InsideCorner(fromLeft, fromBottom, radius) &&
            InsideCorner(fromRight, fromBottom, radius))
            return true;
    }
    return false;
}

QPoint StartPlace(double left, double top, const WindowFace& face, std::span<const QRect> screens,
                  QPoint fallback) {
    if (!Reachable(left, top, face, screens))
        return fallback;
    left = std::round(left);
    top = std::round(top);
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    if (left < kLow || left > kHigh || top < kLow || top > kHigh)
        return fallback;
    return {static_cast<int>(left), static_cast<int>(top)};
}

} // namespace shell
