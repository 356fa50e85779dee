/*
 * Checks how the number box and the six date boxes of the generator panel are composed into the
 * card's five fields, and that leaving a box without a change composes nothing. GeneratorTest
 * opens the panel before each test and leaves the focus in the number box. Inputs then arrive as
 * keys, set text, a list index or wheel events, and the result is read from the fields, as a whole
 * through FieldsOf.
 */
#include "tests/ui/FormFixture.h"

#include <QPushButton>
#include <QWheelEvent>

#include "mrz/Mrz.h"

using namespace ui;

namespace {

// The order is that of MrzFields, which is filled by position. Five empty boxes give a value equal
// to MrzFields{}, which a test below relies on.
mrz::MrzFields FieldsOf(const Form1& f) {
    return {Inside(f).tANr()->text().toStdString(), Inside(f).tGD()->text().toStdString(),
            Inside(f).tBD()->text().toStdString(), Inside(f).tVN()->text().toStdString(),
            Inside(f).tPZ()->text().toStdString()};
}

} // namespace

class GeneratorTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // This has to follow the base SetUp, which empties the store, and precede Start, or the
        // generator would be unavailable and the click below would do nothing.
        StoreValue(card_settings::kGenEn, QStringLiteral("1"));
        Start();
        TurnToBack();
        Inside(*form).ckGen()->click();
        ASSERT_EQ(Focus(), Inside(*form).tZANr());
    }
};

TEST_F(GeneratorTest, ComposesFromTypedInputs) {
    Type(QStringLiteral("l01x00t47"));
    EXPECT_EQ(Inside(*form).tZANr()->text(), QStringLiteral("L01X00T47"));
    EnterDates("830812", "310802");
    // Each date gets its own check digit: 830812 sums to 126 with the weights 7, 3, 1, hence 6,
    // and 310802 to 82, hence 2. The last field runs the weights on through all four others, 2108
    // included: 791, hence 1.
    const mrz::MrzFields expected{"L01X00T471", "8308126", "3108022", "2108", "1"};
    EXPECT_EQ(FieldsOf(*form), expected);
    EXPECT_EQ(Inside(*form).lStat()[0]->text(), QStringLiteral("Korrekt !"));
    // Disabled fields keep their state colours.
    EXPECT_FALSE(Inside(*form).tANr()->isEnabled());
    // The disabled colour group has to be asked for by name, since Base reads the active one by
    // default.
    EXPECT_EQ(Base(Inside(*form).tANr(), QPalette::Disabled), Bgr(0x00E0FFE0));
    EXPECT_EQ(FrameColour(Inside(*form).fANr()), Bgr(0x00C0FFC0));
}

TEST_F(GeneratorTest, RandomFillComposesOnceACorrectSet) {
    int compositions = 0;
    QObject::connect(Inside(*form).tPZ(), &TextBox::Change, [&] { ++compositions; });
    Inside(*form).cZuf()->click();
    // One click fills seven inputs, but tPZ may change just once: the fields are composed after
    // the last input, not after each.
    EXPECT_EQ(compositions, 1);
    EXPECT_EQ(Inside(*form).tZANr()->text().size(), 9);
    EXPECT_EQ(Inside(*form).tPZ()->text().size(), 1);
    EXPECT_EQ(mrz::EvaluateMrz(FieldsOf(*form)).verdict, mrz::Verdict::Correct);
    EXPECT_EQ(Inside(*form).lStat()[0]->text(), QStringLiteral("Korrekt !"));
    EXPECT_FALSE(Inside(*form).GenBusy());
}

TEST_F(GeneratorTest, BusyCompositionChangesNothing) {
    Form1TestAccess::SetGenBusy(*form, true);
    Inside(*form).coGjj()->setEditText(QStringLiteral("64"));
    EXPECT_EQ(Inside(*form).tGD()->text(), QString());
    Form1TestAccess::SetGenBusy(*form, false);
}

TEST_F(GeneratorTest, ADatePartIsCutToTwoCharactersWithTheCaretAfterThem) {
    Inside(*form).coGjj()->setFocus();
    Inside(*form).coGjj()->lineEdit()->selectAll();
    QTest::keyClicks(Inside(*form).coGjj()->lineEdit(), QStringLiteral("123"));
    EXPECT_EQ(Inside(*form).coGjj()->currentText(), QStringLiteral("12"));
    EXPECT_EQ(Inside(*form).coGjj()->lineEdit()->cursorPosition(), 2);
    EXPECT_FALSE(Inside(*form).coGjj()->lineEdit()->hasSelectedText());
    EXPECT_EQ(Inside(*form).tGD()->text().left(2), QStringLiteral("12"));
}

TEST_F(GeneratorTest, ChoosingFromTheListComposes) {
    ASSERT_EQ(Inside(*form).coBmm()->count(), 12);
    ASSERT_EQ(Inside(*form).coBjj()->count(), 100);
    ASSERT_EQ(Inside(*form).coBtt()->count(), 31);
    EXPECT_EQ(Inside(*form).coBmm()->currentText(),
              QStringLiteral("M")); // the list did not change the text
    Inside(*form).coBmm()->setCurrentIndex(9);
    // The first month is 01, so index 9 is 10. It stands behind the two year digits, hence the
    // offset of 2.
    EXPECT_EQ(Inside(*form).tBD()->text().mid(2, 2), QStringLiteral("10"));
}

