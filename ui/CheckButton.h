#pragma once

#include <QPushButton>

namespace ui {

// A check box drawn as a push button that stays pressed while checked. Click
// follows every change of the checked state, whether the user or code made it.
class CheckButton : public QPushButton {
    Q_OBJECT
public:
    explicit CheckButton(QWidget* parent = nullptr);

Q_SIGNALS:
    void Click();

protected:
    bool event(QEvent* event) override;
};

} // namespace ui
