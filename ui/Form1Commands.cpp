// The card window's views, its commands and the keys and clicks that reach
// them.
#include "ui/Form1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

#include "mrz/Mrz.h"
#include "shell/Platform.h"
#include "shell/mFormMove.h"
#include "ui/CheckButton.h"
#include "ui/Form1Detail.h"
#include "ui/Keys.h"
#include "ui/Label.h"
#include "ui/MrzStrip.h"
#include "ui/PictureBox.h"
#include "ui/SettingsStore.h"
#include "ui/TextBox.h"

namespace ui {

using namespace form1;
using layout::FromBgr;

namespace {

constexpr float kSnapMargin = 10.0f;

const QString kCleared = QStringLiteral("Felder geleert");

const mrz::MrzFields kSpecimens[] = {
    {"T220001293", "6408125", "2010315", "", "4"},
    {"L01X00T471", "8308126", "3108011", "2108", "7"},
};

} // namespace

void Form1::SetPicture(const PictureBox& side) {
    side_ = &side;
    update();
}

QImage Form1::Picture() const {
    return side_ != nullptr ? side_->Image() : QImage();
}

void Form1::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (side_ == nullptr) {
        painter.fillRect(rect(), FromBgr(kKeyColour));
    } else if (devicePixelRatioF() > 1) {
        // A scaled screen gets the side drawn at twice the size, not the 1x
        // picture enlarged.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QPointF(0, 0), side_->Sharp());
    } else {
        side_->Draw(painter, event->region(), paintStrip_);
    }
    framePainted_ = true;
    // The loop ends once this frame is on the screen.
    if (firstFrame_ != nullptr)
        firstFrame_->quit();
}

void Form1::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        surfacePressed_ = true;
        pressedAt_ = pos();
    }
}

void Form1::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const bool click = surfacePressed_ && !swallowRelease_;
    // The place a drag ended at is saved at once: a session that ends with
    // its X server gone takes the card down before it can save at a quit.
    if (surfacePressed_ && pos() != pressedAt_ && shell::PlacesWindows())
        SettingsStore::Write(card_settings::kApplication, card_settings::kSection,
                             {{card_settings::kWinTop, QString::number(y())},
                              {card_settings::kWinLeft, QString::number(x())}});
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
bool Form1::Form_KeyPreview(const QKeyEvent& key) {
    if (unloading_)
        return true;
    if (fANr->ClipboardKey(key))
        return true;
    const int code = keys::KeyCode(key);
    // Esc presses the cancel button while it can take it.
    if (code == keys::kEsc && !cClear->isHidden() && cClear->isEnabled()) {
        cClear->click();
        return true;
    }
    const QWidget* focusBefore = QApplication::focusWidget();
    const bool used = Form_KeyDown(code, keys::ShiftMaskOf(key));
    // Alt with a key is a command: an access key has been taken before the
    // key got here, and any other must not type into the focused control.
    const bool altTypes =
        key.modifiers().testFlag(Qt::AltModifier) && !key.text().isEmpty() && key.text()[0] >= u' ';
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
    fANr->tANr()->setFocus();
    lEM->show();
    if (ckGen->isEnabled()) {
        ckGen->show();
        if (ckGen->isChecked()) {
            fGenBG->show();
            fANr->setEnabled(false);
            tZANr->setFocus();
        }
    }
    // The focus comes from the bare window: a screen reader still busy with
    // what the window did before can take it in silence.
    Tell({}, QApplication::focusWidget());
}

void Form1::Form_DblClick() {
    if (cExit->isHidden())
        return;
    SetPicture(*pPic);
    for (QWidget* w : std::initializer_list<QWidget*>{lInfo, cExit, cClear, ckGen, fANr, lStat[0],
                                                      lStat[1], lEM})
        w->hide();
    if (fGenBG != nullptr)
        fGenBG->hide();
    setFocus();
}

bool Form1::Form_KeyDown(int keyCode, int shift) {
    if (shift == keys::kAlt) {
        if (keyCode == keys::kF4) {
            Quit();
            return true;
        }
        return false;
    }
    if (keyCode == keys::kEsc) {
        Quit();
        return true;
    }
    if ((keyCode == keys::kF1 || keyCode == keys::kF2) && InIDE() && !ckGen->isChecked()) {
        WriteSpecimen(keyCode == keys::kF1 ? 0 : 1);
        fANr->tPZ()->setFocus();
        fANr->tPZ()->CaretToEnd();
    }
    if (keyCode == keys::kF12) {
        if (!ckGen->isHidden()) {
            ckGen->setEnabled(false);
            ckGen->hide();
            ckGen->setChecked(false);
        } else {
            ckGen->setEnabled(true);
            ckGen->show();
        }
        Tell(ckGen->isEnabled() ? QStringLiteral("Generator verfügbar")
                                : QStringLiteral("Generator ausgeblendet"));
    }
    if (cExit->isHidden())
        Form_Click();
    return false;
}

void Form1::ckGen_Click() {
    const bool on = ckGen->isChecked();
    // Said before the panel is built the first time: a screen reader passes
    // over what comes amid the flood of its new controls.
    Tell(on ? QStringLiteral("Generator an") : QStringLiteral("Generator aus"));
    if (on && fGenBG == nullptr)
        BuildGenerator();
    if (fGenBG != nullptr)
        fGenBG->setHidden(!on);
    fANr->setEnabled(!on);
    lStat[0]->setHidden(on);
    lStat[1]->setHidden(on);
    (on ? tZANr : fANr->tANr())->setFocus();
}

void Form1::cClear_Click() {
    TextBox* first = ckGen->isChecked() ? tZANr : fANr->tANr();
    // A screen reader hears a focus that moves before the texts change;
    // moved after them, it takes the emptied field's caret for the focus
    // and says nothing. Where the focus stays, the note names the field.
    const bool moves = QApplication::focusWidget() != first;
    if (moves) {
        Tell(kCleared);
        first->setFocus();
    }
    fANr->PutOnCard({});
    if (!moves)
        Tell(kCleared, first);
}

void Form1::cExit_Click() {
    Quit();
}

void Form1::lEM_Click() {
    // The focus first, as for the clear button.
    TextBox* last = fANr->tPZ();
    const bool moves = QApplication::focusWidget() != last;
    last->setFocus();
    WriteSpecimen(0);
    // The verdict is said with the note, changed or not.
    heard_.verdict.clear();
    Tell(QStringLiteral("Muster eingetragen"), moves ? nullptr : last);
    QApplication::processEvents();
    last->CaretToEnd();
}

void Form1::WriteSpecimen(int record) {
    fANr->PutOnCard(kSpecimens[record]);
}

} // namespace ui
