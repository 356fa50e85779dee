#include "ui/ComboBox.h"

#include <QLineEdit>

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // The text is the value: no completion may alter what is typed, and Enter
    // must not grow the list.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::editTextChanged, this, &ComboBox::Change);
    connect(this, &QComboBox::activated, this, &ComboBox::Click);
    // Leaving the box with a typed text that matches an item is no choice
    // from the list: it must not compose again (after a clear, say).
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
}

void ComboBox::SetText(const QString& text) {
    if (text == currentText())
        emit Change();
    else
        setEditText(text);
}
