#pragma once

#include <QLineEdit>

#include <optional>

#include "mrz/KeyFilter.h"

namespace ui {

// A line edit with the events the card's handlers are written against: got
// focus (which selects the text), validate, and a change event that code
// writes raise as well. A box that is one of the card's number boxes passes
// each typed character through the core's filter for that box before it
// reaches the text.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    // Typed characters go through the filter for this box from now on.
    void FilterAs(mrz::InputBox box);

    // A write from code: Change follows at once when the text changes; the
    // same text again is no change.
    void SetText(const QString& text);
    // The face's colour, also while disabled; a colour it has already is not set again.
    void SetBackColour(const QColor& colour);
    void CaretToEnd();

    // The ring that marks a frameless box with the focus.
    QColor RingColour() const;

Q_SIGNALS:
    void Change();
    // The box is full, or Enter was pressed: the character is in, and the
    // focus is to move on.
    void Advance();
    // Backspace in the empty box: the focus is to go back.
    void JumpBack();
    void GotFocus();
    // The focus is about to leave for another control of the window.
    void Validate();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The filter's word on a character; nothing where the box has no filter.
    std::optional<mrz::KeyOutcome> Judge(int code);
    // One character typed by other means than a key of its own (a dead key
    // or compose sequence): filtered as a key, then inserted.
    void TypeCharacter(char32_t character);

    std::optional<mrz::InputBox> filter_;
};

} // namespace ui
