/*
 * Translates a Qt key event in two independent ways: by the key itself, for F1-F12, Esc, letters
 * and digits, and by the character typed, where a few editing keys are decided first and the rest
 * by the event's text. Nothing is kept between events.
 */
#include "ui/Keys.h"

#include <QKeyEvent>

#include "mrz/KeyFilter.h"
#include "ui/CodePoints.h"

namespace ui {

namespace keys {

int KeyCode(const QKeyEvent& event) {
    const int key = event.key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return kF1 + (key - Qt::Key_F1);
    if (key == Qt::Key_Escape)
        return kEsc;
    // Qt numbers these keys by their ASCII codes, so the value passes unchanged: 65 for A, with or
    // without Shift.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key;
    return 255;
}

int ShiftMaskOf(const QKeyEvent& event) {
    int mask = 0;
    const Qt::KeyboardModifiers m = event.modifiers();
    if (m & Qt::ShiftModifier || event.key() == Qt::Key_Shift)
        mask |= kShift;
    if (m & Qt::ControlModifier || event.key() == Qt::Key_Control)
        mask |= kCtrl;
    if (m & Qt::AltModifier || event.key() == Qt::Key_Alt)
        mask |= kAlt;
    return mask;
}

int CharCode(char32_t character) {
    // A superscript digit from ^ and a digit, a full-width letter: typed as
    // another's compatibility form, it counts as that character.
    const QList<uint> plain =
        codepoints::Text(character).normalized(QString::NormalizationForm_KC).toUcs4();
    // A form that unfolds into several characters stays as typed: "½" would become three code
    // points.
    return static_cast<int>(plain.size() == 1 ? plain.front() : character);
}

int CharCode(const QKeyEvent& event) {
    constexpr int kDelete = 127;
    switch (event.key()) {
    case Qt::Key_Backspace:
        return event.modifiers().testFlag(Qt::ControlModifier) ? kDelete : mrz::key::kBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return mrz::key::kEnter;
    case Qt::Key_Escape:
        return kEsc;
    // Decided before the text is read, since Tab's text would otherwise count as a typed
    // character.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return -1;
    default:
        break;
    }
    const QList<uint> ucs4 = event.text().toUcs4();
    return ucs4.isEmpty() ? -1 : CharCode(static_cast<char32_t>(ucs4.front()));
}

} // namespace keys

} // namespace ui
