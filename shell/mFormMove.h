#pragma once

#include <QPointF>
#include <Qt>

#include <cstdint>
#include <optional>

class QRect;
class QRectF;
class QWidget;

namespace shell {

// One drag step, for every mouse move over the window's bare surface. anchor
// is where the pointer was on the window at the last move without a button
// (twips); the window keeps it from one move to the next.
void FormMove(QWidget& window, QPointF& anchor, Qt::MouseButtons buttons, QPointF globalPos,
              float margin);

// The taskbar's rectangle in pixels, right and bottom exclusive; all zero when
// there is none.
struct TaskbarRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const TaskbarRect&, const TaskbarRect&) = default;
};

enum TaskbarSide : std::int16_t {
    TaskbarLeft = 0,
    TaskbarRight = 1,
    TaskbarTop = 2,
    TaskbarBottom = 3
};

// The strip a panel reserves between the screen's full and available area,
// relative to the screen's top-left corner. A strip at the top or bottom wins
// over one at a side.
TaskbarRect TaskbarFromScreen(const QRect& geometry, const QRect& available);

// screenHeight in pixels.
std::int16_t TaskbarEdge(const TaskbarRect& rc, float screenHeight);
std::int32_t TaskbarHeight(const TaskbarRect& rc, float screenHeight);

// The screen as one drag step sees it: twips per pixel, size in twips and the
// taskbar's side and thickness (pixels).
struct DragScreen {
    double tx = 15;
    double ty = 15;
    double width = 0;
    double height = 0;
    std::int16_t taskbarEdge = TaskbarTop;
    std::int32_t taskbarHeight = 0;
};

// 0 no button, 1 the left button alone, anything else another button or a
// combination.
std::int16_t ButtonMask(Qt::MouseButtons buttons);

// The arithmetic of FormMove in twips: pointer is relative to the window's
// top-left corner, window its current place and size, margin in pixels (-1 or
// less: no snapping). Without a button the anchor follows the pointer; with
// the left button alone the result is the window's new top-left corner;
// otherwise nothing happens.
std::optional<QPointF> DragStep(QPointF& anchor, std::int16_t button, QPointF pointer,
                                const QRectF& window, const DragScreen& screen, float margin);

} // namespace shell
