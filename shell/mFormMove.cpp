/*
 * Moves a window with the mouse and snaps it to the screen's edges and to a taskbar at the top or
 * bottom. FormMove turns pixels into twips relative to the screen's corner, lets DragStep do the
 * arithmetic, and turns the result back into whole pixels. The anchor carries over between calls:
 * a move without a button has to set it before a drag can use it.
 */
#include "shell/mFormMove.h"

#include "shell/NativeWindow.h"
#include "shell/Twips.h"

#include <QGuiApplication>
#include <QRect>
#include <QRectF>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace shell {

TaskbarRect TaskbarFromScreen(const QRect& geometry, const QRect& available) {
    // Right and bottom exclusive, relative to the screen's own corner.
    const int width = geometry.width();
    const int height = geometry.height();
    // QRect's bottom() and right() are inclusive, hence the + 1 below. On a 1920 x 1080 screen
    // with the lowest 40 rows reserved, free.bottom() is 1039 and the result is {0, 1040, 1920,
    // 1080}.
    const QRect free = available.translated(-geometry.topLeft());
    if (free.bottom() + 1 < height)
        return {0, free.bottom() + 1, width, height};
    if (free.top() > 0)
        return {0, 0, width, free.top()};
    if (free.left() > 0)
        return {0, 0, free.left(), height};
    if (free.right() + 1 < width)
        return {free.right() + 1, 0, width, height};
    return {};
}

// A bar less high than the screen lies along the top or bottom; one of full height stands at a
// side. An all-zero rectangle comes out as TaskbarTop with height 0, which limits nothing in
// DragStep.
std::int16_t TaskbarEdge(const TaskbarRect& rc, float screenHeight) {
    const std::int32_t thickness = rc.bottom - rc.top;
    if (screenHeight > static_cast<float>(thickness))
        return rc.top > 0 ? TaskbarBottom : TaskbarTop;
    return rc.left > 0 ? TaskbarRight : TaskbarLeft;
}

std::int32_t TaskbarHeight(const TaskbarRect& rc, float screenHeight) {
    std::int32_t bottom = rc.bottom;
    // A panel that reaches below the screen counts only down to its edge.
    if (static_cast<float>(rc.bottom) > screenHeight)
        bottom = static_cast<std::int32_t>(std::nearbyint(screenHeight));
    return bottom - rc.top;
}

// Buttons add up, so left and right together give 3, which DragStep treats as no drag.
std::int16_t ButtonMask(Qt::MouseButtons buttons) {
    if (buttons == Qt::NoButton)
        return 0;
    if (buttons == Qt::LeftButton)
        return 1;
    std::int16_t mask = 0;
    if (buttons & Qt::LeftButton)
        mask |= 1;
    if (buttons & Qt::RightButton)
        mask |= 2;
    if (buttons & Qt::MiddleButton)
        mask |= 4;
    // Any further button still makes the mask something other than 0 or 1.
    if (buttons & ~(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton))
        mask |= 8;
    return mask;
}

std::optional<QPointF> DragStep(QPointF& anchor, std::int16_t button, QPointF pointer,
                                const QRectF& window, const DragScreen& screen, float margin) {
    double topLimit = 0;
    double bottomLimit = screen.height;
    // Only bars at the top or bottom narrow the range; one at a side is ignored. With 15 twips per
    // pixel, a 40 pixel bar at the bottom of 1080 rows moves the limit from 16200 to 15600.
    if (screen.taskbarEdge == TaskbarBottom)
        bottomLimit = screen.height - screen.taskbarHeight * screen.ty;
    else if (screen.taskbarEdge == TaskbarTop)
        topLimit = screen.taskbarHeight * screen.ty;

    if (button == 0)
        anchor = pointer;
    if (button != 1)
        return std::nullopt;

    // The window shifts by as much as the pointer has left the anchor: at left 3000 with anchor
    // 300 and pointer 450, the new left is 3150.
    double newTop = pointer.y() + (window.top() - anchor.y());
    double newLeft = pointer.x() + (window.left() - anchor.x());
    const double w = window.width();
    const double h = window.height();

    // A margin of 10 at 15 twips per pixel snaps within 150 twips, and also pulls back a window
    // that is past the edge. Right and bottom are tested last, so they win where both sides apply.
    if (margin > -1) {
        if (newLeft <= margin * screen.tx)
            newLeft = 0;
        if (newTop <= topLimit + margin * screen.ty)
            newTop = topLimit;
        if (newLeft + w >= screen.width - margin * screen.tx)
            newLeft = screen.width - w;
        if (newTop + h >= bottomLimit - margin * screen.ty)
            newTop = bottomLimit - h;
    }
    return QPointF(newLeft, newTop);
}

void FormMove(QWidget& window, QPointF& anchor, Qt::MouseButtons buttons, QPointF globalPos,
              float margin) {
    QScreen* screen = window.screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;

    // Everything relative to the screen's corner, in twips. The pointer is
    // taken relative to where the window is now, not where the event saw it,
    // so a window that has not caught up with the last move does not jitter.
    const QRect geometry = screen->geometry();
    DragScreen s;
    const TwipsPerPixel twips = TwipsPerPixelOf(screen);
    s.tx = twips.x;
    s.ty = twips.y;
    s.width = geometry.width() * s.tx;
    s.height = geometry.height() * s.ty;
    const TaskbarRect taskbar = QueryTaskbar(*screen);
    s.taskbarEdge = TaskbarEdge(taskbar, static_cast<float>(geometry.height()));
    s.taskbarHeight = TaskbarHeight(taskbar, static_cast<float>(geometry.height()));

    const QPoint corner = window.pos() - geometry.topLeft();
    const QRectF place(corner.x() * s.tx, corner.y() * s.ty, window.width() * s.tx,
                       window.height() * s.ty);
    const QPointF pointer((globalPos.x() - window.x()) * s.tx, (globalPos.y() - window.y()) * s.ty);

    const std::optional<QPointF> to =
        DragStep(anchor, ButtonMask(buttons), pointer, place, s, margin);
    // No result means no drag; at most the anchor was updated.
    if (!to)
        return;
    // Rounded to whole pixels before the screen's corner is added back: 3150 twips at 15 per pixel
    // are 210, or 2130 on a screen that starts at 1920.
    const QPoint pixels(static_cast<int>(std::nearbyint(to->x() / s.tx)),
                        static_cast<int>(std::nearbyint(to->y() / s.ty)));
    window.move(pixels + geometry.topLeft());
}

} // namespace shell
