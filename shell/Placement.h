#pragma once

#include <QPoint>
#include <QRect>

#include <span>

namespace shell {

// The part of a window the user can see and grab: an opaque face inside the
// window's rectangle (relative to its top-left corner) with rounded corners,
// which are see-through like the shadow strip beside the face.
struct WindowFace {
    QRect face;
    int cornerRadius = 0;
};

// The side of the opaque square that must lie on one screen for the user to
// find the window and drag it.
inline constexpr int kReachableSide = 32;

// True when a window whose top-left corner stands at (left, top) shows a
// kReachableSide square of its face on one of the screens. Any double is
// taken: a value that is not finite, or lies beyond every screen, is not
// reachable, and nothing is converted to int before that is known.
bool Reachable(double left, double top, const WindowFace& face, std::span<const QRect> screens);

// Where a window stored at (left, top) starts: there (rounded to whole
// pixels) when it is reachable, otherwise at fallback.
QPoint StartPlace(double left, double top, const WindowFace& face, std::span<const QRect> screens,
                  QPoint fallback);

} // namespace shell
