// What the rooms of the card window share: its fonts, its placing of a
// control by layout name, its colour writes and the colour keyed out of the
// window's outline.
#pragma once

#include <QFont>
#include <QLineEdit>
#include <QPalette>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string_view>

#include "ui/Layout.h"

namespace form1 {

inline constexpr std::uint32_t kKeyColour = 0x00FF00FF;

inline QFont MakeFont(const char* family, double points, bool bold) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(layout::PointsToPixels(points));
    font.setBold(bold);
    return font;
}

inline void Place(QWidget* w, std::string_view name) {
    const layout::Place& p = layout::PlaceOf(name);
    w->setGeometry(layout::ToPixels(p.left), layout::ToPixels(p.top), layout::ToPixels(p.width),
                   layout::ToPixels(p.height));
}

// Whether a control has this colour set for the role in every group already.
// Setting it again would change nothing, yet resolving the palette is a good
// part of the work of a keystroke.
inline bool HasColour(const QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    const QPalette& p = w->palette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QBrush& brush = p.brush(group, role);
        if (!p.isBrushSet(group, role) || brush.style() != Qt::SolidPattern ||
            brush.color() != colour)
            return false;
    }
    return true;
}

inline void SetTextColour(QWidget* w, const QColor& colour) {
    if (HasColour(w, QPalette::WindowText, colour))
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

// A disabled field keeps its state colour, so every colour group gets it.
inline void SetBackColour(QLineEdit* w, const QColor& colour) {
    if (HasColour(w, QPalette::Base, colour))
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

template <typename W> W* Make(QWidget* parent, std::string_view name) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    Place(w, name);
    return w;
}

} // namespace form1
