// The card window: a borderless picture of the identity card that turns from
// front to back, with the MRZ fields, the status caption and the generator
// panel on its back. Its state lives in its controls, as the handlers expect.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QPoint>
#include <QPointF>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <random>

#include "ui/Accessibility.h"

class QEventLoop;
class QGroupBox;
class QKeyEvent;
class QPushButton;
class QTimer;

namespace ui {

class CheckButton;
class ComboBox;
class Frame;
class Label;
class MrzStrip;
class PictureBox;
class TextBox;

class Form1 : public QWidget {
    Q_OBJECT
public:
    // The wall clock the intro is timed by and the generator dates from.
    using Clock = std::function<QDateTime()>;

    explicit Form1(QWidget* parent = nullptr, Clock now = {});
    ~Form1() override;

    // The start-up: reads the settings and shows the front of the card.
    void Form_Load();

    // The window's picture: the front side or the back side, 32-bit.
    QImage Picture() const;

    static bool InIDE();
    static QString GetProgVer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The tests reach the controls and the handlers they drive through it.
    friend class Form1TestAccess;

    // Controls, named as the card's layout names them.
    CheckButton* ckGen = nullptr;
    QPushButton* cClear = nullptr;
    QPushButton* cExit = nullptr;
    MrzStrip* fANr = nullptr; // the MRZ with its five boxes
    QTimer* Timer1 = nullptr;
    // The generator panel, null until the generator is first switched on:
    // many cards never show it.
    Frame* fGenBG = nullptr;
    QGroupBox* fGen = nullptr;
    QPushButton* cZuf = nullptr;
    ComboBox* coBtt = nullptr;
    ComboBox* coBmm = nullptr;
    ComboBox* coBjj = nullptr;
    ComboBox* coGtt = nullptr;
    ComboBox* coGmm = nullptr;
    ComboBox* coGjj = nullptr;
    TextBox* tZANr = nullptr;
    Label* lGenBD = nullptr;
    Label* lGenGD = nullptr;
    Label* lGenANr = nullptr;
    PictureBox* pPic = nullptr;
    PictureBox* pPicRS = nullptr;
    Label* lEM = nullptr;
    std::array<Label*, 2> lStat{};
    Label* lInfo = nullptr;

    bool GenBusy = false;

    // Evaluation and composition.
    void PANchk();
    void ClrChk();
    void GPN();

    // The window's events.
    void Form_Click();
    void Form_DblClick();
    // Returns true when the key was used up and must reach no control.
    bool Form_KeyDown(int keyCode, int shift);
    bool Form_KeyPreview(const QKeyEvent& key);
    void Form_Unload();
    void Timer1_Timer();

    void AwaitFirstFrame();
    // The back view's controls, group by group (Form1Build.cpp).
    void CreateControls();
    void CreateButtons();
    void CreateCaptions();
    void BuildGenerator();
    void ConnectHandlers();
    void SetPicture(const PictureBox& side);
    void Quit();
    // What assistive technology is told (Form1Accessibility.cpp).
    void SetUpAccessibility();
    accessibility::Heard HeardNow() const;
    // Says what changed since it was last said, after a command's note.
    // focusTarget: where the command puts the focus; it is named when the
    // focus is there already, since then no focus change announces it.
    void Tell(const QString& note = {}, const QWidget* focusTarget = nullptr);
    // Tell, once the event that changed the card has been dealt with.
    void TellLater();
    void WriteSpecimen(int record);
    void RestorePosition(const QHash<QString, QString>& stored);

    void ckGen_Click();
    void cClear_Click();
    void cExit_Click();
    void lEM_Click();
    void cZuf_Click();
    void MrzField_Change();
    void MrzField_Advancing();
    void tZANr_Change();
    void tZANr_Validate();
    void DateBox_Change(ComboBox* box);
    void DateBox_Click();

    double NextDraw();

    const PictureBox* side_ = nullptr;
    QImage paintStrip_;  // the rows of the side a repaint is drawn through
    QPointF dragAnchor_; // twips, where a drag took hold of the window
    QPoint pressedAt_;   // the window's place when the left button went down
    Clock now_;
    QDateTime StartTime;
    bool IntroShown = false;
    bool framePainted_ = false;
    QEventLoop* firstFrame_ = nullptr;
    bool unloading_ = false;
    bool surfacePressed_ = false;
    bool swallowRelease_ = false;
    std::mt19937_64 random_;
    accessibility::Announcer* announcer_ = nullptr;
    accessibility::Heard heard_;
    bool tellPending_ = false;
};

} // namespace ui
