#include "ui/CheckButton.h"

CheckButton::CheckButton(QWidget* parent) : QPushButton(parent) {
    setCheckable(true);
    connect(this, &QPushButton::toggled, this, &CheckButton::Click);
}
