#include "ui/TextBox.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>

#include "ui/Accessibility.h"
#include "ui/CodePoints.h"
#include "ui/Keys.h"
#include "ui/RoleColour.h"

namespace ui {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &TextBox::Change);
    // Text reaches a box by keys, filtered, or by paste; a dropped text
    // would be a third way past the filter.
    setAcceptDrops(false);
}

void TextBox::SetText(const QString& text) {
    if (text != this->text())
        setText(text);
}

void TextBox::SetBackColour(const QColor& colour) {
    SetRoleColour(*this, QPalette::Base, colour);
}

void TextBox::FilterAs(mrz::InputBox box) {
    filter_ = box;
}

void TextBox::CaretToEnd() {
    deselect();
    setCursorPosition(static_cast<int>(text().size()));
}

std::optional<mrz::KeyOutcome> TextBox::Judge(int code) {
    if (!filter_)
        return std::nullopt;
    const mrz::KeyOutcome outcome = mrz::FilterKey(*filter_, code, codepoints::Count(text()));
    if (outcome.beep)
        QApplication::beep();
    return outcome;
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    const int code = keys::CharCode(*event);
    const std::optional<mrz::KeyOutcome> outcome = code < 0 ? std::nullopt : Judge(code);
    if (!outcome) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (outcome->jumpBack) {
        Q_EMIT JumpBack();
        return;
    }
    auto typeAs = [&](int key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QKeyEvent replaced(event->type(), key, modifiers, text, event->isAutoRepeat(),
                           event->count());
        QLineEdit::keyPressEvent(&replaced);
        event->setAccepted(replaced.isAccepted());
    };
    if (outcome->code == mrz::key::kBackspace) {
        // Ctrl+H types Backspace's code too; the line edit knows Backspace
        // only by its key.
        typeAs(Qt::Key_Backspace, Qt::NoModifier, codepoints::Text(mrz::key::kBackspace));
    } else if (outcome->code != 0) {
        const QString typed = codepoints::Text(static_cast<char32_t>(outcome->code));
        if (typed == event->text())
            QLineEdit::keyPressEvent(event);
        else
            typeAs(event->key(), event->modifiers(), typed);
    }
    // The focus moves on once the character is in.
    if (outcome->advance)
        Q_EMIT Advance();
}

QColor TextBox::RingColour() const {
    return palette().color(QPalette::Active, QPalette::Highlight).darker(160);
}

void TextBox::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    // A field without a frame lies flush in the printed line: the caret
    // alone is hard to find, so the field with the focus gets a ring, darker
    // than the selection so that it shows around a selected text as well.
    if (hasFrame() || !hasFocus())
        return;
    // The four sides as fills: a stroked rectangle goes through the
    // outline rasteriser, which costs as much again as the rest of a
    // keystroke's painting of the box.
    const int w = width(), h = height();
    const QRect sides[] = {{0, 0, w, 1}, {0, h - 1, w, 1}, {0, 1, 1, h - 2}, {w - 1, 1, 1, h - 2}};
    const QRegion dirty = event->region();
    QPainter painter(this);
    const QColor ring = RingColour();
    for (const QRect& side : sides) {
        if (dirty.intersects(side))
            painter.fillRect(side, ring);
    }
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    {
        // The selection is read out with the focus: told on its own as
        // well, the text would be heard twice.
        const accessibility::Quiet quiet;
        selectAll();
    }
    update();
    Q_EMIT GotFocus();
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    // A focus that leaves the window (another application, a popup) is no
    // move to another control, so nothing is validated then.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        Q_EMIT Validate();
    {
        // The selection goes with the focus: no news for a screen reader,
        // which would say the text is no longer selected.
        const accessibility::Quiet quiet;
        QLineEdit::focusOutEvent(event);
    }
    update();
}

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
    const QString committed = event->commitString();
    if (committed.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The composition in progress is shown as the input method draws it;
    // what it commits is typed character by character, each through the
    // key filter of the box that has the focus by then, as auto-advance
    // would have moved it for typed keys. A request to replace text around
    // the caret is not followed: the box's text changes only by keys.
    QInputMethodEvent shown(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&shown);
    event->accept();
    TextBox* target = this;
    for (const char32_t c : committed.toUcs4()) {
        target->TypeCharacter(c);
        if (auto* next = qobject_cast<TextBox*>(QApplication::focusWidget()))
            target = next;
    }
}

void TextBox::TypeCharacter(char32_t character) {
    const int code = keys::CharCode(character);
    const std::optional<mrz::KeyOutcome> outcome = Judge(code);
    const int typed = outcome ? outcome->code : code;
    // Control codes passed by the filter are editing keys, not text.
    if (typed >= 32)
        insert(codepoints::Text(static_cast<char32_t>(typed)));
    if (outcome && outcome->advance)
        Q_EMIT Advance();
}

} // namespace ui
