#include "ui/CheckButton.h"

#include <QEvent>

namespace ui {

CheckButton::CheckButton(QWidget* parent) : QPushButton(parent) {
    setCheckable(true);
    // Enter toggles the focused box, as Space does.
    setAutoDefault(true);
    connect(this, &QPushButton::toggled, this, &CheckButton::Click);
}

bool CheckButton::event(QEvent* event) {
    // Its access key switches it at once, as a check box's does. A push
    // button would take the focus first and switch a moment later, so a
    // screen reader would describe it in the state it is leaving.
    if (event->type() == QEvent::Shortcut && isEnabled()) {
        click();
        return true;
    }
    return QPushButton::event(event);
}

} // namespace ui
