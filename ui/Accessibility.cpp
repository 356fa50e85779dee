#include "ui/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QWidget>

#include "ui/ComboBox.h"
#include "ui/Form1.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/TextBox.h"

namespace ui {

namespace accessibility {
namespace {

constexpr char kHidden[] = "morvikAccessibleHidden";
constexpr char kPress[] = "morvikAccessiblePress";
constexpr char kStatusBar[] = "morvikAccessibleStatusBar";
constexpr char kNotice[] = "morvikAccessibleNotice";
constexpr char kPlaceholder[] = "morvikAccessiblePlaceholder";

bool IsHidden(const QWidget* w) {
    return w->property(kHidden).toBool();
}

// Something nobody should be told about: no role, no name, never showing.
class HiddenAccessible : public QAccessibleWidget {
public:
    explicit HiddenAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::NoRole) {}
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = true;
        return s;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// The window and the frames: their children less the hidden ones.
class ContainerAccessible : public QAccessibleWidget {
public:
    ContainerAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    int childCount() const override { return static_cast<int>(Shown().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> shown = Shown();
        if (index < 0 || index >= shown.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(shown.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(Shown().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> Shown() const {
        QList<QWidget*> shown;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w != nullptr && !w->isWindow() && !IsHidden(w))
                shown.append(w);
        }
        return shown;
    }
};

// An MRZ field, the generator's number box or a date box's line: an
// editable text. (A field's state in words is its description; the toolkit
// has no invalid-entry state.) While the line shows its placeholder, the
// text is the placeholder's meaning: "NNNNNNNNN" read out is nine times the
// letter N.
class FieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit FieldAccessible(QLineEdit* line)
        : QAccessibleWidget(line, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return Said();
        // The toolkit would give the tooltip where the description is empty.
        if (t == QAccessible::Description)
            return widget()->accessibleDescription();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !Line()->isReadOnly();
        s.readOnly = Line()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // The text interface: caret, selection and characters.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !Line()->hasSelectedText())
            return;
        if (ShowsPlaceholder()) {
            *end = characterCount();
            return;
        }
        *start = Line()->selectionStart();
        *end = *start + Line()->selectionLength();
    }
    int selectionCount() const override { return Line()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { Line()->setSelection(start, end - start); }
    void removeSelection(int index) override {
        if (index == 0)
            Line()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0)
            Line()->setSelection(start, end - start);
    }
    int cursorPosition() const override {
        return ShowsPlaceholder() ? 0 : Line()->cursorPosition();
    }
    void setCursorPosition(int position) override { Line()->setCursorPosition(position); }
    QString text(int start, int end) const override { return Said().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Said().size()); }
    QRect characterRect(int offset) const override {
        const QString text = Said();
        if (offset < 0 || offset >= text.size())
            return {};
        if (ShowsPlaceholder())
            return QRect(Line()->mapToGlobal(QPoint(0, 0)), Line()->size());
        // The fields hold one line that never scrolls in practice: their
        // length fits their width.
        const QFontMetrics metrics(Line()->font());
        const QRect inner = Line()->contentsRect();
        const int x = inner.left() + Line()->textMargins().left() +
                      metrics.horizontalAdvance(text.left(offset));
        const QRect local(x, inner.top(), metrics.horizontalAdvance(text.at(offset)),
                          inner.height());
        return QRect(Line()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = Line()->mapFromGlobal(point);
        if (!Line()->rect().contains(local))
            return -1;
        return ShowsPlaceholder() ? 0 : Line()->cursorPositionAt(local);
    }
    void scrollToSubstring(int, int end) override { Line()->setCursorPosition(end); }
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QLineEdit* Line() const { return static_cast<QLineEdit*>(widget()); }
    bool ShowsPlaceholder() const {
        const QVariant placeholder = Line()->property(kPlaceholder);
        return placeholder.isValid() && Line()->text() == placeholder.toStringList().value(0);
    }
    QString Said() const {
        return ShowsPlaceholder() ? Line()->property(kPlaceholder).toStringList().value(1)
                                  : Line()->text();
    }
};

// A generator date box. The toolkit's own names a combo box by its current
// text ("J", "92"); these are named by meaning ("Geburts-Jahr") and carry
// the text as their value. No label relation to their group's caption: a
// screen reader would say the caption in place of the name.
class DateBoxAccessible : public QAccessibleWidget {
public:
    explicit DateBoxAccessible(ComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return Box()->Text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.expandable = true;
        return s;
    }
    // The box's inner line edit is its own business, not a second control.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction())
            Box()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    ComboBox* Box() const { return static_cast<ComboBox*>(widget()); }
};

// A label that is pressed like a button.
class PressableAccessible : public QAccessibleWidget {
public:
    explicit PressableAccessible(Label* label) : QAccessibleWidget(label, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction() && widget()->isVisible())
            Q_EMIT static_cast<Label*>(widget())->Click();
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action != pressAction())
            return {};
        return {widget()->property(kPress).toString()};
    }
};

// The announcer's notification: named by the last message, never painted.
class NoticeAccessible : public QAccessibleWidget {
public:
    explicit NoticeAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<const Announcer*>(widget()->parentWidget())->LastMessage();
        return {};
    }
    // It is shown for the moment it is announced, whatever the widget says:
    // a screen reader passes over an object with no state at all.
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }
};

// The factory is handed the name moc gives the class, its namespace in it:
// taken from the class itself, it cannot drift from the one compared with.
bool Is(const QString& className, const QMetaObject& type) {
    return className == QLatin1StringView(type.className());
}

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (IsHidden(w))
        return new HiddenAccessible(w);
    if (w->property(kNotice).toBool())
        return new NoticeAccessible(w);
    if (w->property(kStatusBar).toBool())
        return new ContainerAccessible(w, QAccessible::StatusBar);
    if (Is(className, Form1::staticMetaObject))
        return new ContainerAccessible(w, QAccessible::Window);
    if (Is(className, Frame::staticMetaObject))
        return new ContainerAccessible(w, QAccessible::Grouping);
    if (Is(className, TextBox::staticMetaObject) || w->property(kPlaceholder).isValid())
        return new FieldAccessible(static_cast<QLineEdit*>(w));
    if (Is(className, ComboBox::staticMetaObject))
        return new DateBoxAccessible(static_cast<ComboBox*>(w));
    if (Is(className, Label::staticMetaObject) && w->property(kPress).isValid())
        return new PressableAccessible(static_cast<Label*>(w));
    return nullptr;
}

} // namespace

