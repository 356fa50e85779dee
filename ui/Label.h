#pragma once

#include <QHash>
#include <QLabel>

namespace ui {

// A transparent caption that sizes itself to its text and reports clicks.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    // Sizes the label to the new text; a centred label stays on its centre.
    void SetCaption(const QString& text);
    QString Caption() const { return text(); }
    // A centred label keeps the centre of its place at this call.
    void SetCentred(bool centred);
    // Moves the label; a centred one takes its new centre from here.
    void MoveTo(int x, int y);
    // The text's colour, also while disabled; a colour it has already is not set again.
    void SetForeColour(const QColor& colour);

Q_SIGNALS:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Where the caption's glyphs can put ink, with a pixel to spare; empty
    // when that is not known (rich or multi-line text, other alignments).
    QRect InkRect();
    bool centred_ = false;
    // Twice the centre's x, so that an odd width needs no rounding: taking
    // the centre from the current place instead would drift a pixel on
    // every caption of even width.
    int centreX2_ = 0;
    bool pressed_ = false;
    // The size each caption took, so that a caption shown before is not
    // laid out again to be measured: the verdict changes back and forth
    // between a few texts while a field is typed.
    QHash<QString, QSize> sizes_;
    // InkRect's answer for each caption, and the width it was worked out
    // for: measuring the glyphs costs more than painting the card under them.
    struct Ink {
        int width;
        QRect rect;
    };
    QHash<QString, Ink> inks_;
};

} // namespace ui
