#include "FormFixture.h"

#include <QPushButton>
#include <QWheelEvent>

#include "mrz/mrz.h"

namespace {

mrz::MrzFields FieldsOf(const Form1& f) {
    return {f.tANr->text().toStdString(), f.tGD->text().toStdString(), f.tBD->text().toStdString(),
            f.tVN->text().toStdString(), f.tPZ->text().toStdString()};
}

} // namespace

class GeneratorTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        StoreValue(card_settings::kGenEn, QStringLiteral("1"));
        Start();
        TurnToBack();
        form->ckGen->click();
        ASSERT_EQ(Focus(), form->tZANr);
    }
};

TEST_F(GeneratorTest, ComposesFromTypedInputs) {
    Type(QStringLiteral("l01x00t47"));
    EXPECT_EQ(form->tZANr->text(), QStringLiteral("L01X00T47"));
    const std::pair<ComboBox*, const char*> parts[] = {{form->coGjj, "83"}, {form->coGmm, "08"},
                                                       {form->coGtt, "12"}, {form->coBjj, "31"},
                                                       {form->coBmm, "08"}, {form->coBtt, "02"}};
    for (auto [box, text] : parts)
        box->setEditText(QString::fromLatin1(text));
    const mrz::MrzFields expected{"L01X00T471", "8308126", "3108022", "2108", "1"};
    EXPECT_EQ(FieldsOf(*form), expected);
    EXPECT_EQ(form->lStat[0]->text(), QStringLiteral("Korrekt !"));
    // Disabled fields keep their state colours.
    EXPECT_FALSE(form->tANr->isEnabled());
    EXPECT_EQ(Base(form->tANr, QPalette::Disabled), Bgr(0x00E0FFE0));
    EXPECT_EQ(FrameColour(form->fANr), Bgr(0x00C0FFC0));
}

TEST_F(GeneratorTest, RandomFillComposesOnceACorrectSet) {
    int compositions = 0;
    QObject::connect(form->tPZ, &TextBox::Change, [&] { ++compositions; });
    form->cZuf->click();
    EXPECT_EQ(compositions, 1);
    EXPECT_EQ(form->tZANr->text().size(), 9);
    EXPECT_EQ(form->tPZ->text().size(), 1);
    EXPECT_EQ(mrz::EvaluateMrz(FieldsOf(*form)).verdict, mrz::Verdict::Correct);
    EXPECT_EQ(form->lStat[0]->text(), QStringLiteral("Korrekt !"));
    EXPECT_FALSE(form->GenBusy);
}

TEST_F(GeneratorTest, BusyCompositionChangesNothing) {
    form->GenBusy = true;
    form->coGjj->setEditText(QStringLiteral("64"));
    EXPECT_EQ(form->tGD->text(), QString());
    form->GenBusy = false;
}

TEST_F(GeneratorTest, ADatePartIsCutToTwoCharactersWithTheCaretAfterThem) {
    form->coGjj->setFocus();
    form->coGjj->lineEdit()->selectAll();
    QTest::keyClicks(form->coGjj->lineEdit(), QStringLiteral("123"));
    EXPECT_EQ(form->coGjj->currentText(), QStringLiteral("12"));
    EXPECT_EQ(form->coGjj->lineEdit()->cursorPosition(), 2);
    EXPECT_FALSE(form->coGjj->lineEdit()->hasSelectedText());
    EXPECT_EQ(form->tGD->text().left(2), QStringLiteral("12"));
}

TEST_F(GeneratorTest, ChoosingFromTheListComposes) {
    ASSERT_EQ(form->coBmm->count(), 12);
    ASSERT_EQ(form->coBjj->count(), 100);
    ASSERT_EQ(form->coBtt->count(), 31);
    EXPECT_EQ(form->coBmm->currentText(), QStringLiteral("M")); // the list did not change the text
    form->coBmm->setCurrentIndex(9);
    EXPECT_EQ(form->tBD->text().mid(2, 2), QStringLiteral("10"));
}

TEST_F(GeneratorTest, TheDocumentNumberIsUpperCasedWhenTheFocusLeaves) {
    form->tZANr->SetText(QStringLiteral("abc"));
    form->coGjj->setFocus();
    EXPECT_EQ(form->tZANr->text(), QStringLiteral("ABC"));
    Key(Qt::Key_Return);
    form->tZANr->setFocus();
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), form->tZANr);
}

// Leaving a date box whose text matches a list item is no choice from the
// list: after a clear the fields stay empty.
TEST_F(GeneratorTest, LeavingADateBoxAfterAClearComposesNothing) {
    form->coGmm->setFocus();
    form->coGmm->lineEdit()->selectAll();
    QTest::keyClicks(form->coGmm->lineEdit(), QStringLiteral("05"));
    ASSERT_FALSE(form->tGD->text().isEmpty());
    Key(Qt::Key_Escape);
    ASSERT_TRUE(form->tGD->text().isEmpty());
    form->tZANr->setFocus();
    EXPECT_TRUE(form->tGD->text().isEmpty());
    EXPECT_FALSE(form->cClear->isEnabled());
}

// Leaving the number box after a clear writes the same text again, which is
// no change: the fields stay empty until an input really changes.
TEST_F(GeneratorTest, LeavingTheNumberBoxAfterAClearComposesNothing) {
    form->cZuf->click();
    ASSERT_FALSE(form->tANr->text().isEmpty());
    Key(Qt::Key_Escape);
    ASSERT_EQ(Focus(), form->tZANr);
    QTest::mouseClick(form->coGjj->lineEdit(), Qt::LeftButton);
    ASSERT_EQ(Focus(), form->coGjj);
    EXPECT_EQ(FieldsOf(*form), mrz::MrzFields{});
    // A real change composes again.
    form->coGjj->SetText(form->coGjj->Text() == u"40" ? QStringLiteral("41")
                                                      : QStringLiteral("40"));
    EXPECT_EQ(form->tGD->text().size(), 7);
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
    const Case cases[] = {
        {false, -120, "40"}, {false, 120, "40"}, {true, -120, "41"}, {true, 120, "39"}};
    for (const Case& c : cases) {
        form->coGjj->SetText(QStringLiteral("40"));
        (c.focused ? static_cast<QWidget*>(form->coGjj) : form->tZANr)->setFocus();
        const QPointF at(10, 8);
        QWheelEvent wheel(at, form->coGjj->mapToGlobal(at), QPoint(), QPoint(0, c.delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->coGjj, &wheel);
        EXPECT_EQ(form->coGjj->Text(), QString::fromLatin1(c.after))
            << (c.focused ? "focused " : "unfocused ") << c.delta;
    }
}
