// The card window's controls: made and wired group by group, the generator
// panel only when first needed.
#include "ui/Form1.h"

#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include "mrz/Mrz.h"
#include "ui/Accessibility.h"
#include "ui/Artwork.h"
#include "ui/CheckButton.h"
#include "ui/ComboBox.h"
#include "ui/Fonts.h"
#include "ui/Form1Detail.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/MrzStrip.h"
#include "ui/PictureBox.h"
#include "ui/TextBox.h"

namespace ui {

using namespace form1;
using layout::FromBgr;

void Form1::CreateControls() {
    InstallFonts();
    CreateButtons();
    fANr = Make<MrzStrip>(this, "fANr");
    CreateCaptions();

    // Controls earlier in the layout lie above later ones.
    const QList<QWidget*> stack = {ckGen,  cClear, cExit,    fANr,  pPic,
                                   pPicRS, lEM,    lStat[0], lInfo, lStat[1]};
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        (*it)->raise();

    // Only the card's bare surface is clicked and dragged: what a control
    // leaves unhandled must not reach the window.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (!w->objectName().isEmpty())
            w->setAttribute(Qt::WA_NoMousePropagation);
    }

    setTabOrder(fANr->tANr(), fANr->tGD());
    setTabOrder(fANr->tGD(), fANr->tBD());
    setTabOrder(fANr->tBD(), fANr->tVN());
    setTabOrder(fANr->tVN(), fANr->tPZ());

    SetUpAccessibility();
}

void Form1::CreateButtons() {
    const QFont buttonFont = MakeFont("Tahoma", 8.25, false);
    const QCursor hand = artwork::HandCursor();

    auto button = [&](layout::ControlName name, const char* caption, const char* tip) {
        auto* b = Make<QPushButton>(this, name);
        b->setText(QString::fromUtf8(caption));
        b->setFont(buttonFont);
        b->setToolTip(QString::fromUtf8(tip));
        accessibility::Describe(b, {});
        b->setCursor(hand);
        // Enter presses the focused button, as Space does.
        b->setAutoDefault(true);
        b->hide();
        return b;
    };
    ckGen = Make<CheckButton>(this, "ckGen");
    ckGen->setText(QStringLiteral("&Generator"));
    ckGen->setFont(buttonFont);
    ckGen->setToolTip(QStringLiteral(" Generator aktivieren "));
    accessibility::Describe(ckGen, {});
    ckGen->setCursor(hand);
    ckGen->hide();
    cClear = button("cClear", "&Löschen", " Eingaben löschen ");
    cExit = button("cExit", "B&eenden", " Programm beenden ");
}

// The pictures of the card's sides, the specimen's name, the status caption
// and the intro's line.
void Form1::CreateCaptions() {
    const QFont statusFont = MakeFont("Tahoma", 24, true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);

    pPicRS = Make<PictureBox>(this, "pPicRS");
    pPicRS->SetPicture(artwork::CardBack(), FromBgr(kKeyColour), artwork::CardBack2x);

    lEM = Make<Label>(this, "lEM");
    lEM->setCursor(artwork::WhiteArrowCursor());
    lEM->setToolTip(QStringLiteral(" Erika Mustermann "));
    lEM->hide();

    auto status = [&](layout::ControlName name, std::uint32_t colour) {
        auto* l = Make<Label>(this, name);
        l->setFont(statusFont);
        l->SetCentred(true);
        l->SetForeColour(FromBgr(colour));
        l->SetCaption(QStringLiteral("..."));
        l->hide();
        return l;
    };
    lStat[0] = status("lStat(0)", 0x0000FF00);
    lInfo = Make<Label>(this, "lInfo");
    lInfo->SetForeColour(FromBgr(0x00008000));
    lInfo->SetCaption(QStringLiteral(".........."));
    lInfo->hide();
    lStat[1] = status("lStat(1)", 0x00004000);
    fANr->ShowVerdictOn(lStat[0], lStat[1]);
}

void Form1::ConnectHandlers() {
    connect(ckGen, &CheckButton::Click, this, &Form1::ckGen_Click);
    connect(cClear, &QPushButton::clicked, this, &Form1::cClear_Click);
    connect(cExit, &QPushButton::clicked, this, &Form1::cExit_Click);
    connect(lEM, &Label::Click, this, &Form1::lEM_Click);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    connect(fANr, &MrzStrip::Evaluated, this, &Form1::MrzField_Change);
    connect(fANr, &MrzStrip::Advancing, this, &Form1::MrzField_Advancing);
    // What changed as the focus moved is told once the move is complete.
    connect(fANr, &MrzStrip::SteppedBack, this, &Form1::TellLater);
    connect(fANr, &MrzStrip::BoxFocused, this, &Form1::TellLater);
}

