#pragma once

class QWidget;

namespace shell {

// Keeps the window above normal windows (or not) and shows it at its place.
void SetOnTop(QWidget& window, bool onTop);

} // namespace shell
