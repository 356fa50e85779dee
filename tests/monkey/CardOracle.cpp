#include "tests/monkey/CardOracle.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <sstream>

#include "tests/support/Form1Access.h"
#include "ui/CheckButton.h"
#include "ui/ComboBox.h"
#include "ui/Form1.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/Layout.h"
#include "ui/TextBox.h"

namespace {

const mrz::MrzFields kSpecimen1{"T220001293", "6408125", "2010315", "", "4"};

bool AllEmpty(const mrz::MrzFields& f) {
    return f.tANr.empty() && f.tGD.empty() && f.tBD.empty() && f.tVN.empty() && f.tPZ.empty();
}

std::string Show(const mrz::MrzFields& f) {
    return "[" + f.tANr + "|" + f.tGD + "|" + f.tBD + "|" + f.tVN + "|" + f.tPZ + "]";
}

std::string Show(const QColor& c) {
    return c.name().toStdString();
}

std::string NameOf(const QWidget* w) {
    if (w == nullptr)
        return "nothing";
    const QString name = w->objectName();
    return (name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name)
        .toStdString();
}

// The colour group a widget is painted with as it stands.
QPalette::ColorGroup DrawnGroup(const QWidget* w) {
    if (!w->isEnabled())
        return QPalette::Disabled;
    return w->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
}

QColor Drawn(const QWidget* w, QPalette::ColorRole role) {
    return w->palette().color(DrawnGroup(w), role);
}

void Expect(std::string& problems, bool ok, const std::string& what) {
    if (!ok)
        problems += what + "\n";
}

void ExpectColour(std::string& problems, const QColor& got, std::uint32_t bgr,
                  const std::string& what) {
    const QColor want = ui::layout::FromBgr(bgr);
    Expect(problems, got == want, what + " is " + Show(got) + ", expected " + Show(want));
}

// Everything the evaluation of fields decides on screen: the field and frame
// colours, the caption and its colours, and whether the clear button can be
// pressed. An all-empty set shows no caption, while its colours stay.
std::string Differences(const ui::Form1& form, const mrz::MrzFields& fields) {
    const mrz::MrzEvaluation e = mrz::EvaluateMrz(fields);
    const std::pair<const ui::TextBox*, mrz::FieldState> states[] = {
        {Inside(form).tANr(), e.states.tANr}, {Inside(form).tGD(), e.states.tGD},
        {Inside(form).tBD(), e.states.tBD},   {Inside(form).tVN(), e.states.tVN},
        {Inside(form).tPZ(), e.states.tPZ},
    };
    std::string d;
    for (auto [box, state] : states)
        ExpectColour(d, Drawn(box, QPalette::Base), mrz::FieldStateColour(state),
                     NameOf(box) + " colour");
    const mrz::VerdictLook look = mrz::VerdictLookOf(e.verdict);
    ExpectColour(d, Drawn(Inside(form).fANr(), QPalette::Window), look.frame, "fANr colour");
    ExpectColour(d, Drawn(Inside(form).lStat()[0], QPalette::WindowText), look.text0,
                 "lStat(0) text colour");
    ExpectColour(d, Drawn(Inside(form).lStat()[1], QPalette::WindowText), look.text1,
                 "lStat(1) text colour");
    const bool empty = AllEmpty(fields);
    const std::string caption = empty ? std::string() : std::string(look.caption);
    const std::string shown0 = Inside(form).lStat()[0]->text().toStdString();
    Expect(d, shown0 == caption, "lStat(0) reads \"" + shown0 + "\", expected \"" + caption + "\"");
    Expect(d, Inside(form).lStat()[1]->text() == Inside(form).lStat()[0]->text(),
           "lStat(1) does not read as lStat(0)");
    Expect(d, Inside(form).cClear()->isEnabled() == !empty,
           std::string("cClear is ") +
               (Inside(form).cClear()->isEnabled() ? "enabled" : "disabled"));
    return d;
}

bool HasPixel(const QImage& shot, const QRect& area, const QColor& colour) {
    const QRect r = area.intersected(shot.rect());
    const QRgb want = colour.rgb();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((shot.pixel(x, y) & 0xFFFFFFu) == (want & 0xFFFFFFu))
                return true;
    return false;
}

} // namespace

CardOracle::CardOracle(const ui::Form1& form) : form_(form) {
    before_ = Take();
    shown_ = before_.fields;
    // A double-click on the generator button switches it twice in one event.
    toggled_ = QObject::connect(Inside(form).ckGen(), &QAbstractButton::toggled,
                                [this](bool on) { switches_.push_back(on); });
}

