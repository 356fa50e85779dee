#pragma once

#include <QLineEdit>

// A line edit with the events the card's handlers are written against: a
// key-press that runs before the character is inserted and may replace or
// drop it, got focus, validate, and a change event that code writes
// raise as well.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    // A write from code: Change follows at once when the text changes; the
    // same text again is no change.
    void SetText(const QString& text);
    // The face's colour, also while disabled; a colour it has already is not set again.
    void SetBackColour(const QColor& colour);

    // The character code a key press carries, or -1 for a key that types
    // nothing (arrows, Tab, Delete, bare modifiers). Ctrl+Backspace carries
    // DEL (127), a compatibility character the plain one ("¹": "1").
    static int CharCode(const QKeyEvent& event);

    // The ring that marks a frameless box with the focus.
    QColor RingColour() const;

Q_SIGNALS:
    void Change();
    // *code may be replaced; 0 drops the key.
    void KeyPress(int* code);
    // The key KeyPress saw has been dealt with: its character is in, or dropped.
    void KeyHandled();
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
    // One character typed by other means than a key of its own (a dead key
    // or compose sequence): filtered as a key, then inserted.
    void TypeCharacter(char32_t character);
};
