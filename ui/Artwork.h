// The pictures, icon and cursors compiled into the program.
#pragma once

class QCursor;
class QIcon;
class QImage;

namespace artwork {

// The card sides as drawn, with their transparent corners.
QImage CardFront();
QImage CardBack();
QIcon AppIcon();
QCursor InvertingArrowCursor();
QCursor WhiteArrowCursor();
QCursor HandCursor();

} // namespace artwork
