// The MRZ in and out as text: Ctrl+C copies the three printed lines, and
// MRZ lines pasted into any of the five boxes fill all five.
#include "ui/MrzStrip.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include "mrz/MrzText.h"
#include "shell/NativeWindow.h"
#include "ui/TextBox.h"

#include <functional>
#include <optional>

namespace ui {

namespace {

void Offer(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    // So that a middle click elsewhere pastes it as well.
    if (clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
}

// Text longer than this holds no MRZ lines worth looking for, and no field
// takes more.
constexpr qsizetype kSearchedText = 64 * 1024;

bool Owned(QClipboard::Mode mode) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
}

// The start of the clipboard's text, as much as is searched, or nothing
// (with a beep) from an owner that does not answer within a second.
std::optional<QString> ClipboardText(QClipboard::Mode mode) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (Owned(mode))
        return clipboard->text(mode).left(kSearchedText);
    // Four bytes of UTF-8 at most per character.
    shell::SelectionText read =
        shell::ReadSelection(mode == QClipboard::Selection, std::size_t{4} * kSearchedText, 1000);
    switch (read.outcome) {
    case shell::SelectionText::Outcome::Read:
        return read.text.left(kSearchedText);
    case shell::SelectionText::Outcome::NoAnswer:
        QApplication::beep();
        return std::nullopt;
    case shell::SelectionText::Outcome::NotHere:
        break;
    }
    return clipboard->text(mode).left(kSearchedText);
}

// A line edit's own menu, with its paste taking MRZ lines first. Built
// here because the line edit's would read all of the clipboard just to
// decide whether to offer Paste.
QMenu* FieldMenu(QLineEdit& field, bool canPaste, const std::function<void()>& paste) {
    auto* menu = new QMenu(&field);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [&](const char* text, QKeySequence::StandardKey key, bool enabled,
                         const std::function<void()>& run) {
        QString label = QCoreApplication::translate("QLineEdit", text);
        if (key != QKeySequence::UnknownKey)
            label += u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
        QAction* action = menu->addAction(label);
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, &field, run);
    };
    const bool editable = !field.isReadOnly();
    const bool selected = field.hasSelectedText();
    add("&Undo", QKeySequence::Undo, editable && field.isUndoAvailable(),
        [&field] { field.undo(); });
    add("&Redo", QKeySequence::Redo, editable && field.isRedoAvailable(),
        [&field] { field.redo(); });
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, editable && selected, [&field] { field.cut(); });
    add("&Copy", QKeySequence::Copy, selected, [&field] { field.copy(); });
    add("&Paste", QKeySequence::Paste, editable && canPaste, paste);
    add("Delete", QKeySequence::UnknownKey, editable && selected, [&field] { field.del(); });
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll,
        !field.text().isEmpty() && field.selectedText() != field.text(),
        [&field] { field.selectAll(); });
    return menu;
}

} // namespace

bool MrzStrip::ClipboardKey(const QKeyEvent& key) {
    if (key.matches(QKeySequence::Copy))
        return CopyLines();
    TextBox* box = PasteTarget(QApplication::focusWidget());
    if (box == nullptr || !key.matches(QKeySequence::Paste))
        return false;
    PasteInto(box, QClipboard::Clipboard);
    return true;
}

// MRZ lines fill all five boxes; other text goes into the box, as much of
// it as the box holds.
void MrzStrip::PasteInto(TextBox* box, QClipboard::Mode mode) {
    const std::optional<QString> text = ClipboardText(mode);
    if (!text || PasteLines(*text))
        return;
    if (!text->isEmpty() || box->hasSelectedText())
        box->insert(text->left(box->maxLength()));
}

bool MrzStrip::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        TextBox* box = PasteTarget(watched);
        if (mouse->button() != Qt::MiddleButton || box == nullptr ||
            !QGuiApplication::clipboard()->supportsSelection())
            return false;
        box->setCursorPosition(box->cursorPositionAt(mouse->position().toPoint()));
        PasteInto(box, QClipboard::Selection);
        return true;
    }
    case QEvent::ContextMenu: {
        TextBox* box = PasteTarget(watched);
        if (box == nullptr)
            return false;
        // Whether to offer Paste is asked first: a hung owner gives no
        // menu, and a huge clipboard is not read whole for it.
        const std::optional<QString> offered = ClipboardText(QClipboard::Clipboard);
        if (!offered)
            return true;
        // Once the menu is gone: the paste lets pending events run, which
        // may delete the menu while it is still choosing.
        QMenu* menu = FieldMenu(*box, !offered->isEmpty(), [this, box] {
            QTimer::singleShot(0, box, [this, box] { PasteInto(box, QClipboard::Clipboard); });
        });
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    default:
        return Frame::eventFilter(watched, event);
    }
}

// Generated sets are read from the boxes, not pasted over.
TextBox* MrzStrip::PasteTarget(const QObject* object) const {
    return isEnabled() ? BoxOf(object) : nullptr;
}

// With text selected, the focused control copies the selection as any does.
bool MrzStrip::CopyLines() {
    if (isHidden())
        return false;
    QWidget* focus = QApplication::focusWidget();
    const QLineEdit* edit = qobject_cast<QLineEdit*>(focus);
    if (const auto* combo = qobject_cast<QComboBox*>(focus))
        edit = combo->lineEdit();
    if (edit != nullptr && edit->hasSelectedText())
        return false;
    Offer(QString::fromStdString(mrz::MrzLines(FieldsOnCard())));
    return true;
}

bool MrzStrip::PasteLines(const QString& text) {
    const std::optional<mrz::MrzFields> found = mrz::FindMrz(text.toStdString());
    if (!found)
        return false;
    PutOnCard(*found);
    tPZ()->setFocus();
    QApplication::processEvents();
    tPZ()->CaretToEnd();
    return true;
}

} // namespace ui
