// What the rooms of the card window share: its fonts, its placing of a
// control by layout name and the colour keyed out of the window's outline.
#pragma once

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <functional>
#include <string_view>

#include "ui/Layout.h"

namespace ui {

namespace form1 {

inline constexpr std::uint32_t kKeyColour = 0x00FF00FF;

inline QFont MakeFont(const char* family, double points, bool bold) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(layout::PointsToPixels(points));
    font.setBold(bold);
    return font;
}

// Hands each key that reaches a window to a handler before the window passes
// it to the control with the focus; true keeps it from the control. It
// watches the window, not the application, so it sees a key once and after
// the application's own filters. A screen reader's bridge is one of those:
// it holds each key back until the screen reader has heard it, then sends
// it again.
class KeyPreview : public QObject {
public:
    KeyPreview(QWindow* window, QObject* owner, std::function<bool(const QKeyEvent&)> handler)
        : QObject(owner), handler_(std::move(handler)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            return handler_(*static_cast<const QKeyEvent*>(event));
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(const QKeyEvent&)> handler_;
};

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

} // namespace ui
