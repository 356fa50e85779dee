// What the rooms of the card window share: its fonts, its placing of a
// control by layout name and the colour keyed out of the window's outline.
#pragma once

#include <QFont>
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

inline void Place(QWidget* w, layout::ControlName name) {
    const layout::Place& p = name.place();
    w->setGeometry(layout::ToPixels(p.left), layout::ToPixels(p.top), layout::ToPixels(p.width),
                   layout::ToPixels(p.height));
}

template <typename W> W* Make(QWidget* parent, layout::ControlName control) {
    auto* w = new W(parent);
    const std::string_view name = control.name();
    w->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    Place(w, control);
    return w;
}

} // namespace form1
