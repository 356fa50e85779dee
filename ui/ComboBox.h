#pragma once

#include <QComboBox>

namespace ui {

// An editable combo box that takes any text: Change follows every change of
// its text, also from code; Click follows a choice from the list. It is
// drawn compact, with a narrow arrow, so that a small box still shows its
// whole text, and its list is as wide as its widest item.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    QString Text() const { return currentText(); }
    // A write from code: Change follows at once when the text changes; the
    // same text again is no change.
    void SetText(const QString& text);

    void showPopup() override;

Q_SIGNALS:
    void Change();
    void Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Chooses the item next to the text's (-1 up, +1 down); a text that is
    // no item starts from the first one.
    void Step(int direction);
};

} // namespace ui
