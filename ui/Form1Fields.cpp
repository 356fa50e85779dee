// The card window's fields: what is typed into them, the evaluation shown
// on them, and the generator that fills them.
#include "ui/Form1.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <utility>

#include "mrz/mrz.h"
#include "ui/CheckButton.h"
#include "ui/CodePoints.h"
#include "ui/ComboBox.h"
#include "ui/Form1Detail.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/TextBox.h"

using namespace form1;
using layout::FromBgr;
using mrz::InputBox;

void Form1::MrzField_Change() {
    if (ckGen->isChecked())
        return;
    PANchk();
    ClrChk();
}

void Form1::PANchk() {
    const mrz::MrzFields in{tANr->text().toStdString(), tGD->text().toStdString(),
                            tBD->text().toStdString(), tVN->text().toStdString(),
                            tPZ->text().toStdString()};
    const mrz::MrzEvaluation result = mrz::EvaluateMrz(in);
    // Each write-back runs a complete evaluation of its own; this run's
    // result is shown last and so is the one that stays.
    const std::pair<TextBox*, const std::string mrz::MrzFields::*> fields[] = {
        {tANr, &mrz::MrzFields::tANr}, {tGD, &mrz::MrzFields::tGD}, {tBD, &mrz::MrzFields::tBD},
        {tVN, &mrz::MrzFields::tVN},   {tPZ, &mrz::MrzFields::tPZ},
    };
    for (auto [box, member] : fields) {
        if (result.fields.*member != in.*member)
            box->SetText(QString::fromStdString(result.fields.*member));
    }
    ShowEvaluation(result);
}

void Form1::ShowEvaluation(const mrz::MrzEvaluation& result) {
    tANr->SetBackColour(FromBgr(mrz::FieldStateColour(result.states.tANr)));
    tGD->SetBackColour(FromBgr(mrz::FieldStateColour(result.states.tGD)));
    tBD->SetBackColour(FromBgr(mrz::FieldStateColour(result.states.tBD)));
    tVN->SetBackColour(FromBgr(mrz::FieldStateColour(result.states.tVN)));
    tPZ->SetBackColour(FromBgr(mrz::FieldStateColour(result.states.tPZ)));
    ShowAccessibleStates(result);
    const mrz::VerdictLook look = mrz::VerdictLookOf(result.verdict);
    const QString caption =
        QString::fromUtf8(look.caption.data(), static_cast<qsizetype>(look.caption.size()));
    if (result.verdict == mrz::Verdict::None) {
        lStat[0]->SetCaption(caption);
        lStat[1]->SetCaption(caption);
        return;
    }
    fANr->SetBackColour(FromBgr(look.frame));
    lStat[0]->SetCaption(caption);
    lStat[0]->SetForeColour(FromBgr(look.text0));
    lStat[1]->SetCaption(lStat[0]->Caption());
    lStat[1]->SetForeColour(FromBgr(look.text1));
}

void Form1::ClrChk() {
    const bool allEmpty = tPZ->text().isEmpty() && tVN->text().isEmpty() && tBD->text().isEmpty() &&
                          tGD->text().isEmpty() && tANr->text().isEmpty();
    if (allEmpty) {
        cClear->setEnabled(false);
        lStat[0]->SetCaption(QString());
        lStat[1]->SetCaption(QString());
    } else {
        cClear->setEnabled(true);
    }
}

// ---- field input ----------------------------------------------------------------

TextBox* Form1::BoxOf(InputBox box) const {
    switch (box) {
    case InputBox::tANr:
        return tANr;
    case InputBox::tGD:
        return tGD;
    case InputBox::tBD:
        return tBD;
    case InputBox::tVN:
        return tVN;
    case InputBox::tPZ:
        return tPZ;
    case InputBox::tZANr:
        break;
    }
    return tZANr;
}

