#pragma once

#include <QLabel>

// A transparent caption that sizes itself to its text and reports clicks.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    // Sizes the label to the new text; a centred label keeps its centre.
    void SetCaption(const QString& text);
    QString Caption() const { return text(); }
    void SetCentred(bool centred);

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool centred_ = false;
    bool pressed_ = false;
};
