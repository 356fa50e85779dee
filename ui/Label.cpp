/*
 * Shows a caption whose size follows its text, and turns a left press and release on it into a
 * click. SetCaption sizes and places the label, and paintEvent asks InkRect whether a repaint
 * touches the glyphs. Both remember their measurements per caption, so a change of font, style or
 * alignment has to clear what it makes stale.
 */
#include "ui/Label.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTextDocument>

#include "ui/RoleColour.h"

namespace ui {

Label::Label(QWidget* parent) : QLabel(parent) {
    // InkRect measures from contentsRect, which counts neither margin nor indent, so both must
    // stay zero.
    setAutoFillBackground(false);
    setMargin(0);
    setIndent(0);
}

void Label::SetCaption(const QString& text) {
    // The same caption again is no change to draw.
    if (text == this->text())
        return;
    setText(text);
    if (const auto known = sizes_.constFind(text); known != sizes_.constEnd()) {
        resize(*known);
    } else {
        adjustSize();
        // A label that is given ever new texts keeps only the latest few.
        if (sizes_.size() >= 16)
            sizes_.clear();
        sizes_.insert(text, size());
    }
    // With x 10 and width 41 the doubled centre is 61: a width of 30 then gives x 15, and 41 again
    // gives 10.
    if (centred_)
        move((centreX2_ - width()) / 2, y());
}

void Label::SetCentred(bool centred) {
    centred_ = centred;
    centreX2_ = 2 * x() + width();
    setAlignment(centred ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
    // The remembered rectangles were placed by the old alignment.
    inks_.clear();
}

void Label::MoveTo(int x, int y) {
    // A plain move would be undone by the next caption, which works x out from the doubled centre.
    if (centred_)
        centreX2_ += 2 * (x - this->x());
    move(x, y);
}

void Label::mousePressEvent(QMouseEvent* event) {
    // Another button pressed meanwhile calls the click off.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        Q_EMIT Click();
}

void Label::paintEvent(QPaintEvent* event) {
    // Captions lie over and under the fields; a field's repaint that only
    // grazes a caption's empty margin would otherwise lay out and draw the
    // whole caption again for pixels that stay as they are.
    const QRect ink = InkRect();
    if (!ink.isNull() && !event->region().intersects(ink))
        return;
    QLabel::paintEvent(event);
}

void Label::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        inks_.clear();
        sizes_.clear();
    }
    QLabel::changeEvent(event);
}

QRect Label::InkRect() {
    const QString caption = text();
    if (const auto known = inks_.constFind(caption);
        known != inks_.constEnd() && known->width == width())
        return known->rect;
    if (inks_.size() >= 16)
        inks_.clear();
    // Stored empty first, so that the early return below also remembers that the place is unknown.
    QRect& ink = inks_.insert(caption, Ink{width(), QRect()})->rect;
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
    const bool plain = textFormat() == Qt::PlainText ||
                       (textFormat() == Qt::AutoText && !Qt::mightBeRichText(caption));
    if (caption.isEmpty() || !plain || wordWrap() || caption.contains(QLatin1Char('\n')) ||
        (vertical != Qt::AlignTop && vertical != Qt::AlignVCenter) ||
        (horizontal != Qt::AlignLeft && horizontal != Qt::AlignHCenter) || !pixmap().isNull())
        return ink;
    const QFontMetrics metrics(font());
    const QRect glyphs = metrics.tightBoundingRect(caption);
    const QRect box = contentsRect();
    const int x = horizontal == Qt::AlignLeft
                      ? box.left()
                      : box.left() + (box.width() - metrics.horizontalAdvance(caption)) / 2;
    const int y =
        vertical == Qt::AlignTop ? box.top() : box.top() + (box.height() - metrics.height()) / 2;
    const int slack = 2;
    // The glyphs are measured from the baseline: with the box top at 0, an ascent of 12 and glyphs
    // starting at -9, the ink starts at 3, or 1 with the slack. Too small a rectangle would leave
    // glyphs undrawn; too large a one only costs repaints.
    ink = glyphs.translated(x, y + metrics.ascent()).adjusted(-slack, -slack, slack, slack);
    return ink;
}

void Label::SetForeColour(const QColor& colour) {
    SetRoleColour(*this, QPalette::WindowText, colour);
}

} // namespace ui
