#include "ui/MrzStrip.h"

#include <QApplication>
#include <QScopedValueRollback>

#include <algorithm>
#include <iterator>
#include <string>

#include "mrz/KeyFilter.h"
#include "ui/Accessibility.h"
#include "ui/CodePoints.h"
#include "ui/Form1Detail.h"
#include "ui/Label.h"
#include "ui/TextBox.h"

namespace ui {

using form1::Make;
using form1::MakeFont;
using layout::FromBgr;

namespace {

// The five in the strip's order, which is mrz::InputBox's.
constexpr mrz::InputBox kBoxes[] = {mrz::InputBox::tANr, mrz::InputBox::tGD, mrz::InputBox::tBD,
                                    mrz::InputBox::tVN, mrz::InputBox::tPZ};
constexpr mrz::MrzField kFields[] = {mrz::MrzField::tANr, mrz::MrzField::tGD, mrz::MrzField::tBD,
                                     mrz::MrzField::tVN, mrz::MrzField::tPZ};
constexpr std::string mrz::MrzFields::*kTexts[] = {&mrz::MrzFields::tANr, &mrz::MrzFields::tGD,
                                                   &mrz::MrzFields::tBD, &mrz::MrzFields::tVN,
                                                   &mrz::MrzFields::tPZ};
constexpr mrz::FieldState mrz::FieldStates::*kStates[] = {
    &mrz::FieldStates::tANr, &mrz::FieldStates::tGD, &mrz::FieldStates::tBD, &mrz::FieldStates::tVN,
    &mrz::FieldStates::tPZ};

std::size_t IndexOf(mrz::InputBox box) {
    return static_cast<std::size_t>(box);
}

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

// A box's tooltip repeats its name but for a remark in brackets.
QString RemarkOf(const QString& tip) {
    const qsizetype open = tip.indexOf(u'(');
    const qsizetype close = tip.lastIndexOf(u')');
    return open >= 0 && close > open ? tip.mid(open + 1, close - open - 1) : QString();
}

} // namespace

MrzStrip::MrzStrip(QWidget* parent) : Frame(parent) {
    const QFont mrzFont = MakeFont("Lucida Console", 15, false);
    SetBackColour(FromBgr(0x00FFE0E0));
    setAccessibleName(QStringLiteral("Maschinenlesbare Zone"));
    hide();

    auto box = [&](mrz::InputBox id, layout::ControlName name, const char* text, const char* tip,
                   const char* meaning) {
        auto* t = Make<TextBox>(this, name);
        t->FilterAs(id);
        t->setFrame(false);
        // A box fills its whole face with its state colour, so the frame
        // beneath need not be drawn again on each keystroke.
        t->setAttribute(Qt::WA_OpaquePaintEvent);
        t->setFont(mrzFont);
        // The characters must stand at the printed MRZ pitch; the line
        // edit's own inner margin would push the last one out of view.
        t->setTextMargins(-2, 0, -2, 0);
        t->setMaxLength(mrz::MaxLength(id));
        t->setText(QString::fromUtf8(text));
        t->setToolTip(QString::fromUtf8(tip));
        accessibility::Describe(t, QString::fromUtf8(meaning));
        t->SetBackColour(FromBgr(0x00FFF0F0));
        // The generator's output is read from the disabled boxes: they take
        // no input then, but their text keeps its colour.
        QPalette p = t->palette();
        p.setColor(QPalette::Disabled, QPalette::Text, p.color(QPalette::Active, QPalette::Text));
        t->setPalette(p);
        boxes_[IndexOf(id)] = t;
    };
    // Made in the layout's order, which is the order they lie in.
    box(mrz::InputBox::tVN, "tVN", "VVVV",
        " Versions-Nummer (Eingeführt ab 02.08.2021, leer lassen wenn nicht vorhanden!) ",
        "Versions-Nummer");
    box(mrz::InputBox::tANr, "tANr", "NNNNNNNNNp", " Ausweis-Nummer + Prüfziffer ",
        "Ausweis-Nummer mit Prüfziffer");
    box(mrz::InputBox::tGD, "tGD", "JJMMTTp", " Geburts-Datum + Prüfziffer ",
        "Geburts-Datum mit Prüfziffer");
    box(mrz::InputBox::tBD, "tBD", "JJMMTTp", " Gültigkeits-Datum + Prüfziffer ",
        "Gültig bis mit Prüfziffer");
    box(mrz::InputBox::tPZ, "tPZ", "p", " Prüfziffer ", "Gesamt-Prüfziffer");

    const QColor grayText = palette().color(QPalette::Disabled, QPalette::WindowText);
    const QColor normalText = palette().color(QPalette::Active, QPalette::WindowText);
    // Only the fillers are grey; "IDD" and "D" stay as dark as the boxes,
    // also while the frame is disabled. All of them are print, the same on
    // every card: read out one by one they would be noise between the boxes.
    auto filler = [&](layout::ControlName name, const char* text, bool grey) {
        auto* l = Make<Label>(this, name);
        l->setFont(mrzFont);
        l->SetForeColour(grey ? grayText : normalText);
        l->SetCaption(QString::fromUtf8(text));
        accessibility::Hide(l);
    };
    filler("lSp5", "<<<<<<<", true);
    filler("lSp2", "<<<<<<<<<<<<<<<", true);
    filler("lSp4", "<<", true);
    filler("lD", "D", false);
    filler("lSp3", "<", true);
    filler("lIDD", "IDD", false);
    filler("lSp1", "<<", true);

    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        TextBox* t = boxes_[i];
        connect(t, &TextBox::Change, this, [this] {
            if (!writing_)
                Evaluate();
        });
        connect(t, &TextBox::Advance, this, [this, i] { Advance(i); });
        connect(t, &TextBox::JumpBack, this, [this, i] { JumpBack(i); });
        connect(t, &TextBox::GotFocus, this, &MrzStrip::BoxFocused);
        t->installEventFilter(this);
    }
}

