#include "ui/Form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QWindow>

#include "mrz/mrz.h"
#include "shell/Placement.h"
#include "shell/mFormMove.h"
#include "shell/mOnTop.h"
#include "shell/mTranspByColor.h"
#include "shell/mWait.h"
#include "ui/Accessibility.h"
#include "ui/Artwork.h"
#include "ui/CheckButton.h"
#include "ui/ComboBox.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/Layout.h"
#include "ui/PictureBox.h"
#include "ui/SettingsStore.h"
#include "ui/TextBox.h"

using layout::FromBgr;
using mrz::InputBox;

namespace {

const QString AppName = QStringLiteral("Tervan-Software");
const QString AppSection = QStringLiteral("MorvikG");
const QString AppTitle = QStringLiteral("Veltrosa");
const QString ReleaseDate = QStringLiteral("14.05.2021");

constexpr std::uint32_t kKeyColour = 0x00FF00FF;
constexpr float kSnapMargin = 10.0f;

enum KeyCode { kKeyEsc = 27, kKeyF1 = 112, kKeyF2 = 113, kKeyF4 = 115, kKeyF12 = 123 };
enum ShiftMask { kShift = 1, kCtrl = 2, kAlt = 4 };

struct Specimen {
    const char *tANr, *tGD, *tBD, *tVN, *tPZ;
};
constexpr Specimen kSpecimens[] = {
    {"T220001293", "6408125", "2010315", "", "4"},
    {"L01X00T471", "8308126", "3108011", "2108", "7"},
};

QFont MakeFont(const char* family, double points, bool bold) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(layout::PointsToPixels(points));
    font.setBold(bold);
    return font;
}

void Place(QWidget* w, std::string_view name) {
    const layout::Place& p = layout::PlaceOf(name);
    w->setGeometry(layout::ToPixels(p.left), layout::ToPixels(p.top), layout::ToPixels(p.width),
                   layout::ToPixels(p.height));
}

// Whether a control has this colour set for the role in every group already.
// Setting it again would change nothing, yet resolving the palette is a good
// part of the work of a keystroke.
bool HasColour(const QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    const QPalette& p = w->palette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QBrush& brush = p.brush(group, role);
        if (!p.isBrushSet(group, role) || brush.style() != Qt::SolidPattern ||
            brush.color() != colour)
            return false;
    }
    return true;
}

void SetTextColour(QWidget* w, const QColor& colour) {
    if (HasColour(w, QPalette::WindowText, colour))
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

// A disabled field keeps its state colour, so every colour group gets it.
void SetBackColour(QLineEdit* w, const QColor& colour) {
    if (HasColour(w, QPalette::Base, colour))
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

int CodePoints(const QString& text) {
    return static_cast<int>(text.toUcs4().size());
}

// The key codes the handlers compare with: F1-F12 from 112, Esc 27, letters
// and digits as their capitals; any other key gets a code none of them uses.
int KeyCodeOf(int qtKey) {
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return kKeyF1 + (qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_Escape)
        return kKeyEsc;
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;
    return 255;
}

int ShiftMaskOf(const QKeyEvent& e) {
    int mask = 0;
    const Qt::KeyboardModifiers m = e.modifiers();
    if (m & Qt::ShiftModifier || e.key() == Qt::Key_Shift)
        mask |= kShift;
    if (m & Qt::ControlModifier || e.key() == Qt::Key_Control)
        mask |= kCtrl;
    if (m & Qt::AltModifier || e.key() == Qt::Key_Alt)
        mask |= kAlt;
    return mask;
}

template <typename W> W* Make(QWidget* parent, std::string_view name) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    Place(w, name);
    return w;
}

} // namespace

