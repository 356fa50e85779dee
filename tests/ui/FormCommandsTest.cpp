/*
 * Drives a whole card window through clicks, keys and buttons and checks which side shows, where
 * the focus lands and what reaches the settings store. ViewOf condenses the controls into one
 * ViewState, which the tests compare as a unit for the back and hand to ExpectFront for the front.
 * A stored value has to be written before Start, and the card has to be turned before a button on
 * the back is used. Closing only hides the window, so its pictures can still be read after a quit.
 */
#include "tests/ui/FormFixture.h"

#include <QPushButton>
#include <QSignalSpy>
#include <ostream>

using namespace ui;

namespace {

// ViewOf fills these members by position, so a change of their order has to be made there too: two
// swapped bools still compile, but report the wrong control.
struct ViewState {
    bool back, clearShown, genShown, fieldsShown, fieldsEnabled, panelShown, statusShown,
        specimenShown;
    bool operator==(const ViewState&) const = default;
};

// A failing comparison names each part of the view.
void PrintTo(const ViewState& v, std::ostream* os) {
    *os << "{back=" << v.back << " clearShown=" << v.clearShown << " genShown=" << v.genShown
        << " fieldsShown=" << v.fieldsShown << " fieldsEnabled=" << v.fieldsEnabled
        << " panelShown=" << v.panelShown << " statusShown=" << v.statusShown
        << " specimenShown=" << v.specimenShown << "}";
}

// The front shows no control; fieldsEnabled is whatever the back left.
ViewState Front(const ViewState& now) {
    ViewState front{};
    front.fieldsEnabled = now.fieldsEnabled;
    return front;
}

// isHidden() tells whether a control was itself hidden, whereas isVisible() would also turn false
// for everything on the back once the window closes. fGenBG is null until the generator is first
// switched on, which counts as not shown. statusShown needs both labels, so one hidden label makes
// it false.
ViewState ViewOf(const Form1& f) {
    return {!Inside(f).cExit()->isHidden(),
            !Inside(f).cClear()->isHidden(),
            !Inside(f).ckGen()->isHidden(),
            !Inside(f).fANr()->isHidden(),
            Inside(f).fANr()->isEnabled(),
            Inside(f).fGenBG() != nullptr && !Inside(f).fGenBG()->isHidden(),
            !Inside(f).lStat()[0]->isHidden() && !Inside(f).lStat()[1]->isHidden(),
            !Inside(f).lEM()->isHidden()};
}

void ExpectFront(const Form1& f) {
    const ViewState v = ViewOf(f);
    // The expected front is derived from v itself, so fieldsEnabled cannot differ and a failure
    // lies in one of the other seven flags.
    EXPECT_EQ(v, Front(v));
    EXPECT_FALSE(Inside(f).lInfo()->isVisible());
}

} // namespace

TEST_F(FormTest, ClickTurnsToTheBackAndDoubleClickToTheFront) {
    Start();
    ExpectFront(*form);
    EXPECT_EQ(form->Picture(), Inside(*form).pPic()->Image());

    ClickSurface();
    // The generator is not available on a first start.
    EXPECT_EQ(ViewOf(*form), (ViewState{.back = true,
                                        .clearShown = true,
                                        .genShown = false,
                                        .fieldsShown = true,
                                        .fieldsEnabled = true,
                                        .panelShown = false,
                                        .statusShown = true,
                                        .specimenShown = true}));
    EXPECT_EQ(Focus(), Inside(*form).tANr());
    EXPECT_EQ(form->Picture(), Inside(*form).pPicRS()->Image());

    Type(QStringLiteral("T2"));
    ClickSurface(); // a click on the back changes nothing, the focus included
    EXPECT_TRUE(BackShows());
    EXPECT_EQ(Focus(), Inside(*form).tANr());
    DoubleClickSurface();
    ExpectFront(*form);
    // No field keeps the focus on the front; the form itself holds it, so a key cannot land in a
    // hidden box.
    EXPECT_EQ(Focus(), form.get());
}

