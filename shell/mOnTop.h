#pragma once

class QRect;
class QRectF;
class QWidget;

namespace shell {

// Keeps the window above normal windows (or not) and shows it at its place.
void SetOnTop(QWidget& window, bool onTop);

// A rectangle in twips converted to pixels, each value rounded to the nearest
// integer, halves to even.
QRect PixelRect(const QRectF& twips, double tx, double ty);

} // namespace shell
