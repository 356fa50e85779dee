#pragma once

#include <QComboBox>

// An editable combo box that takes any text: Change follows every change of
// its text, also from code; Click follows a choice from the list.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    QString Text() const { return currentText(); }
    // A write from code: Change follows at once, even when the text stays the same.
    void SetText(const QString& text);

signals:
    void Change();
    void Click();
};