// The first click of a double-click on the front turns the card, the
// double-click turns it back; its closing release is no further click.
TEST_F(FormTest, DoubleClickOnTheFrontEndsOnTheFront) {
    Start();
    DoubleClickSurface();
    ExpectFront(*form);
}

TEST_F(FormTest, AnyKeyOnTheFrontTurnsTheCardWithoutTypingIntoIt) {
    for (Qt::Key key : {Qt::Key_Shift, Qt::Key_A, Qt::Key_F1, Qt::Key_F2, Qt::Key_5}) {
        Start();
        Key(key);
        EXPECT_TRUE(BackShows()) << key;
        EXPECT_TRUE(Inside(*form).tANr()->text().isEmpty()) << key;
        // The old window goes before Start builds the next; otherwise both would exist until the
        // assignment in Start replaced the pointer.
        form.reset();
    }
}

TEST_F(FormTest, AltAloneDoesNothingButAltF4Quits) {
    Start();
    Key(Qt::Key_X, Qt::AltModifier);
    Key(Qt::Key_Alt, Qt::AltModifier);
    EXPECT_FALSE(BackShows());
    // With Shift as well the mask is no longer Alt alone: F4 is any key.
    Key(Qt::Key_F4, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(BackShows());
    Key(Qt::Key_F4, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(form->isVisible());
    Key(Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(form->isVisible());
    // SetUp emptied the store and nothing here moves the window, so 32 is the left edge of a card
    // that started without a stored place.
    EXPECT_EQ(StoredValue(card_settings::kWinLeft), QStringLiteral("32"));
}

TEST_F(FormTest, EscClearsTheFieldsFirstAndQuitsNext) {
    Start();
    TurnToBack();
    Type(QStringLiteral("T22"));
    // The button is enabled while there is something to clear, and then Esc clears instead of
    // quitting. After the first Esc it is disabled again, and the second Esc closes the window.
    ASSERT_TRUE(Inside(*form).cClear()->isEnabled());
    Key(Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(Inside(*form).tANr()->text().isEmpty());
    EXPECT_FALSE(Inside(*form).cClear()->isEnabled());
    EXPECT_EQ(Inside(*form).lStat()[0]->text(), QString());
    EXPECT_EQ(FrameColour(Inside(*form).fANr()), Bgr(0x00B0FFFF));
    EXPECT_EQ(Focus(), Inside(*form).tANr());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(FormTest, EscOnTheFrontQuits) {
    Start();
    // Esc does not turn the card as the keys tested above do: on the front one press closes it.
    Key(Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(FormTest, QuitButtonWritesTheSettingsAndShowsTheFront) {
    // Without this the generator is not available after a first start, and click() does nothing on
    // a disabled button.
    StoreValue(card_settings::kGenEn, QStringLiteral("1"));
    Start();
    form->move(120, 80);
    TurnToBack();
    Inside(*form).ckGen()->click();
    ASSERT_TRUE(Inside(*form).ckGen()->isChecked());
    Inside(*form).cExit()->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->Picture(), Inside(*form).pPic()->Image());
    EXPECT_EQ(StoredValue(card_settings::kWinLeft), QStringLiteral("120"));
    EXPECT_EQ(StoredValue(card_settings::kWinTop), QStringLiteral("80"));
    EXPECT_EQ(StoredValue(card_settings::kGen), QStringLiteral("1"));
    EXPECT_EQ(StoredValue(card_settings::kGenEn), QStringLiteral("1"));
}

TEST_F(FormTest, F12TogglesTheGeneratorsAvailability) {
    Start();
    Key(Qt::Key_F12); // on the front: made available, and the card turns
    ASSERT_TRUE(BackShows());
    EXPECT_FALSE(Inside(*form).ckGen()->isHidden());
    EXPECT_TRUE(Inside(*form).ckGen()->isEnabled());
    EXPECT_FALSE(Inside(*form).ckGen()->isChecked());

    Inside(*form).ckGen()->click();
    EXPECT_TRUE(ViewOf(*form).panelShown);
    EXPECT_FALSE(Inside(*form).fANr()->isEnabled());
    EXPECT_FALSE(ViewOf(*form).statusShown);
    EXPECT_EQ(Focus(), Inside(*form).tZANr());

    Key(Qt::Key_F12); // generator on: it goes, unchecked, and the panel closes
    EXPECT_TRUE(Inside(*form).ckGen()->isHidden());
    EXPECT_FALSE(Inside(*form).ckGen()->isEnabled());
    EXPECT_FALSE(Inside(*form).ckGen()->isChecked());
    EXPECT_FALSE(ViewOf(*form).panelShown);
    EXPECT_TRUE(Inside(*form).fANr()->isEnabled());
    EXPECT_TRUE(ViewOf(*form).statusShown);
    // The box that had the focus went with the panel, so the focus returns to the fields, which
    // are enabled again.
    EXPECT_EQ(Focus(), Inside(*form).tANr());

    Key(Qt::Key_F12);
    EXPECT_FALSE(Inside(*form).ckGen()->isHidden());
    EXPECT_FALSE(Inside(*form).ckGen()->isChecked());
}

// The panel is made the first time the generator is switched on, whichever
// way it became available, and then starts from its placeholders.
TEST_F(FormTest, GeneratorPanelIsMadeWhenFirstSwitchedOn) {
    struct Case {
        const char* name;
        const char* genEn;
    };
    const Case cases[] = {{"stored as available", "1"}, {"made available with F12", "0"}};
    for (const Case& c : cases) {
        // Written in each round, since the store is not emptied in between and the second case
        // would still find the 1 of the first.
        StoreValue(card_settings::kGenEn, QString::fromLatin1(c.genEn));
        Start();
        // QByteArray compares the characters, where == on two char pointers would compare
        // addresses. Space merely turns the card; F12 also makes the generator available.
        Key(QByteArray(c.genEn) == "1" ? Qt::Key_Space : Qt::Key_F12);
        ASSERT_TRUE(BackShows()) << c.name;
        DoubleClickSurface(QPoint(40, 130));
        ClickSurface();
        ASSERT_FALSE(Inside(*form).ckGen()->isHidden()) << c.name;
        // findChild searches by object name, so null means that the panel does not exist yet, not
        // that it is hidden.
        EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("fGenBG")), nullptr) << c.name;

        Inside(*form).ckGen()->click();
        const auto* panel = form->findChild<QWidget*>(QStringLiteral("fGenBG"));
        ASSERT_NE(panel, nullptr) << c.name;
        EXPECT_TRUE(panel->isVisible()) << c.name;
        const auto* number = form->findChild<TextBox*>(QStringLiteral("tZANr"));
        ASSERT_NE(number, nullptr) << c.name;
        EXPECT_EQ(Focus(), number) << c.name;
        EXPECT_EQ(number->text(), QStringLiteral("NNNNNNNNN")) << c.name;
        const struct {
            const char *name, *placeholder;
            int items;
        } dateParts[] = {{"coGjj", "J", 100}, {"coGmm", "M", 12}, {"coGtt", "T", 31},
                         {"coBjj", "J", 100}, {"coBmm", "M", 12}, {"coBtt", "T", 31}};
        for (const auto& part : dateParts) {
            const auto* box = form->findChild<ComboBox*>(QString::fromLatin1(part.name));
            ASSERT_NE(box, nullptr) << c.name << " " << part.name;
            EXPECT_EQ(box->Text(), QString::fromLatin1(part.placeholder)) << part.name;
            EXPECT_EQ(box->count(), part.items) << part.name;
        }
        // Its handlers are connected: the number is composed into the fields.
        Type(QStringLiteral("L01X00T47"));
        // The appended 1 is a check digit with the repeating weights 7, 3, 1 and letters counted
        // from A = 10. L, 1, X, T, 4 and 7 give 147 + 1 + 231 + 203 + 12 + 7 = 601, the zeros add
        // nothing, and 601 mod 10 is 1.
        EXPECT_EQ(Inside(*form).tANr()->text(), QStringLiteral("L01X00T471")) << c.name;
        form.reset();
    }
}

TEST_F(FormTest, TurningBackRestoresTheGeneratorPanel) {
    StoreValue(card_settings::kGenEn, QStringLiteral("1"));
    Start();
    TurnToBack();
    Inside(*form).ckGen()->click();
    DoubleClickSurface(QPoint(40, 130));
    ExpectFront(*form);
    EXPECT_TRUE(Inside(*form).ckGen()->isChecked());
    ClickSurface();
    // Right after the generator is switched on the status labels are hidden, as the F12 test
    // checks; turning to the back shows them together with the panel.
    EXPECT_EQ(ViewOf(*form), (ViewState{.back = true,
                                        .clearShown = true,
                                        .genShown = true,
                                        .fieldsShown = true,
                                        .fieldsEnabled = false,
                                        .panelShown = true,
                                        .statusShown = true,
                                        .specimenShown = true}));
    EXPECT_EQ(Focus(), Inside(*form).tZANr());
}

// An access key presses its button the way a click does, a moment later.
TEST_F(FormTest, AccessKeysPressTheButtons) {
    StoreValue(card_settings::kGenEn, QStringLiteral("1"));
    Start();
    TurnToBack();
    Key(Qt::Key_G, Qt::AltModifier);
    // The button reacts from the event loop, so a check right after the key could still see the
    // old state. qWaitFor runs the loop until the condition holds or 1000 ms have passed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Inside(*form).ckGen()->isChecked(); }, 1000));
    Key(Qt::Key_Z, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Inside(*form).cClear()->isEnabled(); }, 1000));
    // The placeholder NNNNNNNNN has nine characters as well; the clear button enabled above is the
    // sign that the fields were composed.
    EXPECT_EQ(Inside(*form).tZANr()->text().size(), 9);
    Key(Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Inside(*form).tANr()->text().isEmpty(); }, 1000));
    EXPECT_EQ(Focus(), Inside(*form).tZANr());
    Key(Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); }, 1000));
}

