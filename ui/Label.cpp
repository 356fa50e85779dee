#include "ui/Label.h"

#include <QMouseEvent>

Label::Label(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(false);
    setMargin(0);
    setIndent(0);
}

void Label::SetCaption(const QString& text) {
    const int centre = geometry().center().x();
    setText(text);
    adjustSize();
    if (centred_)
        move(centre - width() / 2, y());
}

void Label::SetCentred(bool centred) {
    centred_ = centred;
    setAlignment(centred ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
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
