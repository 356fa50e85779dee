/*
 * Compares the widget's palette with the wanted colour and sets a changed copy only on a
 * difference.
 */
#include "ui/RoleColour.h"

#include <QWidget>

namespace ui {

namespace {

bool HasRoleColour(const QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    const QPalette& p = widget.palette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QBrush& brush = p.brush(group, role);
        // A matching default is not enough: the brush must have been set explicitly.
        if (!p.isBrushSet(group, role) || brush.style() != Qt::SolidPattern ||
            brush.color() != colour)
            return false;
    }
    return true;
}

} // namespace

void SetRoleColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    if (HasRoleColour(widget, role, colour))
        return;
    QPalette p = widget.palette();
    // Without a group argument this sets all three groups.
    p.setColor(role, colour);
    widget.setPalette(p);
}

} // namespace ui
