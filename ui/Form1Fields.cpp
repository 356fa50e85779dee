// The card window's fields: what is typed into them, the evaluation shown
// on them, and the generator that fills them.
#include "ui/Form1.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "mrz/Mrz.h"
#include "ui/CheckButton.h"
#include "ui/CodePoints.h"
#include "ui/ComboBox.h"
#include "ui/Form1Detail.h"
#include "ui/Label.h"
#include "ui/MrzStrip.h"
#include "ui/TextBox.h"

namespace ui {

using namespace form1;

void Form1::MrzField_Change() {
    ClrChk();
    TellLater();
}

void Form1::PANchk() {
    fANr->Evaluate();
}

void Form1::ClrChk() {
    cClear->setEnabled(!fANr->IsEmpty());
}

void Form1::MrzField_Advancing() {
    // The full field's result is told before the next field's name.
    Tell();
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
    fANr->PutOnCard(mrz::ComposeMrz(in));
    GenBusy = false;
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

} // namespace ui
