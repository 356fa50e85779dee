// Random user input on the card window: keys, pastes, clicks, double-clicks
// and drags, sent through the window as the X server would deliver them.
// It never quits the program on purpose: no Alt+F4 or Alt+E, no press on
// "Beenden", and Esc only while the clear button takes it.
#pragma once

#include <QPoint>
#include <cstdint>
#include <random>
#include <string>

class QWidget;
class QWindow;

namespace ui {
class Form1;
} // namespace ui

class Monkey {
public:
    Monkey(ui::Form1& form, std::uint64_t seed);

    // Sends one random event, lets the window finish handling it and returns
    // what it was, for the failure report.
    std::string Next();

    // Whether the last event pressed the mouse on the specimen label.
    bool PressedOnSpecimenLabel() const { return pressedOnSpecimenLabel_; }

    // False when a button was still held down two seconds after the event.
    bool Settled() const { return settled_; }

private:
    int Roll(int n);
    QPoint PointOnCard();
    QPoint PointOnControl();
    QWindow* KeyTarget() const;
    void NoteMousePress(QPoint at);

    std::string TypeCharacter();
    std::string PressSpecialKey();
    std::string Paste();
    std::string Click(QPoint at, bool right);
    std::string DoubleClick();
    std::string Drag();
    std::string InPopup(QWidget* popup);
    void Settle();

    ui::Form1& form_;
    std::mt19937_64 random_;
    bool pressedOnSpecimenLabel_ = false;
    bool settled_ = true;
};