// Only what the front view needs is made here; Form_Load builds the rest
// once the front has been painted.
Form1::Form1(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    accessibility::Install();
    accessibility::Renew(this);
    setWindowTitle(QStringLiteral("Morvik"));
    setObjectName(QStringLiteral("Form1"));
    setFont(MakeFont("Tahoma", 8.25, true));
    setMouseTracking(true);
    // A click on the bare card leaves the focus in the field the user is typing in.
    setFocusPolicy(Qt::NoFocus);
    resize(layout::ToPixels(6105), layout::ToPixels(3900));
    pPic = Make<PictureBox>(this, "pPic");
    pPic->SetPicture(artwork::CardFront(), FromBgr(kKeyColour), artwork::CardFront2x);
}

Form1::~Form1() {
    qApp->removeEventFilter(this);
    // The controls die after this object and lose their focus as they go;
    // none of their events may reach a handler of a form that is gone.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

void Form1::CreateControls() {
    const QFont buttonFont = MakeFont("Tahoma", 8.25, false);
    const QFont mrzFont = MakeFont("Lucida Console", 15, false);
    const QFont statusFont = MakeFont("Tahoma", 24, true);
    const QCursor hand = artwork::HandCursor();

    auto button = [&](std::string_view name, const char* caption, const char* tip) {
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

    fANr = Make<Frame>(this, "fANr");
    fANr->SetBackColour(FromBgr(0x00FFE0E0));
    fANr->hide();
    auto field = [&](std::string_view name, const char* text, int maxLength, const char* tip,
                     const char* meaning) {
        auto* t = Make<TextBox>(fANr, name);
        t->setFrame(false);
        // A field fills its whole face with its state colour, so the frame
        // beneath need not be drawn again on each keystroke.
        t->setAttribute(Qt::WA_OpaquePaintEvent);
        t->setFont(mrzFont);
        // The characters must stand at the printed MRZ pitch; the line
        // edit's own inner margin would push the last one out of view.
        t->setTextMargins(-2, 0, -2, 0);
        t->setMaxLength(maxLength);
        t->setText(QString::fromUtf8(text));
        t->setToolTip(QString::fromUtf8(tip));
        accessibility::Describe(t, QString::fromUtf8(meaning));
        SetBackColour(t, FromBgr(0x00FFF0F0));
        // The generator's output is read from the disabled fields: they take
        // no input then, but their text keeps its colour.
        QPalette p = t->palette();
        p.setColor(QPalette::Disabled, QPalette::Text, p.color(QPalette::Active, QPalette::Text));
        t->setPalette(p);
        return t;
    };
    tVN = field("tVN", "VVVV", 4,
                " Versions-Nummer (Eingeführt ab 02.08.2021, leer lassen wenn nicht vorhanden!) ",
                "Versions-Nummer");
    tANr = field("tANr", "NNNNNNNNNp", 10, " Ausweis-Nummer + Prüfziffer ",
                 "Ausweis-Nummer mit Prüfziffer");
    tGD =
        field("tGD", "JJMMTTp", 7, " Geburts-Datum + Prüfziffer ", "Geburts-Datum mit Prüfziffer");
    tBD =
        field("tBD", "JJMMTTp", 7, " Gültigkeits-Datum + Prüfziffer ", "Gültig bis mit Prüfziffer");
    tPZ = field("tPZ", "p", 1, " Prüfziffer ", "Gesamt-Prüfziffer");

    const QColor grayText = palette().color(QPalette::Disabled, QPalette::WindowText);
    const QColor normalText = palette().color(QPalette::Active, QPalette::WindowText);
    // Only the fillers are grey; "IDD" and "D" stay as dark as the fields,
    // also while the frame is disabled.
    auto filler = [&](std::string_view name, const char* text, bool grey) {
        auto* l = Make<Label>(fANr, name);
        l->setFont(mrzFont);
        SetTextColour(l, grey ? grayText : normalText);
        l->SetCaption(QString::fromUtf8(text));
        return l;
    };
    lSp5 = filler("lSp5", "<<<<<<<", true);
    lSp2 = filler("lSp2", "<<<<<<<<<<<<<<<", true);
    lSp4 = filler("lSp4", "<<", true);
    lD = filler("lD", "D", false);
    lSp3 = filler("lSp3", "<", true);
    lIDD = filler("lIDD", "IDD", false);
    lSp1 = filler("lSp1", "<<", true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);

    pPicRS = Make<PictureBox>(this, "pPicRS");
    pPicRS->SetPicture(artwork::CardBack(), FromBgr(kKeyColour), artwork::CardBack2x);

    lEM = Make<Label>(this, "lEM");
    lEM->setCursor(artwork::WhiteArrowCursor());
    lEM->setToolTip(QStringLiteral(" Erika Mustermann "));
    lEM->hide();

    auto status = [&](std::string_view name, std::uint32_t colour) {
        auto* l = Make<Label>(this, name);
        l->setFont(statusFont);
        l->SetCentred(true);
        SetTextColour(l, FromBgr(colour));
        l->SetCaption(QStringLiteral("..."));
        l->hide();
        return l;
    };
    lStat[0] = status("lStat(0)", 0x0000FF00);
    lInfo = Make<Label>(this, "lInfo");
    SetTextColour(lInfo, FromBgr(0x00008000));
    lInfo->SetCaption(QStringLiteral(".........."));
    lInfo->hide();
    lStat[1] = status("lStat(1)", 0x00004000);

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

    setTabOrder(tANr, tGD);
    setTabOrder(tGD, tBD);
    setTabOrder(tBD, tVN);
    setTabOrder(tVN, tPZ);

    SetUpAccessibility();
}

void Form1::ConnectHandlers() {
    connect(ckGen, &CheckButton::Click, this, &Form1::ckGen_Click);
    connect(cClear, &QPushButton::clicked, this, &Form1::cClear_Click);
    connect(cExit, &QPushButton::clicked, this, &Form1::cExit_Click);
    connect(lEM, &Label::Click, this, &Form1::lEM_Click);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);

    const std::pair<TextBox*, InputBox> boxes[] = {
        {tANr, InputBox::tANr}, {tGD, InputBox::tGD}, {tBD, InputBox::tBD},
        {tVN, InputBox::tVN},   {tPZ, InputBox::tPZ},
    };
    for (auto [box, id] : boxes)
        ConnectBox(box, id);
}

void Form1::ConnectBox(TextBox* box, InputBox id) {
    connect(box, &TextBox::KeyPress, this, [this, id](int* code) { Box_KeyPress(id, code); });
    connect(box, &TextBox::GotFocus, this, [this, id] { Box_GotFocus(id); });
    if (id != InputBox::tZANr)
        connect(box, &TextBox::Change, this, &Form1::MrzField_Change);
}

// The panel is hidden until the generator is switched on, and many cards never
// show it: it is built the first time one of its controls is needed.
void Form1::BuildGenerator() {
    if (generatorBuilt_)
        return;
    generatorBuilt_ = true;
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
    auto combo = [&](std::string_view name, const char* text, const char* tip,
                     const char* meaning) {
        auto* c = Make<ComboBox>(fGen, name);
        c->setFont(comboFont);
        c->setCursor(hand);
        c->setToolTip(QString::fromUtf8(tip));
        // Named by meaning: the toolkit would name a combo box by its text.
        accessibility::Describe(c, QString::fromUtf8(meaning));
        const QSignalBlocker quiet(c);
        c->setEditText(QString::fromUtf8(text));
        return c;
    };
    coBtt = combo("coBtt", "T", " Gültig bis Tag (01-31) ", "Gültig bis Tag");
    coBmm = combo("coBmm", "M", " Gültig bis Monat (01-12) ", "Gültig bis Monat");
    coBjj = combo("coBjj", "J", " Gültig bis Jahr (00-99) ", "Gültig bis Jahr");
    coGtt = combo("coGtt", "T", " Geburts-Tag (01-31) ", "Geburts-Datum Tag");
    coGmm = combo("coGmm", "M", " Geburts-Monat (01-12) ", "Geburts-Datum Monat");
    coGjj = combo("coGjj", "J", " Geburts-Jahr (00-99) ", "Geburts-Datum Jahr");
    tZANr = Make<TextBox>(fGen, "tZANr");
    tZANr->setFont(comboFont);
    tZANr->setMaxLength(9);
    tZANr->setText(QStringLiteral("NNNNNNNNN"));
    tZANr->setToolTip(QStringLiteral(" Ausweis-Nummer "));
    accessibility::Describe(tZANr, QStringLiteral("Ausweis-Nummer"));
    auto caption = [&](std::string_view name, const char* text) {
        auto* l = Make<Label>(fGen, name);
        l->setFont(captionFont);
        l->SetCaption(QString::fromUtf8(text));
        return l;
    };
    lGenBD = caption("lGenBD", "Gültig bis:");
    lGenGD = caption("lGenGD", "Geburts-Datum:");
    lGenANr = caption("lGenANr", "Ausweis-Nr:");
    lGenANr->setBuddy(tZANr);
    for (ComboBox* c : std::initializer_list<ComboBox*>{coGjj, coGmm, coGtt})
        c->SetGroupLabel(lGenGD);
    for (ComboBox* c : std::initializer_list<ComboBox*>{coBjj, coBmm, coBtt})
        c->SetGroupLabel(lGenBD);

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
    ConnectBox(tZANr, InputBox::tZANr);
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

// ---- start-up, intro, shutdown ----------------------------------------------

void Form1::Form_Load() {
    random_.seed(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    const QString version = GetProgVer();
    hide();
    RestorePosition();
    resize(pPic->size());
    StartTime = QDateTime::currentDateTime();
    StartTime.setTime(
        QTime(StartTime.time().hour(), StartTime.time().minute(), StartTime.time().second()));

    // The card comes up on its front with every control hidden, so the
    // front is shown first and the back view is built while it shows. The
    // user's input waits until the back view is complete.
    // The window's own copy of the front is the one the outline is taken
    // from: a second 32-bit copy would only raise the peak.
    SetPicture(*pPic);
    shell::TranspByColor(*this, static_cast<std::int32_t>(kKeyColour), picture_);
    update();
    show();
    shell::SetOnTop(*this, true);
    // A program just started owns the keyboard: its access keys and the
    // fields' selection on focus must work before the first click.
    activateWindow();
    AwaitFirstFrame();

    // The cursor and the icon are decoded after the card's first frame.
    setCursor(artwork::InvertingArrowCursor());
    setWindowIcon(artwork::AppIcon());
    CreateControls();
    ConnectHandlers();
    qApp->installEventFilter(this);
    Timer1->start();

    lInfo->SetCaption(QStringLiteral("Tervan ") + AppTitle + QStringLiteral("   v") + version +
                      QStringLiteral("   ") + ReleaseDate);
    for (TextBox* box : {tANr, tGD, tBD, tVN, tPZ})
        box->SetText(QString());
    lStat[0]->SetCaption(QString());
    lStat[1]->SetCaption(QString());
    lStat[1]->MoveTo(lStat[0]->x() + 2, lStat[0]->y() + 2);

    const QString gen =
        SettingsStore::Read(AppName, AppSection, QStringLiteral("Gen"), QStringLiteral("0"))
            .toUpper();
    if (gen == u"0" || gen == u"1")
        ckGen->setChecked(false);
    const QString genEn =
        SettingsStore::Read(AppName, AppSection, QStringLiteral("GenEn"), QStringLiteral("0"))
            .toUpper();
    if (genEn == u"0") {
        ckGen->setEnabled(false);
        ckGen->setChecked(false);
    } else if (genEn == u"1") {
        ckGen->setEnabled(true);
    }
}

void Form1::AwaitFirstFrame() {
    QEventLoop loop;
    firstFrame_ = &loop;
    // A window that is never drawn (hidden away by the system) must not keep
    // the back view from being built.
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    if (!framePainted_)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    firstFrame_ = nullptr;
}

void Form1::RestorePosition() {
    auto read = [](const QString& key) {
        const QString text = SettingsStore::Read(AppName, AppSection, key, QStringLiteral("32"));
        bool ok = false;
        double value = QLocale::system().toDouble(text, &ok);
        if (!ok)
            value = QLocale::c().toDouble(text, &ok);
        // A value that is no number would leave the card nowhere: use the default.
        return ok ? value : 32.0;
    };
    std::vector<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back(screen->geometry());
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QPoint fallback = (primary ? primary->geometry().topLeft() : QPoint()) + QPoint(32, 32);
    // The pictures' opaque face: the shadow takes the last two columns and
    // rows, the corners are rounded with a radius of about 20 pixels.
    static const shell::WindowFace kFace{QRect(0, 0, 401, 254), 20};
    // A card left on a monitor that is gone, or with only its see-through
    // corners on one, could never be found and dragged back.
    move(shell::StartPlace(read(QStringLiteral("WinLeft")), read(QStringLiteral("WinTop")), kFace,
                           screens, fallback));
}

void Form1::Timer1_Timer() {
    if (!StartTime.isValid())
        return;
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    if (now >= StartTime.addSecs(2) && !IntroShown) {
        Form_Click();
        lInfo->show();
        IntroShown = true;
    }
    if (now >= StartTime.addSecs(5) && !lInfo->isHidden())
        lInfo->hide();
    if (now >= StartTime.addSecs(10))
        Timer1->stop();
}

void Form1::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!unloading_)
        Form_Unload();
}

void Form1::Form_Unload() {
    unloading_ = true;
    // The front is drawn before the settings are written: the card turns the
    // moment the key is pressed, and nothing the settings hold changes on
    // the way (the place, and the generator button's state, which hiding
    // leaves alone).
    SetPicture(*pPic);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lInfo, cExit, cClear, ckGen, fANr, lStat[0], lStat[1]})
        w->hide();
    if (generatorBuilt_)
        fGenBG->hide();
    setFocus();
    QApplication::processEvents();

    // One save for all four: a failure leaves the previous file whole. A
    // store that cannot be written must not keep the program from ending.
    SettingsStore::Write(
        AppName, AppSection,
        {{QStringLiteral("WinTop"), QString::number(y())},
         {QStringLiteral("WinLeft"), QString::number(x())},
         {QStringLiteral("Gen"), ckGen->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
         {QStringLiteral("GenEn"),
          ckGen->isEnabled() ? QStringLiteral("1") : QStringLiteral("0")}});
    shell::Wait(0.25f);
    Timer1->stop();
    QCoreApplication::exit(0);
}

