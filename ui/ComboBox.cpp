#include "ui/ComboBox.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QWheelEvent>

namespace ui {

namespace {

// The platform's combo box spends some twenty pixels on its arrow and frame,
// which leaves a box of the card's 35 pixels room for one digit only.
class CompactComboStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    static constexpr int kFrame = 1;
    static constexpr int kArrowWidth = 9;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override {
        if (control != CC_ComboBox)
            return QProxyStyle::subControlRect(control, option, sub, widget);
        const QRect inner = option->rect.adjusted(kFrame, kFrame, -kFrame, -kFrame);
        switch (sub) {
        case SC_ComboBoxArrow:
            return visualRect(
                option->direction, option->rect,
                QRect(inner.right() - kArrowWidth + 1, inner.top(), kArrowWidth, inner.height()));
        case SC_ComboBoxEditField:
            return visualRect(option->direction, option->rect,
                              inner.adjusted(1, 0, -kArrowWidth, 0));
        case SC_ComboBoxFrame:
            return option->rect;
        default:
            return QProxyStyle::subControlRect(control, option, sub, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (control != CC_ComboBox || combo == nullptr) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QPalette& pal = option->palette;
        // Frame and face.
        painter->save();
        painter->setPen(pal.color(QPalette::Mid));
        painter->setBrush(pal.brush(QPalette::Base));
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        // The arrow's button and the arrow.
        const QRect arrow = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
        painter->fillRect(arrow, pal.brush(QPalette::Button));
        QStyleOption glyph = *option;
        glyph.rect = arrow;
        painter->restore();
        proxy()->drawPrimitive(PE_IndicatorArrowDown, &glyph, painter, widget);
    }
};

} // namespace

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    auto* compact = new CompactComboStyle();
    compact->setParent(this);
    setStyle(compact);
    setEditable(true);
    lineEdit()->setTextMargins(-1, 0, -1, 0);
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
    if (text != currentText())
        setEditText(text);
}

void ComboBox::showPopup() {
    QAbstractItemView* list = view();
    list->setTextElideMode(Qt::ElideNone);
    const int scrollBar = list->verticalScrollBar()->sizeHint().width();
    const int frame = 2 * list->frameWidth();
    list->setMinimumWidth(list->sizeHintForColumn(0) + scrollBar + frame + 2);
    QComboBox::showPopup();
    // The list opens at the item the text names, not at the last one chosen.
    const int at = findText(currentText(), Qt::MatchExactly);
    if (at >= 0) {
        const QModelIndex item = model()->index(at, modelColumn(), rootModelIndex());
        list->setCurrentIndex(item);
        list->scrollTo(item, QAbstractItemView::PositionAtTop);
    }
}

void ComboBox::Step(int direction) {
    if (count() == 0)
        return;
    const int at = findText(currentText(), Qt::MatchExactly);
    const int to = at < 0 ? 0 : std::clamp(at + direction, 0, count() - 1);
    if (to == at)
        return;
    setCurrentIndex(to);
    // The index may have been there already while the text was another.
    setEditText(itemText(to));
    Q_EMIT activated(to);
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        Step(event->key() == Qt::Key_Up ? -1 : 1);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void ComboBox::wheelEvent(QWheelEvent* event) {
    // A wheel turned over a box on the way to somewhere else changes nothing.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    const int delta = event->angleDelta().y();
    if (delta != 0)
        Step(delta > 0 ? -1 : 1);
    event->accept();
}

} // namespace ui
