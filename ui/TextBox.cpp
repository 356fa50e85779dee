#include "ui/TextBox.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>

#include "mrz/keyfilter.h"
#include "ui/Accessibility.h"
#include "ui/CodePoints.h"
#include "ui/RoleColour.h"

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

namespace {

// What Ctrl+Backspace types: DEL, which no field takes.
constexpr int kDelete = 127;

// A character typed as another's compatibility form (a superscript digit
// from ^ and a digit, a full-width letter) counts as that character.
int Plain(char32_t c) {
    const QList<uint> plain =
        codepoints::Text(c).normalized(QString::NormalizationForm_KC).toUcs4();
    return static_cast<int>(plain.size() == 1 ? plain.front() : c);
}

} // namespace

int TextBox::CharCode(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Backspace:
        return event.modifiers().testFlag(Qt::ControlModifier) ? kDelete : mrz::key::kBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return mrz::key::kEnter;
    case Qt::Key_Escape:
        return mrz::key::kEsc;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return -1;
    default:
        break;
    }
    const QList<uint> ucs4 = event.text().toUcs4();
    return ucs4.isEmpty() ? -1 : Plain(ucs4.front());
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    const int original = CharCode(*event);
    if (original < 0) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    int code = original;
    Q_EMIT KeyPress(&code);
    auto typeAs = [&](int key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QKeyEvent replaced(event->type(), key, modifiers, text, event->isAutoRepeat(),
                           event->count());
        QLineEdit::keyPressEvent(&replaced);
        event->setAccepted(replaced.isAccepted());
    };
    if (code == 0) {
        event->accept();
    } else if (code == mrz::key::kBackspace) {
        // Ctrl+H types Backspace's code too; the line edit knows Backspace
        // only by its key.
        typeAs(Qt::Key_Backspace, Qt::NoModifier, codepoints::Text(mrz::key::kBackspace));
    } else if (codepoints::Text(static_cast<char32_t>(code)) == event->text()) {
        QLineEdit::keyPressEvent(event);
    } else {
        typeAs(event->key(), event->modifiers(), codepoints::Text(static_cast<char32_t>(code)));
    }
    Q_EMIT KeyHandled();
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
    int code = Plain(character);
    Q_EMIT KeyPress(&code);
    // Control codes passed by the filter are editing keys, not text.
    if (code >= 32)
        insert(codepoints::Text(static_cast<char32_t>(code)));
    Q_EMIT KeyHandled();
}