void Form1::Quit() {
    close();
}

QString Form1::GetProgVer() {
    return QString::fromStdString(
        mrz::VersionText(MORVIK_VERSION_MAJOR, MORVIK_VERSION_MINOR, MORVIK_VERSION_PATCH));
}

bool Form1::InIDE() {
    return MORVIK_IN_IDE != 0;
}

// ---- the window's surface ----------------------------------------------------

void Form1::SetPicture(const PictureBox& side) {
    picture_ = side.Image();
    side_ = &side;
    update();
}

void Form1::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), FromBgr(kKeyColour));
    // A scaled screen gets the side drawn at twice the size, not the 1x
    // picture enlarged.
    if (devicePixelRatioF() > 1 && side_ != nullptr) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QPointF(0, 0), side_->Sharp());
    } else {
        painter.drawImage(0, 0, picture_);
    }
    framePainted_ = true;
    // The loop ends once this frame is on the screen.
    if (firstFrame_ != nullptr)
        firstFrame_->quit();
}

void Form1::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        surfacePressed_ = true;
}

void Form1::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const bool click = surfacePressed_ && !swallowRelease_;
    surfacePressed_ = false;
    swallowRelease_ = false;
    if (click && rect().contains(event->position().toPoint()))
        Form_Click();
}

void Form1::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The release that ends a double-click is no click of its own.
    swallowRelease_ = true;
    Form_DblClick();
}

