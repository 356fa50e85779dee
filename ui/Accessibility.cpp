#include "ui/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QWidget>

#include "ui/ComboBox.h"
#include "ui/Label.h"
#include "ui/TextBox.h"

namespace accessibility {
namespace {

constexpr char kHidden[] = "morvikAccessibleHidden";
constexpr char kPress[] = "morvikAccessiblePress";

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

// An MRZ field or the generator's number box: an editable text. (Its state
// in words is its description; the toolkit has no invalid-entry state.)
class FieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit FieldAccessible(TextBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return Box()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !Box()->isReadOnly();
        s.readOnly = Box()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // The text interface: caret, selection and characters.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && Box()->hasSelectedText()) {
            *start = Box()->selectionStart();
            *end = *start + Box()->selectionLength();
        }
    }
    int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { Box()->setSelection(start, end - start); }
    void removeSelection(int index) override {
        if (index == 0)
            Box()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0)
            Box()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Box()->cursorPosition(); }
    void setCursorPosition(int position) override { Box()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        return Box()->text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Box()->text().size()); }
    QRect characterRect(int offset) const override {
        const QString text = Box()->text();
        if (offset < 0 || offset >= text.size())
            return {};
        // The fields hold one line that never scrolls in practice: their
        // length fits their width.
        const QFontMetrics metrics(Box()->font());
        const QRect inner = Box()->contentsRect();
        const int x = inner.left() + Box()->textMargins().left() +
                      metrics.horizontalAdvance(text.left(offset));
        const QRect local(x, inner.top(), metrics.horizontalAdvance(text.at(offset)),
                          inner.height());
        return QRect(Box()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = Box()->mapFromGlobal(point);
        return Box()->rect().contains(local) ? Box()->cursorPositionAt(local) : -1;
    }
    void scrollToSubstring(int, int end) override { Box()->setCursorPosition(end); }
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    TextBox* Box() const { return static_cast<TextBox*>(widget()); }
};

// A generator date box. The toolkit's own names a combo box by its current
// text ("J", "92"); these are named by meaning, labelled by their group and
// carry the text as their value.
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

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto related = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Label) && Box()->GroupLabel() != nullptr)
            related.append(
                {QAccessible::queryAccessibleInterface(Box()->GroupLabel()), QAccessible::Label});
        return related;
    }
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

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (IsHidden(w))
        return new HiddenAccessible(w);
    if (className == u"Form1")
        return new ContainerAccessible(w, QAccessible::Window);
    if (className == u"Frame")
        return new ContainerAccessible(w, QAccessible::Grouping);
    if (className == u"TextBox")
        return new FieldAccessible(static_cast<TextBox*>(w));
    if (className == u"ComboBox")
        return new DateBoxAccessible(static_cast<ComboBox*>(w));
    if (className == u"Label" && w->property(kPress).isValid())
        return new PressableAccessible(static_cast<Label*>(w));
    return nullptr;
}

} // namespace

void Renew(QObject* object) {
    // The toolkit makes a control's interface at its first event, which can
    // come while the control is still being built, before its class or its
    // marks are final: that one is dropped, the next query asks again.
    // Without a listener no event makes one, and none is made here either.
    if (!QAccessible::isActive())
        return;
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

void Describe(QWidget* w, const QString& name) {
    Renew(w);
    if (!name.isEmpty())
        w->setAccessibleName(name);
    w->setAccessibleDescription(w->toolTip().trimmed());
}

void Hide(QWidget* w) {
    w->setProperty(kHidden, true);
    Renew(w);
    // A label with a name of its own raises no name change when its text
    // changes: a hidden shadow must not announce what it repeats.
    w->setAccessibleName(w->objectName());
}

void MakePressable(QWidget* label, const QString& keyBinding) {
    label->setProperty(kPress, keyBinding);
    Renew(label);
}

} // namespace accessibility
