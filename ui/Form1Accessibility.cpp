// What the card tells assistive technology beyond its controls' own texts:
// the fields' states in words, which parts are decoration, and a way to the
// specimen set that needs no mouse.
#include <QAccessible>
#include <QApplication>
#include <QShortcut>
#include <QTimer>

#include "mrz/mrz.h"
#include "ui/Accessibility.h"
#include "ui/Form1.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/PictureBox.h"
#include "ui/TextBox.h"

namespace {

// The card's keys use Alt with G, L, E and Z, and Alt alone with F4; M for
// "Muster" is free on every view.
const QKeySequence kSpecimenChord(Qt::ALT | Qt::Key_M);

QString StateText(mrz::FieldState state, const std::string& expected) {
    switch (state) {
    case mrz::FieldState::Valid:
        return QStringLiteral("gültig");
    case mrz::FieldState::Invalid:
        // The version number has no digit of its own; the overall digit
        // counts it or not.
        if (expected.empty())
            return QStringLiteral("passt nicht zur Gesamt-Prüfziffer");
        return QStringLiteral("Prüfziffer falsch, erwartet ") + QString::fromStdString(expected);
    case mrz::FieldState::Incomplete:
        break;
    }
    return QStringLiteral("unvollständig");
}

// A field's tooltip repeats its name but for a remark in brackets.
QString RemarkOf(const QString& tip) {
    const qsizetype open = tip.indexOf(u'(');
    const qsizetype close = tip.lastIndexOf(u')');
    return open >= 0 && close > open ? tip.mid(open + 1, close - open - 1) : QString();
}

} // namespace

void Form1::SetUpAccessibility() {
    announcer_ = new accessibility::Announcer(this);
    fANr->setAccessibleName(QStringLiteral("Maschinenlesbare Zone"));
    // The fixed characters and fillers are print, the same on every card;
    // read out one by one they are noise between the fields.
    for (Label* l : {lSp5, lSp2, lSp4, lD, lSp3, lIDD, lSp1})
        accessibility::Hide(l);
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

void Form1::ShowAccessibleStates(const mrz::MrzEvaluation& result) {
    const struct {
        TextBox* box;
        mrz::FieldState state;
        mrz::MrzField field;
    } fields[] = {
        {tANr, result.states.tANr, mrz::MrzField::tANr},
        {tGD, result.states.tGD, mrz::MrzField::tGD},
        {tBD, result.states.tBD, mrz::MrzField::tBD},
        {tVN, result.states.tVN, mrz::MrzField::tVN},
        {tPZ, result.states.tPZ, mrz::MrzField::tPZ},
    };
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const auto& f = fields[i];
        const bool invalid = f.state == mrz::FieldState::Invalid;
        fieldWords_[i] = StateText(
            f.state, invalid ? mrz::ExpectedCheckDigit(result.fields, f.field) : std::string());
        // The name says what the field holds: the description adds its state.
        const QString remark = RemarkOf(f.box->toolTip());
        const QString description =
            remark.isEmpty() ? fieldWords_[i] : remark + u' ' + fieldWords_[i];
        // Only a change is told: the same text again would be read out again.
        if (f.box->accessibleDescription() != description)
            f.box->setAccessibleDescription(description);
    }
    TellLater();
}

accessibility::Heard Form1::HeardNow() const {
    accessibility::Heard now;
    now.focus = QApplication::focusWidget();
    const TextBox* fields[] = {tANr, tGD, tBD, tVN, tPZ};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (fields[i] == now.focus)
            now.fieldState = fieldWords_[i];
    }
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
        if (!keyHalfway_)
            Tell();
    });
}