void Form1::mouseMoveEvent(QMouseEvent* event) {
    shell::FormMove(*this, dragAnchor_, event->buttons(), event->globalPosition(), kSnapMargin);
}

// The window sees every key before the control that has the focus.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (Clipboard_Event(watched, event))
        return true;
    if (event->type() != QEvent::KeyPress || watched != windowHandle() || windowHandle() == nullptr)
        return QWidget::eventFilter(watched, event);
    if (unloading_)
        return true;
    const auto* key = static_cast<QKeyEvent*>(event);
    const int code = KeyCodeOf(key->key());
    // Esc presses the cancel button while it can take it.
    if (code == kKeyEsc && !cClear->isHidden() && cClear->isEnabled()) {
        cClear->click();
        return true;
    }
    const QWidget* focusBefore = QApplication::focusWidget();
    const bool used = Form_KeyDown(code, ShiftMaskOf(*key));
    // Alt with a key is a command: an access key has been taken before the
    // key got here, and any other must not type into the focused control.
    const bool altTypes = key->modifiers().testFlag(Qt::AltModifier) && !key->text().isEmpty() &&
                          key->text()[0] >= u' ';
    // A key that moved the focus belongs to where it was pressed, not to the new field.
    return used || unloading_ || altTypes || QApplication::focusWidget() != focusBefore;
}

