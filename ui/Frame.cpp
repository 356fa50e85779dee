#include "ui/Frame.h"

#include "ui/RoleColour.h"

namespace ui {

Frame::Frame(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
}

void Frame::SetBackColour(const QColor& colour) {
    SetRoleColour(*this, QPalette::Window, colour);
    setAutoFillBackground(true);
}

} // namespace ui