Quiet::Quiet() : previous_(QAccessible::installUpdateHandler([](QAccessibleEvent*) {})) {}

Quiet::~Quiet() {
    QAccessible::installUpdateHandler(previous_);
}

Announcer::Announcer(QWidget* parent) : QWidget(parent), notice_(new QWidget(this)) {
    setObjectName(QStringLiteral("Announcer"));
    notice_->setObjectName(QStringLiteral("Notice"));
    setProperty(kStatusBar, true);
    notice_->setProperty(kNotice, true);
    hide();
}

void Announcer::Say(const QString& message) {
    if (!QAccessible::isActive() || message.isEmpty())
        return;
    lastMessage_ = message;
    // The name change makes clients drop the name they may have kept.
    QAccessibleEvent renamed(notice_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(notice_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QString Announcement(const Heard& before, const Heard& now, const QString& note,
                     const QString& focusName) {
    const bool verdictChanged = now.verdict != before.verdict && !now.verdict.isEmpty();
    QStringList parts;
    if (!note.isEmpty())
        parts << note;
    if (focusName.isEmpty() && now.focus == before.focus && now.fieldState != before.fieldState &&
        !now.fieldState.isEmpty() &&
        // "unvollständig" once, not again as the verdict "Unvollständig".
        !(verdictChanged && now.verdict.compare(now.fieldState, Qt::CaseInsensitive) == 0))
        parts << now.fieldState;
    if (verdictChanged)
        parts << now.verdict;
    if (!focusName.isEmpty())
        parts << (now.fieldState.isEmpty() ? focusName
                                           : focusName + QStringLiteral(", ") + now.fieldState);
    QString said;
    for (const QString& part : parts) {
        if (!said.isEmpty())
            said += said.endsWith(u'!') || said.endsWith(u'.') ? QStringLiteral(" ")
                                                               : QStringLiteral(". ");
        said += part;
    }
    return said;
}

void Renew(QObject* object) {
    // The toolkit makes a control's interface at its first event, which can
    // come while the control is still being built, before its class or its
    // marks are final: that one is dropped, the next query asks again.
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

void Install() {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

QString TipBeyondName(const QWidget* w) {
    const QString tip = w->toolTip().trimmed();
    const QString name = w->accessibleName();
    if (name.isEmpty() || !tip.startsWith(name))
        return tip;
    // What follows the name, without the brackets it stands in on the screen.
    QString rest = tip.mid(name.size()).trimmed();
    if (rest.startsWith(u'(') && rest.endsWith(u')'))
        rest = rest.mid(1, rest.size() - 2).trimmed();
    return rest;
}

void Describe(QWidget* w, const QString& name) {
    Renew(w);
    if (!name.isEmpty())
        w->setAccessibleName(name);
    w->setAccessibleDescription(TipBeyondName(w));
}

void Hide(QWidget* w) {
    w->setProperty(kHidden, true);
    Renew(w);
    // A label with a name of its own raises no name change when its text
    // changes: a hidden shadow must not announce what it repeats.
    w->setAccessibleName(w->objectName());
}

void SetPlaceholder(QLineEdit* line, const QString& placeholder, const QString& meaning) {
    line->setProperty(kPlaceholder, QStringList{placeholder, meaning});
    Renew(line);
}

void MakePressable(QWidget* label, const QString& keyBinding) {
    label->setProperty(kPress, keyBinding);
    Renew(label);
}

} // namespace accessibility

} // namespace ui