// ---- views and commands ---------------------------------------------------------

void Form1::Form_Click() {
    if (!cExit->isHidden())
        return;
    SetPicture(*pPicRS);
    cExit->show();
    cClear->show();
    fANr->show();
    fANr->setEnabled(true);
    lStat[0]->show();
    lStat[1]->show();
    tANr->setFocus();
    lEM->show();
    if (!ckGen->isEnabled())
        return;
    ckGen->show();
    if (ckGen->isChecked()) {
        fGenBG->show();
        fANr->setEnabled(false);
        tZANr->setFocus();
    }
}

void Form1::Form_DblClick() {
    if (cExit->isHidden())
        return;
    SetPicture(*pPic);
    for (QWidget* w : std::initializer_list<QWidget*>{lInfo, cExit, cClear, ckGen, fANr, lStat[0],
                                                      lStat[1], lEM})
        w->hide();
    if (generatorBuilt_)
        fGenBG->hide();
    setFocus();
}

bool Form1::Form_KeyDown(int keyCode, int shift) {
    if (shift == kAlt) {
        if (keyCode == kKeyF4) {
            Quit();
            return true;
        }
        return false;
    }
    if (keyCode == kKeyEsc) {
        Quit();
        return true;
    }
    if ((keyCode == kKeyF1 || keyCode == kKeyF2) && InIDE() && !ckGen->isChecked()) {
        WriteSpecimen(keyCode == kKeyF1 ? 0 : 1);
        tPZ->setFocus();
        CaretToEndOf(tPZ);
    }
    if (keyCode == kKeyF12) {
        if (!ckGen->isHidden()) {
            ckGen->setEnabled(false);
            ckGen->hide();
            ckGen->setChecked(false);
        } else {
            ckGen->setEnabled(true);
            ckGen->show();
        }
    }
    if (cExit->isHidden())
        Form_Click();
    return false;
}