void MrzStrip::ShowVerdictOn(Label* caption, Label* shadow) {
    verdict_ = {caption, shadow};
}

TextBox* MrzStrip::BoxOf(const QObject* object) const {
    for (TextBox* t : boxes_) {
        if (t == object)
            return t;
    }
    return nullptr;
}

mrz::MrzFields MrzStrip::FieldsOnCard() const {
    mrz::MrzFields fields;
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        fields.*kTexts[i] = boxes_[i]->text().toStdString();
    return fields;
}

bool MrzStrip::IsEmpty() const {
    return std::all_of(boxes_.begin(), boxes_.end(),
                       [](const TextBox* t) { return t->text().isEmpty(); });
}

void MrzStrip::Write(const mrz::MrzFields& fields) {
    const QScopedValueRollback<bool> writing(writing_, true);
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i]->SetText(QString::fromStdString(fields.*kTexts[i]));
}

void MrzStrip::PutOnCard(const mrz::MrzFields& fields) {
    Write(fields);
    Evaluate();
}

void MrzStrip::Evaluate() {
    const mrz::MrzEvaluation result = mrz::EvaluateMrz(FieldsOnCard());
    Write(result.fields);
    Show(result);
    Q_EMIT Evaluated();
}

void MrzStrip::Show(const mrz::MrzEvaluation& result) {
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i]->SetBackColour(FromBgr(mrz::FieldStateColour(result.states.*kStates[i])));
    ShowStates(result);
    const mrz::VerdictLook look = mrz::VerdictLookOf(result.verdict);
    SetBackColour(FromBgr(look.frame));
    // Empty boxes have no verdict to show.
    const bool empty = std::all_of(std::begin(kTexts), std::end(kTexts),
                                   [&](auto text) { return (result.fields.*text).empty(); });
    const QString caption =
        empty ? QString()
              : QString::fromUtf8(look.caption.data(), static_cast<qsizetype>(look.caption.size()));
    verdict_[0]->SetCaption(caption);
    verdict_[0]->SetForeColour(FromBgr(look.text0));
    verdict_[1]->SetCaption(caption);
    verdict_[1]->SetForeColour(FromBgr(look.text1));
}

void MrzStrip::ShowStates(const mrz::MrzEvaluation& result) {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const mrz::FieldState state = result.states.*kStates[i];
        words_[i] = StateText(state, state == mrz::FieldState::Invalid
                                         ? mrz::ExpectedCheckDigit(result.fields, kFields[i])
                                         : std::string());
        // The name says what the box holds: the description adds its state.
        const QString remark = RemarkOf(boxes_[i]->toolTip());
        const QString description = remark.isEmpty() ? words_[i] : remark + u' ' + words_[i];
        // Only a change is told: the same text again would be read out again.
        if (boxes_[i]->accessibleDescription() != description)
            boxes_[i]->setAccessibleDescription(description);
    }
}

QString MrzStrip::StateWordsOf(const QObject* box) const {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (boxes_[i] == box)
            return words_[i];
    }
    return {};
}

void MrzStrip::Advance(std::size_t from) {
    const std::size_t next = IndexOf(mrz::NextBox(kBoxes[from]));
    if (next == from)
        return;
    // The full box's result is told before the next box's name.
    Q_EMIT Advancing();
    boxes_[next]->setFocus();
}

void MrzStrip::JumpBack(std::size_t from) {
    TextBox* previous = boxes_[IndexOf(mrz::PreviousBox(kBoxes[from]))];
    previous->setFocus();
    {
        // The box's state before it loses a character is no news.
        const QScopedValueRollback<bool> midKey(midKey_, true);
        QApplication::processEvents();
    }
    QString text = previous->text();
    if (codepoints::Count(text) > 1) {
        codepoints::ChopLast(text);
        previous->SetText(text);
    }
    previous->CaretToEnd();
    Q_EMIT SteppedBack();
}

} // namespace ui
