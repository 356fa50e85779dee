// The pictures, icon and cursors compiled into the program.
#pragma once

class QCursor;
class QIcon;
class QImage;

namespace ui {

namespace artwork {

// The card sides as drawn, with their transparent corners.
QImage CardFront();
QImage CardBack();
// The same sides drawn at twice the size, with a device pixel ratio of 2, for
// screens that scale the window: 403 x 256 logical pixels still.
QImage CardFront2x();
QImage CardBack2x();
QIcon AppIcon();
QCursor InvertingArrowCursor();
QCursor WhiteArrowCursor();
QCursor HandCursor();

} // namespace artwork

} // namespace ui