CardOracle::~CardOracle() {
    QObject::disconnect(toggled_);
}

CardOracle::Snapshot CardOracle::Take() const {
    Snapshot s;
    s.fields = {
        Inside(form_).tANr()->text().toStdString(), Inside(form_).tGD()->text().toStdString(),
        Inside(form_).tBD()->text().toStdString(), Inside(form_).tVN()->text().toStdString(),
        Inside(form_).tPZ()->text().toStdString()};
    // Until the generator is first switched on its panel is not made; it
    // is made showing its placeholders.
    s.inputs = {"NNNNNNNNN", "J", "M", "T", "J", "M", "T"};
    if (Inside(form_).tZANr() != nullptr)
        s.inputs = {Inside(form_).tZANr()->text().toStdString(),
                    Inside(form_).coGjj()->Text().toStdString(),
                    Inside(form_).coGmm()->Text().toStdString(),
                    Inside(form_).coGtt()->Text().toStdString(),
                    Inside(form_).coBjj()->Text().toStdString(),
                    Inside(form_).coBmm()->Text().toStdString(),
                    Inside(form_).coBtt()->Text().toStdString()};
    s.back = !Inside(form_).cExit()->isHidden();
    s.generatorOn = Inside(form_).ckGen()->isChecked();
    return s;
}

void CardOracle::Before() {
    before_ = Take();
    switches_.clear();
}

std::string CardOracle::After(bool pressedOnSpecimenLabel) {
    if (!form_.isVisible())
        return "the window has gone\n";
    const Snapshot now = Take();
    // A turn to the back shows the caption; switching the generator on or
    // off then hides or shows it. A double-click on the front where the
    // generator button lies does both, in this order.
    if (now.back && !before_.back)
        statusShown_ = true;
    if (!switches_.empty())
        statusShown_ = !switches_.back();

    std::string problems;
    CheckFields(now, pressedOnSpecimenLabel, problems);
    CheckShown(now, problems);
    CheckViews(problems);
    CheckFocus(problems);
    return problems;
}

void CardOracle::CheckFields(const Snapshot& now, bool pressedOnSpecimenLabel,
                             std::string& problems) {
    Expect(problems, mrz::EvaluateMrz(now.fields).fields == now.fields,
           "the fields " + Show(now.fields) + " hold text the evaluation removes");
    if (!now.generatorOn) {
        // Every change of a field is evaluated at once.
        if (now.fields != before_.fields)
            shown_ = now.fields;
        return;
    }
    // The generator writes its composition and has it evaluated, which
    // empties a version number with fillers in it.
    const mrz::MrzFields composed = mrz::EvaluateMrz(mrz::ComposeMrz(now.inputs)).fields;
    if (now.inputs != before_.inputs) {
        // A press on "Löschen" first takes the focus from tZANr, whose text
        // is then put in capitals and composed, and then clears.
        Expect(problems, now.fields == composed || AllEmpty(now.fields),
               "the generator inputs changed, the fields are " + Show(now.fields) + " instead of " +
                   Show(composed));
        shown_ = now.fields;
    } else if (now.fields != before_.fields) {
        if (now.fields == composed || AllEmpty(now.fields))
            shown_ = now.fields;
        else
            Expect(problems, pressedOnSpecimenLabel && now.fields == kSpecimen1,
                   "with the generator on the fields changed to " + Show(now.fields) +
                       ", neither its composition " + Show(composed) + " nor empty");
        // The specimen label writes without an evaluation: shown_ stays.
    }
}

void CardOracle::CheckShown(const Snapshot& now, std::string& problems) {
    const std::string fresh = Differences(form_, now.fields);
    if (fresh.empty()) {
        shown_ = now.fields;
        return;
    }
    if (shown_ == now.fields) {
        problems += "against the evaluation of " + Show(now.fields) + ":\n" + fresh;
        return;
    }
    const std::string stale = Differences(form_, shown_);
    if (!stale.empty())
        problems += "against the evaluation of " + Show(now.fields) + ":\n" + fresh +
                    "and against the one of " + Show(shown_) + " still shown:\n" + stale;
}