void Form1::ckGen_Click() {
    const bool on = ckGen->isChecked();
    if (on || generatorBuilt_)
        fGenBG->setHidden(!on);
    fANr->setEnabled(!on);
    lStat[0]->setHidden(on);
    lStat[1]->setHidden(on);
    (on ? tZANr.Get() : tANr)->setFocus();
}

void Form1::cClear_Click() {
    for (TextBox* box : {tANr, tGD, tBD, tVN, tPZ})
        box->SetText(QString());
    PANchk();
    const mrz::VerdictLook look = mrz::VerdictLookOf(mrz::Verdict::Incomplete);
    lStat[0]->SetCaption(QString());
    SetTextColour(lStat[0], FromBgr(look.text0));
    lStat[1]->SetCaption(QString());
    fANr->SetBackColour(FromBgr(look.frame));
    SetTextColour(lStat[1], FromBgr(look.text1));
    (ckGen->isChecked() ? tZANr.Get() : tANr)->setFocus();
    cClear->setEnabled(false);
}

void Form1::cExit_Click() {
    Quit();
}

void Form1::lEM_Click() {
    WriteSpecimen(0);
    tPZ->setFocus();
    QApplication::processEvents();
    CaretToEndOf(tPZ);
}

void Form1::WriteSpecimen(int record) {
    const Specimen& s = kSpecimens[record];
    tANr->SetText(QString::fromUtf8(s.tANr));
    tGD->SetText(QString::fromUtf8(s.tGD));
    tBD->SetText(QString::fromUtf8(s.tBD));
    tVN->SetText(QString::fromUtf8(s.tVN));
    tPZ->SetText(QString::fromUtf8(s.tPZ));
}

