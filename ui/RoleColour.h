// A control's colour for one role, the same in every colour group: a disabled
// field keeps its state colour, and the card's captions stay as dark while
// their frame is disabled.
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace ui {

// Writes the colour unless the control has it already: resolving a new
// palette is a good part of the work of a keystroke.
void SetRoleColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour);

} // namespace ui
