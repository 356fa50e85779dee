#include "ui/Frame.h"

Frame::Frame(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
}

void Frame::SetBackColour(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    setAutoFillBackground(true);
}
