#include "ui/CheckButton.h"

CheckButton::CheckButton(QWidget* parent) : QPushButton(parent) {
    setCheckable(true);
    // Enter toggles the focused box, as Space does.
    setAutoDefault(true);
    connect(this, &QPushButton::toggled, this, &CheckButton::Click);
}
