#pragma once

#include <QFrame>

namespace ui {

// A container with its own background colour.
class Frame : public QFrame {
    Q_OBJECT
public:
    explicit Frame(QWidget* parent = nullptr);

    // A colour it has already is not set again.
    void SetBackColour(const QColor& colour);
};

} // namespace ui
