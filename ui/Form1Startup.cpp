// The card window's life: made, loaded with its settings, the intro shown
// and the settings written as it closes.
#include "ui/Form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "mrz/Mrz.h"
#include "shell/NativeWindow.h"
#include "shell/Placement.h"
#include "shell/Platform.h"
#include "shell/mOnTop.h"
#include "shell/mTranspByColor.h"
#include "shell/mWait.h"
#include "ui/Accessibility.h"
#include "ui/Artwork.h"
#include "ui/CheckButton.h"
#include "ui/Form1Detail.h"
#include "ui/Label.h"
#include "ui/MrzStrip.h"
#include "ui/PictureBox.h"
#include "ui/SettingsStore.h"
#include "ui/TextBox.h"

namespace ui {

using namespace form1;
using layout::FromBgr;

namespace {

const QString AppTitle = QStringLiteral("Veltrosa");
const QString ReleaseDate = QStringLiteral("14.05.2021");

} // namespace

// Only what the front view needs is made here; Form_Load builds the rest
// once the front has been painted.
Form1::Form1(QWidget* parent, Clock now)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      now_(now ? std::move(now) : Clock([] { return QDateTime::currentDateTime(); })) {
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
    // The controls die after this object and lose their focus as they go;
    // none of their events may reach a handler of a form that is gone.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

void Form1::Form_Load() {
    random_.seed(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    const QString version = GetProgVer();
    hide();
    // The settings file is read once: the place now, the generator's state
    // once the back view is built.
    const SettingsStore::Section stored =
        SettingsStore::ReadSection(card_settings::kApplication, card_settings::kSection);
    RestorePosition(stored);
    resize(pPic->size());
    StartTime = now_();
    StartTime.setTime(
        QTime(StartTime.time().hour(), StartTime.time().minute(), StartTime.time().second()));

    // The card comes up on its front with every control hidden, so the
    // front is shown first and the back view is built while it shows. The
    // user's input waits until the back view is complete.
    SetPicture(*pPic);
    shell::TranspByColor(*this, static_cast<std::int32_t>(kKeyColour), pPic->Compact());
    shell::KeepOutOfTaskbars(*this);
    update();
    show();
    shell::BelongToNobody(*this);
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
    new KeyPreview(windowHandle(), this,
                   [this](const QKeyEvent& key) { return Form_KeyPreview(key); });
    Timer1->start();

    lInfo->SetCaption(QStringLiteral("Tervan ") + AppTitle + QStringLiteral("   v") + version +
                      QStringLiteral("   ") + ReleaseDate);
    fANr->PutOnCard({});
    lStat[1]->MoveTo(lStat[0]->x() + 2, lStat[0]->y() + 2);

    const QString gen = stored.value(card_settings::kGen, QStringLiteral("0")).toUpper();
    if (gen == u"0" || gen == u"1")
        ckGen->setChecked(false);
    const QString genEn = stored.value(card_settings::kGenEn, QStringLiteral("0")).toUpper();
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

void Form1::RestorePosition(const SettingsStore::Section& stored) {
    auto read = [&stored](const QString& key) {
        const QString text = stored.value(key, QStringLiteral("32"));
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
    move(shell::StartPlace(read(card_settings::kWinLeft), read(card_settings::kWinTop), kFace,
                           screens, fallback));
}

void Form1::Timer1_Timer() {
    if (!StartTime.isValid())
        return;
    QDateTime now = now_();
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
    if (fGenBG != nullptr)
        fGenBG->hide();
    setFocus();
    QApplication::processEvents();

    // One save for all four: a failure leaves the previous file whole. A
    // store that cannot be written must not keep the program from ending.
    SettingsStore::Values values{
        {card_settings::kGen, ckGen->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
        {card_settings::kGenEn, ckGen->isEnabled() ? QStringLiteral("1") : QStringLiteral("0")}};
    // A place the platform does not tell is a guess: the stored one stays.
    if (shell::PlacesWindows())
        values.insert(values.begin(), {{card_settings::kWinTop, QString::number(y())},
                                       {card_settings::kWinLeft, QString::number(x())}});
    SettingsStore::Write(card_settings::kApplication, card_settings::kSection, values);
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

} // namespace ui
