// What the card must show after any event, worked out from the texts of its
// fields and generator inputs and from how the view and the generator switch
// changed, never from the handlers' own bookkeeping.
#pragma once

#include <QImage>
#include <QObject>
#include <string>
#include <vector>

#include "mrz/Mrz.h"

namespace ui {
class Form1;
} // namespace ui

class CardOracle {
public:
    // The window must have been loaded.
    explicit CardOracle(const ui::Form1& form);
    ~CardOracle();
    CardOracle(const CardOracle&) = delete;
    CardOracle& operator=(const CardOracle&) = delete;

    // Takes note of the card as it stands before the next event.
    void Before();

    // After the event: an empty text when the window shows what it must,
    // otherwise one line per difference. pressedOnSpecimenLabel tells that the
    // event pressed the mouse on the specimen label.
    std::string After(bool pressedOnSpecimenLabel);

    // The frame and caption colours as they were drawn into shot (a picture
    // of the whole window).
    std::string CheckDrawn(const QImage& shot) const;

private:
    struct Snapshot {
        mrz::MrzFields fields;
        mrz::GeneratorInputs inputs;
        bool back = false;
        bool generatorOn = false;
    };
    Snapshot Take() const;
    void CheckViews(std::string& problems) const;
    void CheckFields(const Snapshot& now, bool pressedOnSpecimenLabel, std::string& problems);
    void CheckShown(const Snapshot& now, std::string& problems);
    void CheckFocus(std::string& problems) const;

    const ui::Form1& form_;
    Snapshot before_;
    // The texts whose evaluation the window shows. They differ from the
    // fields only after the specimen label wrote them while the generator
    // was on, which writes without evaluating.
    mrz::MrzFields shown_;
    // The status caption shows on the back unless the generator was switched
    // on since the card was last turned to it.
    bool statusShown_ = true;
    // How the generator button was switched during the event, in order.
    std::vector<bool> switches_;
    QMetaObject::Connection toggled_;
};
