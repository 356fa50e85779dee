#include "FormFixture.h"

namespace {
constexpr std::uint32_t kPaleYellow = 0x00E0FFFF, kLightGreen = 0x00E0FFE0, kLightRed = 0x00E0E0FF;
}

TEST_F(FormTest, TypingTheDocumentNumberAdvancesWhenItIsComplete) {
    Start();
    TurnToBack();
    Type(QStringLiteral("t22000129"));
    EXPECT_EQ(Focus(), form->tANr);
    Type(QStringLiteral("3"));
    EXPECT_EQ(form->tANr->text(), QStringLiteral("T220001293"));
    EXPECT_EQ(Focus(), form->tGD);
    EXPECT_EQ(Base(form->tANr), Bgr(kLightGreen));
}

TEST_F(FormTest, TypedSpecimenSetsAreJudged) {
    struct Case {
        const char* keys; // typed from tANr on, Enter between the fields where needed
        const char* verdict;
        std::uint32_t frame, tVN, tPZ;
    };
    const Case cases[] = {
        {"T22000129364081252010315\r4", "Korrekt !", 0x00C0FFC0, kLightGreen, kLightGreen},
        {"L01X00T471830812631080112108"
         "7",
         "Korrekt !", 0x00C0FFC0, kLightGreen, kLightGreen},
        {"L01X00T47183081263108011\r7", "Fehlerhaft !", 0x00C0C0FF, kLightRed, kLightRed},
        {"T220001293640812520103152108"
         "4",
         "Fehlerhaft !", 0x00C0C0FF, kLightRed, kLightGreen},
        {"T22000129364081252010315"
         "21\r4",
         "Unvollständig", 0x00B0FFFF, kLightRed, kLightGreen},
    };
    for (const Case& c : cases) {
        Start();
        TurnToBack();
        for (QChar ch : QString::fromUtf8(c.keys))
            ch == u'\r' ? Key(Qt::Key_Return) : Type(QString(ch));
        EXPECT_EQ(form->lStat[0]->text(), QString::fromUtf8(c.verdict)) << c.keys;
        EXPECT_EQ(form->lStat[1]->text(), form->lStat[0]->text()) << c.keys;
        EXPECT_EQ(FrameColour(form->fANr), Bgr(c.frame)) << c.keys;
        EXPECT_EQ(Base(form->tVN), Bgr(c.tVN)) << c.keys;
        EXPECT_EQ(Base(form->tPZ), Bgr(c.tPZ)) << c.keys;
        EXPECT_EQ(Base(form->tANr), Bgr(kLightGreen)) << c.keys;
        form.reset();
    }
}

TEST_F(FormTest, VerdictCaptionsTakeTheirColours) {
    Start();
    TurnToBack();
    Type(QStringLiteral("T220001294"));
    EXPECT_EQ(Base(form->tANr), Bgr(kLightRed));
    EXPECT_EQ(Base(form->tGD), Bgr(kPaleYellow));
    EXPECT_EQ(form->lStat[0]->text(), QStringLiteral("Unvollständig"));
    EXPECT_EQ(TextColour(form->lStat[0]), Bgr(0x0000C0C0));
    EXPECT_EQ(TextColour(form->lStat[1]), Bgr(0x00004040));
    Type(QStringLiteral("64081252010315"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("4"));
    EXPECT_EQ(form->lStat[0]->text(), QStringLiteral("Fehlerhaft !"));
    EXPECT_EQ(TextColour(form->lStat[0]), Bgr(0x000000C0));
    EXPECT_EQ(TextColour(form->lStat[1]), Bgr(0x00000040));
    EXPECT_EQ(Base(form->tVN), Bgr(kLightRed));
}

TEST_F(FormTest, KeysOutsideAFieldsAlphabetAreDroppedSilently) {
    Start();
    TurnToBack();
    form->tGD->setFocus();
    Type(QStringLiteral("6a <4"));
    EXPECT_EQ(form->tGD->text(), QStringLiteral("64"));
    form->tANr->setFocus();
    Type(QStringLiteral("l0-1x<"));
    EXPECT_EQ(form->tANr->text(), QStringLiteral("L01X"));
}

TEST_F(FormTest, ADroppedKeyInANearlyFullFieldStillMovesOn) {
    Start();
    TurnToBack();
    Type(QStringLiteral("T22000129"));
    Type(QStringLiteral("-"));
    EXPECT_EQ(form->tANr->text(), QStringLiteral("T22000129"));
    EXPECT_EQ(Focus(), form->tGD);
}

TEST_F(FormTest, BackspaceInAnEmptyFieldGoesBackAndShortensThePreviousOne) {
    Start();
    TurnToBack();
    Type(QStringLiteral("T220001293"));
    ASSERT_EQ(Focus(), form->tGD);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Focus(), form->tANr);
    EXPECT_EQ(form->tANr->text(), QStringLiteral("T22000129"));
    EXPECT_EQ(form->tANr->cursorPosition(), 9);
    EXPECT_FALSE(form->tANr->hasSelectedText());

    // A previous field of one character keeps it.
    form->tVN->SetText(QStringLiteral("2"));
    form->tPZ->setFocus();
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Focus(), form->tVN);
    EXPECT_EQ(form->tVN->text(), QStringLiteral("2"));
    EXPECT_EQ(form->tVN->cursorPosition(), 1);

    // The first field has nowhere to go.
    form->cClear->click();
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Focus(), form->tANr);
}

TEST_F(FormTest, EnterMovesAlongTheChainAndSelectsTheNextField) {
    Start();
    TurnToBack();
    Type(QStringLiteral("T22"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), form->tGD);
    form->tPZ->setFocus();
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), form->tANr);
    EXPECT_EQ(form->tANr->selectedText(), QStringLiteral("T22"));
}

TEST_F(FormTest, PastedFillersInTheVersionFieldAreRemoved) {
    Start();
    TurnToBack();
    QTest::mouseClick(form->lEM, Qt::LeftButton, {}, QPoint(20, 5));
    form->tVN->SetText(QStringLiteral("<<<<"));
    EXPECT_EQ(form->tVN->text(), QString());
    EXPECT_EQ(form->lStat[0]->text(), QStringLiteral("Korrekt !"));
}
