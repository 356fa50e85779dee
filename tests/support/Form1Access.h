// The tests' one way into the card window: its controls as they stand, and
// the few handlers and flags a test drives directly.
#pragma once

#include <array>

#include "ui/Form1.h"
#include "ui/Label.h"
#include "ui/MrzStrip.h"

// In the namespace that the card window's friend declaration names.
namespace ui {

// A view of one form that owns nothing: it keeps a reference, so the form has to outlive it. The
// getters read the form's pointers at the time of the call, and although the form is held as
// const, the controls they return can be changed.
class Form1TestAccess {
public:
    explicit Form1TestAccess(const Form1& form) : form_(form) {}

    CheckButton* ckGen() const { return form_.ckGen; }
    QPushButton* cClear() const { return form_.cClear; }
    QPushButton* cExit() const { return form_.cExit; }
    MrzStrip* fANr() const { return form_.fANr; }
    // The strip's text boxes are reached through its own accessors, so fANr must already be set.
    TextBox* tVN() const { return form_.fANr->tVN(); }
    TextBox* tANr() const { return form_.fANr->tANr(); }
    TextBox* tGD() const { return form_.fANr->tGD(); }
    TextBox* tBD() const { return form_.fANr->tBD(); }
    TextBox* tPZ() const { return form_.fANr->tPZ(); }
    // The strip's labels are looked up by object name on each call.
    Label* lSp5() const { return Filler("lSp5"); }
    Label* lSp2() const { return Filler("lSp2"); }
    Label* lSp4() const { return Filler("lSp4"); }
    Label* lD() const { return Filler("lD"); }
    Label* lSp3() const { return Filler("lSp3"); }
    Label* lIDD() const { return Filler("lIDD"); }
    Label* lSp1() const { return Filler("lSp1"); }
    QTimer* Timer1() const { return form_.Timer1; }
    Frame* fGenBG() const { return form_.fGenBG; }
    QGroupBox* fGen() const { return form_.fGen; }
    QPushButton* cZuf() const { return form_.cZuf; }
    ComboBox* coBtt() const { return form_.coBtt; }
    ComboBox* coBmm() const { return form_.coBmm; }
    ComboBox* coBjj() const { return form_.coBjj; }
    ComboBox* coGtt() const { return form_.coGtt; }
    ComboBox* coGmm() const { return form_.coGmm; }
    ComboBox* coGjj() const { return form_.coGjj; }
    TextBox* tZANr() const { return form_.tZANr; }
    Label* lGenBD() const { return form_.lGenBD; }
    Label* lGenGD() const { return form_.lGenGD; }
    Label* lGenANr() const { return form_.lGenANr; }
    PictureBox* pPic() const { return form_.pPic; }
    PictureBox* pPicRS() const { return form_.pPicRS; }
    Label* lEM() const { return form_.lEM; }
    // Refers to the form's own array instead of copying it, so it is valid only as long as the
    // form.
    const std::array<Label*, 2>& lStat() const { return form_.lStat; }
    Label* lInfo() const { return form_.lInfo; }
    bool GenBusy() const { return form_.GenBusy; }

    // Static with a form parameter, because the reference held by an instance is const and could
    // not be used to change the form or run these handlers.
    static void SetGenBusy(Form1& form, bool busy) { form.GenBusy = busy; }
    static void Timer1_Timer(Form1& form) { form.Timer1_Timer(); }
    static void PANchk(Form1& form) { form.PANchk(); }
    // Makes the generator panel as switching the generator on first does,
    // without switching it on.
    static void BuildGenerator(Form1& form) { form.BuildGenerator(); }

private:
    // findChild searches all levels below the strip for a Label with this object name and returns
    // null if there is none. A renamed label therefore still compiles and shows up only when a
    // test runs.
    Label* Filler(const char* name) const {
        return form_.fANr->findChild<Label*>(QString::fromLatin1(name));
    }
    const Form1& form_;
};

} // namespace ui

// The result is a light temporary, meant for use within one expression, as in
// Inside(form).cExit().
inline ui::Form1TestAccess Inside(const ui::Form1& form) {
    return ui::Form1TestAccess(form);
}
