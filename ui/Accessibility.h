// What assistive technology (screen readers over AT-SPI) sees of the card:
// the accessible interfaces of its own controls and the marks that choose
// them. The card's controls are pictures of printed text, so much of what a
// sighted user reads from colour and place has to be said in words here.
#pragma once

#include <QString>
#include <QWidget>

class QAccessibleEvent;
class QLineEdit;
class QObject;

namespace ui {

namespace accessibility {

// Makes the card's controls use the interfaces below; once per program.
void Install();

// Drops what the toolkit made of a control before it was complete.
void Renew(QObject* object);

// The accessible name, and as description the tooltip without the blanks
// that pad it on the screen.
void Describe(QWidget* w, const QString& name);

// The tooltip less the name it starts with, which would be heard twice, and
// less the brackets around the rest ("Geburts-Jahr (00-99)": "00-99").
QString TipBeyondName(const QWidget* w);

// While the line shows the placeholder, it is read out as the meaning.
void SetPlaceholder(QLineEdit* line, const QString& placeholder, const QString& meaning);

// Leaves a control out of what assistive technology sees: decoration, a
// shadow that repeats a text, a picture that is never shown.
void Hide(QWidget* w);

// A label that acts as a button: role button, with a press action that
// raises the label's click.
void MakePressable(QWidget* label, const QString& keyBinding);

// While it lives, controls raise no accessibility events. For controls being
// built, which are no news yet: the burst of events they raise makes a
// screen reader drop what comes next, a message among it; a listener meets
// them as they stand once they are shown. And for what comes with a focus,
// which the screen reader reads with the focus itself.
class Quiet {
public:
    Quiet();
    ~Quiet();
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    void (*previous_)(QAccessibleEvent*);
};

// Speaks short messages through the screen reader. Qt 6.4 has no call for
// an announcement, and screen readers pass over a label whose text changes;
// what they do speak from a native application is a notification that
// appears. So a message becomes the name of an unpainted notification,
// which is then reported as shown; it sits in an unpainted status bar,
// which keeps the role's name ("notification") out of what is spoken.
class Announcer : public QWidget {
public:
    explicit Announcer(QWidget* parent);

    // Does nothing while no assistive technology listens.
    void Say(const QString& message);
    QString LastMessage() const { return lastMessage_; }

private:
    QWidget* notice_;
    QString lastMessage_;
};

// What the card is at one moment, as far as a listener is told about it.
struct Heard {
    const QObject* focus = nullptr;
    QString fieldState; // the focused MRZ field's state in words, or empty
    QString verdict;    // the verdict's caption, empty where none is shown
};

// What to say when the card has gone from `before` to `now`: the note of the
// command that did it, the focused field's new state, the new verdict, and
// where the focus stays with a command (`focusName`, empty: not said); empty
// when nothing a listener would miss has changed.
QString Announcement(const Heard& before, const Heard& now, const QString& note,
                     const QString& focusName);

} // namespace accessibility

} // namespace ui
