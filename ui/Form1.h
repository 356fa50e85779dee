// The card window: a borderless picture of the identity card that turns from
// front to back, with the MRZ fields, the status caption and the generator
// panel on its back. Its state lives in its controls, as the handlers expect.
#pragma once

#include <QClipboard>
#include <QDateTime>
#include <QHash>
#include <QPoint>
#include <QPointF>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "mrz/keyfilter.h"
#include "ui/Accessibility.h"

class CheckButton;
class ComboBox;
class Frame;
class Label;
class PictureBox;
class QEventLoop;
class QGroupBox;
class QKeyEvent;
class QPushButton;
class QTimer;
class TextBox;

namespace mrz {
struct MrzEvaluation;
}

class Form1;

// A control of the generator panel. The panel is built the first time any of
// its controls is reached, so a card whose generator stays off never pays for
// its boxes, their lists and its font.
template <typename W> class GeneratorControl {
public:
    explicit GeneratorControl(Form1& form) : form_(form) {}
    GeneratorControl(const GeneratorControl&) = delete;
    GeneratorControl& operator=(const GeneratorControl&) = delete;

    W* Get() const;
    W* operator->() const { return Get(); }
    operator W*() const { return Get(); }

private:
    friend class Form1;
    GeneratorControl& operator=(W* control) {
        control_ = control;
        return *this;
    }
    Form1& form_;
    W* control_ = nullptr;
};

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
    bool eventFilter(QObject* watched, QEvent* event) override;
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
    Frame* fANr = nullptr;
    TextBox* tVN = nullptr;
    TextBox* tANr = nullptr;
    TextBox* tGD = nullptr;
    TextBox* tBD = nullptr;
    TextBox* tPZ = nullptr;
    Label* lSp5 = nullptr;
    Label* lSp2 = nullptr;
    Label* lSp4 = nullptr;
    Label* lD = nullptr;
    Label* lSp3 = nullptr;
    Label* lIDD = nullptr;
    Label* lSp1 = nullptr;
    QTimer* Timer1 = nullptr;
    GeneratorControl<Frame> fGenBG{*this};
    GeneratorControl<QGroupBox> fGen{*this};
    GeneratorControl<QPushButton> cZuf{*this};
    GeneratorControl<ComboBox> coBtt{*this};
    GeneratorControl<ComboBox> coBmm{*this};
    GeneratorControl<ComboBox> coBjj{*this};
    GeneratorControl<ComboBox> coGtt{*this};
    GeneratorControl<ComboBox> coGmm{*this};
    GeneratorControl<ComboBox> coGjj{*this};
    GeneratorControl<TextBox> tZANr{*this};
    GeneratorControl<Label> lGenBD{*this};
    GeneratorControl<Label> lGenGD{*this};
    GeneratorControl<Label> lGenANr{*this};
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
    void CreateMrzFrame();
    void CreateCaptions();
    template <typename W> friend class GeneratorControl;
    void BuildGenerator();
    void ConnectHandlers();
    void ConnectBox(TextBox* box, mrz::InputBox id);
    void SetPicture(const PictureBox& side);
    void Quit();
    void ShowEvaluation(const mrz::MrzEvaluation& evaluation);
    // What assistive technology is told (Form1Accessibility.cpp).
    void SetUpAccessibility();
    void ShowAccessibleStates(const mrz::MrzEvaluation& evaluation);
    accessibility::Heard HeardNow() const;
    // Says what changed since it was last said, after a command's note.
    // focusTarget: where the command puts the focus; it is named when the
    // focus is there already, since then no focus change announces it.
    void Tell(const QString& note = {}, const QWidget* focusTarget = nullptr);
    // Tell, once the event that changed the card has been dealt with.
    void TellLater();
    void WriteSpecimen(int record);
    void CaretToEndOf(TextBox* box);
    void RestorePosition(const QHash<QString, QString>& stored);

    void ckGen_Click();
    void cClear_Click();
    void cExit_Click();
    void lEM_Click();
    void cZuf_Click();
    void MrzField_Change();
    void Box_KeyPress(mrz::InputBox box, int* code);
    void Box_KeyHandled();
    void Box_GotFocus(mrz::InputBox box);
    void tZANr_Change();
    void tZANr_Validate();
    void DateBox_Change(ComboBox* box);
    void DateBox_Click();

    TextBox* BoxOf(mrz::InputBox box) const;

    // The MRZ in and out as text (Form1Clipboard.cpp).
    bool Clipboard_Event(QObject* watched, QEvent* event);
    bool Clipboard_Key(const QKeyEvent& key);
    TextBox* MrzFieldOf(QObject* object) const;
    bool MrzCopy();
    bool MrzPaste(const QString& text);
    void PasteInto(TextBox* field, QClipboard::Mode mode);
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
    bool generatorBuilt_ = false;
    bool surfacePressed_ = false;
    bool swallowRelease_ = false;
    std::mt19937_64 random_;
    // Each MRZ field's state in words, as its accessible description tells it.
    std::array<QString, 5> fieldWords_;
    accessibility::Announcer* announcer_ = nullptr;
    accessibility::Heard heard_;
    bool tellPending_ = false;
    bool keyHalfway_ = false; // a key's handler lets events run before it is done
    // The field a full field hands the focus to once its character is in.
    TextBox* advanceTo_ = nullptr;
};

template <typename W> W* GeneratorControl<W>::Get() const {
    form_.BuildGenerator();
    return control_;
}
