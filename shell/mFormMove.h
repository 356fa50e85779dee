#pragma once

#include <QPointF>
#include <Qt>

class QWidget;

namespace shell {

// One drag step, for every mouse move over the window's bare surface.
void FormMove(QWidget& window, Qt::MouseButtons buttons, QPointF globalPos, float margin);

} // namespace shell