TEST_F(FormTest, SpecimenLabelWritesTheFirstRecord) {
    Start();
    TurnToBack();
    QTest::mouseClick(Inside(*form).lEM(), Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(Inside(*form).tANr()->text(), QStringLiteral("T220001293"));
    EXPECT_EQ(Inside(*form).tGD()->text(), QStringLiteral("6408125"));
    EXPECT_EQ(Inside(*form).tBD()->text(), QStringLiteral("2010315"));
    // tVN may stay empty: the last digit then covers the other three fields alone. Their weighted
    // sum is 364, which gives the 4 in tPZ and the verdict below.
    EXPECT_EQ(Inside(*form).tVN()->text(), QString());
    EXPECT_EQ(Inside(*form).tPZ()->text(), QStringLiteral("4"));
    EXPECT_EQ(Inside(*form).lStat()[0]->text(), QStringLiteral("Korrekt !"));
    EXPECT_EQ(Focus(), Inside(*form).tPZ());
    EXPECT_EQ(Inside(*form).tPZ()->cursorPosition(), 1);
    EXPECT_FALSE(Inside(*form).tPZ()->hasSelectedText());
}

TEST_F(FormTest, ClearWithTheGeneratorOnKeepsItsInputs) {
    StoreValue(card_settings::kGenEn, QStringLiteral("1"));
    Start();
    TurnToBack();
    Inside(*form).ckGen()->click();
    Inside(*form).cZuf()->click();
    const QString number = Inside(*form).tZANr()->text();
    Inside(*form).cClear()->click();
    for (const TextBox* t : {Inside(*form).tANr(), Inside(*form).tGD(), Inside(*form).tBD(),
                             Inside(*form).tVN(), Inside(*form).tPZ()})
        EXPECT_TRUE(t->text().isEmpty());
    EXPECT_EQ(Inside(*form).tZANr()->text(), number);
    EXPECT_EQ(Focus(), Inside(*form).tZANr());
    // The button follows the five fields, not the panel, whose number is still there.
    EXPECT_FALSE(Inside(*form).cClear()->isEnabled());
}