void CardOracle::CheckViews(std::string& problems) const {
    const ui::Form1& f = form_;
    // The generator panel is no control of the card before it is made.
    auto shows = [](const QWidget* w) {
        return w != nullptr && !w->isHidden();
    };
    const bool back = shows(Inside(f).cExit());
    const bool on = Inside(f).ckGen()->isChecked();
    Expect(problems, !on || Inside(f).ckGen()->isEnabled(), "ckGen is pressed while disabled");
    if (!back) {
        for (const QWidget* w : {static_cast<const QWidget*>(Inside(f).cClear()),
                                 static_cast<const QWidget*>(Inside(f).ckGen()),
                                 static_cast<const QWidget*>(Inside(f).fANr()),
                                 static_cast<const QWidget*>(Inside(f).fGenBG()),
                                 static_cast<const QWidget*>(Inside(f).lStat()[0]),
                                 static_cast<const QWidget*>(Inside(f).lStat()[1]),
                                 static_cast<const QWidget*>(Inside(f).lEM())})
            Expect(problems, !shows(w), NameOf(w) + " shows on the front");
        return;
    }
    Expect(problems, shows(Inside(f).cClear()) && shows(Inside(f).fANr()) && shows(Inside(f).lEM()),
           "the back lacks cClear, fANr or lEM");
    Expect(problems, shows(Inside(f).ckGen()) == Inside(f).ckGen()->isEnabled(),
           "ckGen shows exactly while it is enabled");
    Expect(problems, shows(Inside(f).fGenBG()) == on,
           "the generator panel shows exactly while ckGen is pressed");
    Expect(problems, Inside(f).fANr()->isEnabled() == !on,
           "fANr is editable exactly while the generator is off");
    for (const ui::Label* l : Inside(f).lStat())
        Expect(problems, shows(l) == statusShown_,
               NameOf(l) + (statusShown_ ? " is hidden" : " shows") +
                   " after the last turn to the back or switch of the generator");
}

void CardOracle::CheckFocus(std::string& problems) const {
    // The window system hands the activation back in its own time after a
    // click: a busy X server (a loaded machine, Wine) may take a while.
    if (QApplication::focusWidget() == nullptr && QApplication::activePopupWidget() == nullptr &&
        QApplication::activeWindow() != &form_)
        (void)QTest::qWaitFor([this] { return QApplication::activeWindow() == &form_; }, 2000);
    const QWidget* focus = QApplication::focusWidget();
    if (const QWidget* popup = QApplication::activePopupWidget()) {
        // A drop-down list or a context menu of one of the controls is open;
        // the list takes the focus, a menu leaves it in its control.
        Expect(problems, form_.isAncestorOf(popup->parentWidget()), "a foreign popup is open");
        if (focus != nullptr && (focus == popup || popup->isAncestorOf(focus)))
            return;
    }
    if (focus == &form_)
        return;
    // With no control focused the keys go to the active window itself.
    if (focus == nullptr) {
        Expect(problems, QApplication::activeWindow() == &form_,
               "nothing has the focus and the card is not the active window");
        return;
    }
    Expect(problems, focus->window() == &form_,
           "the focus is on " + NameOf(focus) + " outside the card");
    Expect(problems, focus->isVisible(), "the focus is on " + NameOf(focus) + ", which is hidden");
    Expect(problems, focus->isEnabled(),
           "the focus is on " + NameOf(focus) + ", which is disabled");
}

std::string CardOracle::CheckDrawn(const QImage& shot) const {
    std::string problems;
    if (Inside(form_).fANr()->isHidden())
        return problems;
    // The frame's corner lies clear of the fields and fillers.
    const QPoint corner = Inside(form_).fANr()->mapTo(&form_, QPoint(1, 1));
    const QColor frame = Drawn(Inside(form_).fANr(), QPalette::Window);
    Expect(problems, QColor(shot.pixel(corner)).rgb() == frame.rgb(),
           "fANr is drawn in " + Show(QColor(shot.pixel(corner))) + ", not " + Show(frame));
    for (const ui::TextBox* box : {Inside(form_).tANr(), Inside(form_).tGD(), Inside(form_).tBD(),
                                   Inside(form_).tVN(), Inside(form_).tPZ()}) {
        // A selection may cover a full field from edge to edge.
        if (box->hasSelectedText())
            continue;
        const QRect area(box->mapTo(&form_, QPoint(0, 0)), box->size());
        const QColor base = Drawn(box, QPalette::Base);
        Expect(problems, HasPixel(shot, area, base),
               NameOf(box) + " shows no pixel of " + Show(base));
    }
    for (const ui::Label* l : Inside(form_).lStat()) {
        if (l->isHidden() || l->text().isEmpty())
            continue;
        const QRect area(l->mapTo(&form_, QPoint(0, 0)), l->size());
        const QColor text = Drawn(l, QPalette::WindowText);
        Expect(problems, HasPixel(shot, area, text),
               NameOf(l) + " shows no pixel of " + Show(text));
    }
    return problems;
}
