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
}

void ComboBox::SetText(const QString& text) {
    if (text == currentText())
        emit Change();
    else
        setEditText(text);
}
