#pragma once

#include <QFrame>

// A container with its own background colour.
class Frame : public QFrame {
    Q_OBJECT
public:
    explicit Frame(QWidget* parent = nullptr);

    void SetBackColour(const QColor& colour);
};
