// What the card tells assistive technology beyond its controls' own texts:
// what changed, which parts are decoration, and a way to the specimen set
// that needs no mouse.
#include <QAccessible>
#include <QApplication>
#include <QShortcut>
#include <QTimer>

#include "ui/Accessibility.h"
#include "ui/Form1.h"
#include "ui/Label.h"
#include "ui/MrzStrip.h"
#include "ui/PictureBox.h"

namespace ui {

namespace {

// The card's keys use Alt with G, L, E and Z, and Alt alone with F4; M for
// "Muster" is free on every view.
const QKeySequence kSpecimenChord(Qt::ALT | Qt::Key_M);

} // namespace

void Form1::SetUpAccessibility() {
    announcer_ = new accessibility::Announcer(this);
    // The shadow repeats the verdict: it is said once, by lStat(0).
    accessibility::Hide(lStat[1]);
    for (PictureBox* p : {pPic, pPicRS})
        accessibility::Hide(p);

    const QString chordText = kSpecimenChord.toString(QKeySequence::NativeText);
    accessibility::MakePressable(lEM, chordText);
    // Out of the Tab order, as on the printed card: its key comes with its
    // name, wherever a screen reader finds it.
    lEM->setAccessibleName(QStringLiteral("Muster eintragen, ") + chordText);
    accessibility::Describe(lEM, {});
    auto* chord = new QShortcut(kSpecimenChord, this);
    chord->setObjectName(QStringLiteral("SpecimenChord"));
    // Only where a click could reach the label: on the back.
    connect(chord, &QShortcut::activated, this, [this] {
        if (lEM->isVisible())
            Q_EMIT lEM->Click();
    });
}

accessibility::Heard Form1::HeardNow() const {
    accessibility::Heard now;
    now.focus = QApplication::focusWidget();
    now.fieldState = fANr->StateWordsOf(now.focus);
    now.verdict = lStat[0]->Caption();
    return now;
}

void Form1::Tell(const QString& note, const QWidget* focusTarget) {
    if (!QAccessible::isActive())
        return;
    const accessibility::Heard now = HeardNow();
    const QString focusName = focusTarget != nullptr && focusTarget == now.focus
                                  ? focusTarget->accessibleName()
                                  : QString();
    announcer_->Say(accessibility::Announcement(heard_, now, note, focusName));
    heard_ = now;
}

void Form1::TellLater() {
    // Nested write-backs and the clear button's settling each show an
    // evaluation; only where the event leaves the card is told.
    if (!QAccessible::isActive() || tellPending_)
        return;
    tellPending_ = true;
    QTimer::singleShot(0, this, [this] {
        tellPending_ = false;
        if (!fANr->MidKey())
            Tell();
    });
}

} // namespace ui