void Form1::Box_KeyPress(InputBox box, int* code) {
    const mrz::KeyOutcome outcome =
        mrz::FilterKey(box, *code, codepoints::Count(BoxOf(box)->text()));
    *code = outcome.code;
    if (outcome.beep)
        QApplication::beep();
    // The focus moves on once the character is in: the full field's
    // result is told before the next field's name.
    if (outcome.advance && mrz::NextBox(box) != box)
        advanceTo_ = BoxOf(mrz::NextBox(box));
    if (outcome.jumpBack) {
        TextBox* previous = BoxOf(mrz::PreviousBox(box));
        previous->setFocus();
        {
            // Nothing is told halfway: the field's state before it loses a
            // character is no news.
            const QScopedValueRollback<bool> halfway(keyHalfway_, true);
            QApplication::processEvents();
        }
        QString text = previous->text();
        if (codepoints::Count(text) > 1) {
            codepoints::ChopLast(text);
            previous->SetText(text);
        }
        CaretToEndOf(previous);
        TellLater();
    }
}

void Form1::Box_KeyHandled() {
    TextBox* next = std::exchange(advanceTo_, nullptr);
    if (next == nullptr)
        return;
    Tell();
    next->setFocus();
}

void Form1::Box_GotFocus(InputBox box) {
    // The screen reader says the field itself; what changes there from now
    // on is told.
    TellLater();
    // The selection is read out with the focus: told on its own as well,
    // the text would be heard twice.
    const accessibility::Quiet quiet;
    TextBox* t = BoxOf(box);
    if (box == InputBox::tZANr)
        t->setSelection(0, std::min(9, static_cast<int>(t->text().size())));
    else
        t->selectAll();
}

void Form1::tZANr_Validate() {
    QString upper = tZANr->text();
    // Character by character, so that no letter turns into two.
    for (QChar& c : upper)
        c = c.toUpper();
    tZANr->SetText(upper);
}

// ---- generator --------------------------------------------------------------------

void Form1::tZANr_Change() {
    GPN();
}

void Form1::DateBox_Change(ComboBox* box) {
    if (codepoints::Count(box->Text()) > 2) {
        QApplication::beep();
        box->SetText(codepoints::Left(box->Text(), 2));
        box->lineEdit()->deselect();
        box->lineEdit()->setCursorPosition(static_cast<int>(box->Text().size()));
    }
    GPN();
}

void Form1::DateBox_Click() {
    GPN();
}

void Form1::GPN() {
    if (GenBusy)
        return;
    GenBusy = true;
    const mrz::GeneratorInputs in{tZANr->text().toStdString(), coGjj->Text().toStdString(),
                                  coGmm->Text().toStdString(), coGtt->Text().toStdString(),
                                  coBjj->Text().toStdString(), coBmm->Text().toStdString(),
                                  coBtt->Text().toStdString()};
    const mrz::MrzFields out = mrz::ComposeMrz(in);
    tANr->SetText(QString::fromStdString(out.tANr));
    tGD->SetText(QString::fromStdString(out.tGD));
    tBD->SetText(QString::fromStdString(out.tBD));
    tVN->SetText(QString::fromStdString(out.tVN));
    tPZ->SetText(QString::fromStdString(out.tPZ));
    GenBusy = false;
    PANchk();
    ClrChk();
}

double Form1::NextDraw() {
    // 53 random bits: uniform in [0, 1), never 1.
    return static_cast<double>(random_() >> 11) * 0x1.0p-53;
}

void Form1::cZuf_Click() {
    GenBusy = true;
    const mrz::GeneratorInputs in =
        mrz::RandomInputs(now_().date().year(), [this] { return NextDraw(); });
    tZANr->SetText(QString::fromStdString(in.tZANr));
    coGjj->SetText(QString::fromStdString(in.coGjj));
    coGmm->SetText(QString::fromStdString(in.coGmm));
    coGtt->SetText(QString::fromStdString(in.coGtt));
    coBjj->SetText(QString::fromStdString(in.coBjj));
    coBmm->SetText(QString::fromStdString(in.coBmm));
    coBtt->SetText(QString::fromStdString(in.coBtt));
    GenBusy = false;
    GPN();
    // Each draw is told with its verdict, the same as the last one's or not.
    heard_.verdict.clear();
    Tell(QStringLiteral("Zufallswerte eingetragen"));
}
