#include "ui/Label.h"

#include <QMouseEvent>

#include "ui/RoleColour.h"

Label::Label(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(false);
    setMargin(0);
    setIndent(0);
}

void Label::SetCaption(const QString& text) {
    // The same caption again is no change to draw.
    if (text == this->text())
        return;
    setText(text);
    adjustSize();
    if (centred_)
        move((centreX2_ - width()) / 2, y());
}

void Label::SetCentred(bool centred) {
    centred_ = centred;
    centreX2_ = 2 * x() + width();
    setAlignment(centred ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
}

void Label::MoveTo(int x, int y) {
    if (centred_)
        centreX2_ += 2 * (x - this->x());
    move(x, y);
}

void Label::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit Click();
}

void Label::SetForeColour(const QColor& colour) {
    SetRoleColour(*this, QPalette::WindowText, colour);
}