// The panel is hidden until the generator is switched on, and many cards never
// show it: it is built the first time it is switched on.
void Form1::BuildGenerator() {
    const accessibility::Quiet quiet;
    const QFont buttonFont = MakeFont("Tahoma", 8.25, false);
    const QFont comboFont = MakeFont("Lucida Console", 8.25, false);
    const QFont captionFont = MakeFont("Tahoma", 6.75, true);
    const QCursor hand = artwork::HandCursor();

    fGenBG = Make<Frame>(this, "fGenBG");
    fGenBG->SetBackColour(palette().color(QPalette::Button));
    fGenBG->hide();
    fGenBG->setAccessibleName(QStringLiteral("Generator"));
    fGen = Make<QGroupBox>(fGenBG, "fGen");
    fGen->setFont(MakeFont("Comic Sans MS", 6.75, false));
    cZuf = Make<QPushButton>(fGen, "cZuf");
    cZuf->setText(QStringLiteral("&Zufall"));
    cZuf->setFont(buttonFont);
    cZuf->setCursor(hand);
    cZuf->setAutoDefault(true);
    cZuf->setToolTip(QStringLiteral(
        " Erstellt eine zufällige Nummer (Alter: min/max. 18/50, Gültig: max. 10 Jahre) "));
    accessibility::Describe(cZuf, {});
    auto combo = [&](layout::ControlName name, const char* text, const char* tip,
                     const char* meaning, const char* placeholder) {
        auto* c = Make<ComboBox>(fGen, name);
        c->setFont(comboFont);
        c->setCursor(hand);
        c->setToolTip(QString::fromUtf8(tip));
        // Named by meaning: the toolkit would name a combo box by its text.
        accessibility::Describe(c, QString::fromUtf8(meaning));
        const QSignalBlocker quiet(c);
        c->setEditText(QString::fromUtf8(text));
        accessibility::SetPlaceholder(c->lineEdit(), c->Text(), QString::fromUtf8(placeholder));
        return c;
    };
    coBtt = combo("coBtt", "T", " Gültig bis Tag (01-31) ", "Gültig bis Tag", "Platzhalter Tag");
    coBmm =
        combo("coBmm", "M", " Gültig bis Monat (01-12) ", "Gültig bis Monat", "Platzhalter Monat");
    coBjj = combo("coBjj", "J", " Gültig bis Jahr (00-99) ", "Gültig bis Jahr", "Platzhalter Jahr");
    coGtt = combo("coGtt", "T", " Geburts-Tag (01-31) ", "Geburts-Tag", "Platzhalter Tag");
    coGmm = combo("coGmm", "M", " Geburts-Monat (01-12) ", "Geburts-Monat", "Platzhalter Monat");
    coGjj = combo("coGjj", "J", " Geburts-Jahr (00-99) ", "Geburts-Jahr", "Platzhalter Jahr");
    tZANr = Make<TextBox>(fGen, "tZANr");
    tZANr->FilterAs(mrz::InputBox::tZANr);
    tZANr->setFont(comboFont);
    tZANr->setMaxLength(9);
    tZANr->setText(QStringLiteral("NNNNNNNNN"));
    tZANr->setToolTip(QStringLiteral(" Ausweis-Nummer "));
    accessibility::Describe(tZANr, QStringLiteral("Ausweis-Nummer"));
    accessibility::SetPlaceholder(tZANr, tZANr->text(), QStringLiteral("Platzhalter Nummer"));
    auto caption = [&](layout::ControlName name, const char* text) {
        auto* l = Make<Label>(fGen, name);
        l->setFont(captionFont);
        l->SetCaption(QString::fromUtf8(text));
        return l;
    };
    lGenBD = caption("lGenBD", "Gültig bis:");
    lGenGD = caption("lGenGD", "Geburts-Datum:");
    lGenANr = caption("lGenANr", "Ausweis-Nr:");

    fGenBG->stackUnder(fANr);
    for (QWidget* w : fGenBG->findChildren<QWidget*>()) {
        if (!w->objectName().isEmpty())
            w->setAttribute(Qt::WA_NoMousePropagation);
    }
    fGenBG->setAttribute(Qt::WA_NoMousePropagation);

    setTabOrder(tZANr, coGjj);
    setTabOrder(coGjj, coGmm);
    setTabOrder(coGmm, coGtt);
    setTabOrder(coGtt, coBjj);
    setTabOrder(coBjj, coBmm);
    setTabOrder(coBmm, coBtt);
    setTabOrder(coBtt, cZuf);

    connect(cZuf, &QPushButton::clicked, this, &Form1::cZuf_Click);
    connect(tZANr, &TextBox::GotFocus, this, &Form1::TellLater);
    connect(tZANr, &TextBox::Change, this, &Form1::tZANr_Change);
    connect(tZANr, &TextBox::Validate, this, &Form1::tZANr_Validate);
    for (ComboBox* box :
         std::initializer_list<ComboBox*>{coGjj, coGmm, coGtt, coBjj, coBmm, coBtt}) {
        connect(box, &ComboBox::Change, this, [this, box] { DateBox_Change(box); });
        connect(box, &ComboBox::Click, this, &Form1::DateBox_Click);
    }

    auto fill = [](ComboBox* box, mrz::DatePart part) {
        // Filling the list must leave the typed text and its handlers alone.
        const QSignalBlocker quiet(box);
        const QString text = box->Text();
        for (const std::string& item : mrz::ComboItems(part))
            box->addItem(QString::fromStdString(item));
        box->setEditText(text);
    };
    fill(coGjj, mrz::DatePart::Year);
    fill(coBjj, mrz::DatePart::Year);
    fill(coGmm, mrz::DatePart::Month);
    fill(coBmm, mrz::DatePart::Month);
    fill(coGtt, mrz::DatePart::Day);
    fill(coBtt, mrz::DatePart::Day);
}

} // namespace ui