void Form1::CaretToEndOf(TextBox* box) {
    box->deselect();
    box->setCursorPosition(static_cast<int>(box->text().size()));
}

// ---- evaluation ---------------------------------------------------------------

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
    SetBackColour(tANr, FromBgr(mrz::FieldStateColour(result.states.tANr)));
    SetBackColour(tGD, FromBgr(mrz::FieldStateColour(result.states.tGD)));
    SetBackColour(tBD, FromBgr(mrz::FieldStateColour(result.states.tBD)));
    SetBackColour(tVN, FromBgr(mrz::FieldStateColour(result.states.tVN)));
    SetBackColour(tPZ, FromBgr(mrz::FieldStateColour(result.states.tPZ)));
    ShowAccessibleStates(result);
    const mrz::VerdictLook look = mrz::VerdictLookOf(result.verdict);
    const QString caption =
        QString::fromUtf8(look.caption.data(), static_cast<qsizetype>(look.caption.size()));
    if (result.verdict == mrz::Verdict::None) {
        lStat[0]->SetCaption(caption);
        lStat[1]->SetCaption(caption);
        return;
    }
    if (!HasColour(fANr, QPalette::Window, FromBgr(look.frame)))
        fANr->SetBackColour(FromBgr(look.frame));
    lStat[0]->SetCaption(caption);
    SetTextColour(lStat[0], FromBgr(look.text0));
    lStat[1]->SetCaption(lStat[0]->Caption());
    SetTextColour(lStat[1], FromBgr(look.text1));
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
    const mrz::KeyOutcome outcome = mrz::FilterKey(box, *code, CodePoints(BoxOf(box)->text()));
    *code = outcome.code;
    if (outcome.beep)
        QApplication::beep();
    if (outcome.advance && mrz::NextBox(box) != box)
        BoxOf(mrz::NextBox(box))->setFocus();
    if (outcome.jumpBack) {
        TextBox* previous = BoxOf(mrz::PreviousBox(box));
        previous->setFocus();
        QApplication::processEvents();
        const QString text = previous->text();
        if (CodePoints(text) > 1) {
            QList<uint> ucs4 = text.toUcs4();
            ucs4.removeLast();
            previous->SetText(QString::fromUcs4(reinterpret_cast<const char32_t*>(ucs4.constData()),
                                                ucs4.size()));
        }
        CaretToEndOf(previous);
    }
}

void Form1::Box_GotFocus(InputBox box) {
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
    const QList<uint> text = box->Text().toUcs4();
    if (text.size() > 2) {
        QApplication::beep();
        box->SetText(QString::fromUcs4(reinterpret_cast<const char32_t*>(text.constData()), 2));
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
        mrz::RandomInputs(QDate::currentDate().year(), [this] { return NextDraw(); });
    tZANr->SetText(QString::fromStdString(in.tZANr));
    coGjj->SetText(QString::fromStdString(in.coGjj));
    coGmm->SetText(QString::fromStdString(in.coGmm));
    coGtt->SetText(QString::fromStdString(in.coGtt));
    coBjj->SetText(QString::fromStdString(in.coBjj));
    coBmm->SetText(QString::fromStdString(in.coBmm));
    coBtt->SetText(QString::fromStdString(in.coBtt));
    GenBusy = false;
    GPN();
}