TEST_F(GeneratorTest, TheDocumentNumberIsUpperCasedWhenTheFocusLeaves) {
    // Text set in code sends no key events, so the upper case below cannot come from the handling
    // of typed keys.
    Inside(*form).tZANr()->SetText(QStringLiteral("abc"));
    Inside(*form).coGjj()->setFocus();
    EXPECT_EQ(Inside(*form).tZANr()->text(), QStringLiteral("ABC"));
    Key(Qt::Key_Return);
    Inside(*form).tZANr()->setFocus();
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), Inside(*form).tZANr());
}

// Leaving a date box whose text matches a list item is no choice from the
// list: after a clear the fields stay empty.
TEST_F(GeneratorTest, LeavingADateBoxAfterAClearComposesNothing) {
    Inside(*form).coGmm()->setFocus();
    Inside(*form).coGmm()->lineEdit()->selectAll();
    QTest::keyClicks(Inside(*form).coGmm()->lineEdit(), QStringLiteral("05"));
    ASSERT_FALSE(Inside(*form).tGD()->text().isEmpty());
    Key(Qt::Key_Escape);
    ASSERT_TRUE(Inside(*form).tGD()->text().isEmpty());
    // The clear left 05 in the month box. An editable QComboBox looks for a matching item when its
    // editing ends, so this change of focus could pass for a choice from the list.
    Inside(*form).tZANr()->setFocus();
    EXPECT_TRUE(Inside(*form).tGD()->text().isEmpty());
    EXPECT_FALSE(Inside(*form).cClear()->isEnabled());
}

// Leaving the number box after a clear writes the same text again, which is
// no change: the fields stay empty until an input really changes.
TEST_F(GeneratorTest, LeavingTheNumberBoxAfterAClearComposesNothing) {
    Inside(*form).cZuf()->click();
    ASSERT_FALSE(Inside(*form).tANr()->text().isEmpty());
    Key(Qt::Key_Escape);
    ASSERT_EQ(Focus(), Inside(*form).tZANr());
    QTest::mouseClick(Inside(*form).coGjj()->lineEdit(), Qt::LeftButton);
    ASSERT_EQ(Focus(), Inside(*form).coGjj());
    EXPECT_EQ(FieldsOf(*form), mrz::MrzFields{});
    // A real change composes again.
    Inside(*form).coGjj()->SetText(Inside(*form).coGjj()->Text() == u"40" ? QStringLiteral("41")
                                                                          : QStringLiteral("40"));
    // The random fill may have left 40 in the box, and the same text again would be no change, so
    // 41 is used then. Seven characters are the six date characters and a check digit.
    EXPECT_EQ(Inside(*form).tGD()->text().size(), 7);
}

// Up and Down step from the item the text names; a text that names none
// ("J", "M", "T") starts from the first item.
TEST_F(GeneratorTest, ArrowKeysStepThroughTheDateParts) {
    struct Case {
        const char* box;
        const char* before;
        Qt::Key key;
        const char* after;
    };
    // The steps stop at both ends: 12 stays on Down and 01 on Up. A 7 is not the item 07, so it
    // names none and Down goes to 01, not to 08.
    const Case cases[] = {
        {"coGjj", "J", Qt::Key_Down, "00"},  {"coBjj", "J", Qt::Key_Up, "00"},
        {"coGmm", "M", Qt::Key_Down, "01"},  {"coBtt", "T", Qt::Key_Down, "01"},
        {"coGjj", "00", Qt::Key_Down, "01"}, {"coBjj", "86", Qt::Key_Up, "85"},
        {"coGmm", "12", Qt::Key_Down, "12"}, {"coGtt", "01", Qt::Key_Up, "01"},
        {"coBmm", "7", Qt::Key_Down, "01"},
    };
    for (const Case& c : cases) {
        auto* box = form->findChild<ComboBox*>(QString::fromLatin1(c.box));
        box->SetText(QString::fromLatin1(c.before));
        box->setFocus();
        Key(c.key);
        EXPECT_EQ(box->Text(), QString::fromLatin1(c.after))
            << c.box << " " << c.before << (c.key == Qt::Key_Up ? " Up" : " Down");
    }
}

// The wheel turns only the box that has the focus; one it merely passes
// over keeps its value.
TEST_F(GeneratorTest, TheWheelTurnsOnlyAFocusedBox) {
    struct Case {
        bool focused;
        int delta; // positive: away from the user, up the list
        const char* after;
    };
    // A delta of 120 is one notch of a usual wheel, so a focused box moves by one item, from 40 to
    // 41 or 39.
    const Case cases[] = {
        {false, -120, "40"}, {false, 120, "40"}, {true, -120, "41"}, {true, 120, "39"}};
    for (const Case& c : cases) {
        Inside(*form).coGjj()->SetText(QStringLiteral("40"));
        (c.focused ? static_cast<QWidget*>(Inside(*form).coGjj()) : Inside(*form).tZANr())
            ->setFocus();
        const QPointF at(10, 8);
        // The event is sent straight to the box, so the focus is the one thing that differs
        // between the cases for a given delta.
        QWheelEvent wheel(at, Inside(*form).coGjj()->mapToGlobal(at), QPoint(), QPoint(0, c.delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Inside(*form).coGjj(), &wheel);
        EXPECT_EQ(Inside(*form).coGjj()->Text(), QString::fromLatin1(c.after))
            << (c.focused ? "focused " : "unfocused ") << c.delta;
    }
}
