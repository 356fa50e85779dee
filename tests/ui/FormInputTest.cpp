/*
 * Drives the back of the card as a user would, with keys, clicks and text committed by an input
 * method, and checks the texts, focus, colours and verdict captions that result. A test calls
 * Start and then TurnToBack, after which typing lands in tANr without a setFocus. From there the
 * focus runs through tGD, tBD, tVN and tPZ and back to tANr, and many key strings rely on a full
 * field handing the focus on by itself. Tables of cases either destroy the form after each row or
 * share one form and set up again the fields that a row depends on.
 */
#include "tests/ui/FormFixture.h"

#include <QAbstractButton>
#include <QInputMethodEvent>
#include <QKeySequence>

using namespace ui;

namespace {
// Packed as 0x00BBGGRR, with red in the lowest byte, so they go through Bgr before a comparison.
// 0x00E0E0FF is red FF, green E0, blue E0; read the other way round it would be a light blue.
constexpr std::uint32_t kPaleYellow = 0x00E0FFFF, kLightGreen = 0x00E0FFE0, kLightRed = 0x00E0E0FF;
}

// Nine characters leave the focus where it is and the tenth moves it on. The lower-case t also has
// to arrive as T. The field turns green because 3 is the right check digit: with T as 29 and the
// weights 7, 3, 1 the sum is 203+6+2+0+0+0+7+6+9 = 233, which ends in 3.
TEST_F(FormTest, TypingTheDocumentNumberAdvancesWhenItIsComplete) {
    Start();
    TurnToBack();
    Type(QStringLiteral("t22000129"));
    EXPECT_EQ(Focus(), Inside(*form).tANr());
    Type(QStringLiteral("3"));
    EXPECT_EQ(Inside(*form).tANr()->text(), QStringLiteral("T220001293"));
    EXPECT_EQ(Focus(), Inside(*form).tGD());
    EXPECT_EQ(Base(Inside(*form).tANr()), Bgr(kLightGreen));
}

TEST_F(FormTest, TypedSpecimenSetsAreJudged) {
    // The frame colour is that of fANr, the other two are the backgrounds of tVN and tPZ. tANr has
    // no column because each row types a valid number, so it is expected green throughout.
    struct Case {
        const char* keys; // typed from tANr on, Enter between the fields where needed
        const char* verdict;
        std::uint32_t frame, tVN, tPZ;
    };
    // The last digit covers all the fields before it. For the T card the weighted sum is 364
    // without a version, so 4 fits; for the L card it is 787 with version 2108, so 7 fits, but 714
    // without it, so the third row fails. Rows four and five keep the fitting 4 and spoil only the
    // version, which is why tVN is red while tPZ stays green.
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
        // One key at a time, so that a field filling up can move the focus before the next
        // character arrives. The Enter in a row leaves tVN early, either empty or, in the last
        // row, with only two of its four characters.
        for (QChar ch : QString::fromUtf8(c.keys))
            ch == u'\r' ? Key(Qt::Key_Return) : Type(QString(ch));
        EXPECT_EQ(Inside(*form).lStat()[0]->text(), QString::fromUtf8(c.verdict)) << c.keys;
        EXPECT_EQ(Inside(*form).lStat()[1]->text(), Inside(*form).lStat()[0]->text()) << c.keys;
        EXPECT_EQ(FrameColour(Inside(*form).fANr()), Bgr(c.frame)) << c.keys;
        EXPECT_EQ(Base(Inside(*form).tVN()), Bgr(c.tVN)) << c.keys;
        EXPECT_EQ(Base(Inside(*form).tPZ()), Bgr(c.tPZ)) << c.keys;
        EXPECT_EQ(Base(Inside(*form).tANr()), Bgr(kLightGreen)) << c.keys;
        // Destroys the form so that no text or colour of this row reaches the next one.
        form.reset();
    }
}

TEST_F(FormTest, VerdictCaptionsTakeTheirColours) {
    Start();
    TurnToBack();
    // The tenth character should be 3, so the field is red at once. The verdict still reads
    // incomplete, not faulty, as long as other fields are empty.
    Type(QStringLiteral("T220001294"));
    EXPECT_EQ(Base(Inside(*form).tANr()), Bgr(kLightRed));
    EXPECT_EQ(Base(Inside(*form).tGD()), Bgr(kPaleYellow));
    EXPECT_EQ(Inside(*form).lStat()[0]->text(), QStringLiteral("Unvollständig"));
    EXPECT_EQ(TextColour(Inside(*form).lStat()[0]), Bgr(0x0000C0C0));
    EXPECT_EQ(TextColour(Inside(*form).lStat()[1]), Bgr(0x00004040));
    // Fourteen digits fill tGD and tBD with seven each and leave the focus in tVN, which Enter
    // then skips. With the wrong 4 in the number the overall sum is 371 instead of 364, so the
    // final 4 does not fit either.
    Type(QStringLiteral("64081252010315"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("4"));
    EXPECT_EQ(Inside(*form).lStat()[0]->text(), QStringLiteral("Fehlerhaft !"));
    EXPECT_EQ(TextColour(Inside(*form).lStat()[0]), Bgr(0x000000C0));
    EXPECT_EQ(TextColour(Inside(*form).lStat()[1]), Bgr(0x00000040));
    EXPECT_EQ(Base(Inside(*form).tVN()), Bgr(kLightRed));
}

TEST_F(FormTest, KeysOutsideAFieldsAlphabetAreDroppedSilently) {
    Start();
    TurnToBack();
    Inside(*form).tGD()->setFocus();
    // The letter, the blank and the filler vanish, and the digits on either side of them join up.
    Type(QStringLiteral("6a <4"));
    EXPECT_EQ(Inside(*form).tGD()->text(), QStringLiteral("64"));
    Inside(*form).tANr()->setFocus();
    // Letters are taken here and turned into capitals, while the hyphen and the filler are
    // dropped.
    Type(QStringLiteral("l0-1x<"));
    EXPECT_EQ(Inside(*form).tANr()->text(), QStringLiteral("L01X"));
}

TEST_F(FormTest, ADroppedKeyInANearlyFullFieldStillMovesOn) {
    Start();
    TurnToBack();
    Type(QStringLiteral("T22000129"));
    // The hyphen adds nothing, so the field still holds nine of its ten characters, yet the focus
    // moves. A change that advances only once the text has reached its full length would break
    // this.
    Type(QStringLiteral("-"));
    EXPECT_EQ(Inside(*form).tANr()->text(), QStringLiteral("T22000129"));
    EXPECT_EQ(Focus(), Inside(*form).tGD());
}

TEST_F(FormTest, BackspaceInAnEmptyFieldGoesBackAndShortensThePreviousOne) {
    Start();
    TurnToBack();
    Type(QStringLiteral("T220001293"));
    // Backspace goes back only from an empty field, so the rest means nothing unless the focus has
    // reached tGD.
    ASSERT_EQ(Focus(), Inside(*form).tGD());
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Focus(), Inside(*form).tANr());
    EXPECT_EQ(Inside(*form).tANr()->text(), QStringLiteral("T22000129"));
    // The cursor stands behind the ninth character with nothing selected, so the next key adds to
    // the number. A selection, as Enter makes it, would let that key replace the whole text.
    EXPECT_EQ(Inside(*form).tANr()->cursorPosition(), 9);
    EXPECT_FALSE(Inside(*form).tANr()->hasSelectedText());

    // A previous field of one character keeps it.
    Inside(*form).tVN()->SetText(QStringLiteral("2"));
    Inside(*form).tPZ()->setFocus();
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Focus(), Inside(*form).tVN());
    EXPECT_EQ(Inside(*form).tVN()->text(), QStringLiteral("2"));
    EXPECT_EQ(Inside(*form).tVN()->cursorPosition(), 1);

    // The first field has nowhere to go.
    Inside(*form).cClear()->click();
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Focus(), Inside(*form).tANr());
}

// Ctrl+Backspace types DEL, which no field takes; Ctrl+H types Backspace
// and does all that Backspace does.
TEST_F(FormTest, CtrlBackspaceIsDroppedAndCtrlHIsBackspace) {
    Start();
    TurnToBack();
    const struct {
        Qt::Key key;
        // The text of tGD before and after the key, the name of the field that then has the focus,
        // and the text of tANr, which shows whether the key reached back into it.
        const char *gd, *gdAfter, *focusAfter, *anrAfter;
    } rows[] = {
        {Qt::Key_Backspace, "6408", "6408", "tGD", "T220001293"},
        {Qt::Key_Backspace, "", "", "tGD", "T220001293"},
        {Qt::Key_H, "6408", "640", "tGD", "T220001293"},
        {Qt::Key_H, "", "", "tANr", "T22000129"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key == Qt::Key_H ? "Ctrl+H in " : "Ctrl+Backspace in ") +
                     (row.gd[0] != 0 ? row.gd : "an empty field"));
        // The rows share one form and the last one shortens tANr, so both fields are written
        // afresh each time.
        Inside(*form).tANr()->SetText(QStringLiteral("T220001293"));
        Inside(*form).tGD()->SetText(QString::fromUtf8(row.gd));
        Inside(*form).tGD()->setFocus();
        // Puts the cursor behind the text without selecting it, so that Ctrl+H takes exactly one
        // character: 6408 becomes 640.
        Inside(*form).tGD()->end(false);
        // As the X server delivers it: Ctrl+H with the text of a backspace.
        QTest::sendKeyEvent(QTest::Click, Window(), row.key,
                            row.key == Qt::Key_H ? QStringLiteral("\b") : QString(),
                            Qt::ControlModifier);
        EXPECT_EQ(Inside(*form).tGD()->text(), QString::fromUtf8(row.gdAfter));
        EXPECT_EQ(Focus()->objectName(), QString::fromLatin1(row.focusAfter));
        EXPECT_EQ(Inside(*form).tANr()->text(), QString::fromUtf8(row.anrAfter));
    }
}

// Enter moves on even from a field that is far from full, and from the last field it wraps round
// to the first. The text found there is selected whole, so typing would replace it.
TEST_F(FormTest, EnterMovesAlongTheChainAndSelectsTheNextField) {
    Start();
    TurnToBack();
    Type(QStringLiteral("T22"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), Inside(*form).tGD());
    Inside(*form).tPZ()->setFocus();
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), Inside(*form).tANr());
    EXPECT_EQ(Inside(*form).tANr()->selectedText(), QStringLiteral("T22"));
}

TEST_F(FormTest, PastedFillersInTheVersionFieldAreRemoved) {
    Start();
    TurnToBack();
    QTest::mouseClick(Inside(*form).lEM(), Qt::LeftButton, {}, QPoint(20, 5));
    // The fillers come in through SetText and not as keys, so the change of the text itself has to
    // strip them. The verdict must then be that of a card without a version.
    Inside(*form).tVN()->SetText(QStringLiteral("<<<<"));
    EXPECT_EQ(Inside(*form).tVN()->text(), QString());
    EXPECT_EQ(Inside(*form).lStat()[0]->text(), QStringLiteral("Korrekt !"));
}

// Dead keys and compose sequences arrive as text an input method commits;
// each character of it passes the box's filter as a typed key would.
TEST_F(FormTest, ComposedTextPassesTheKeyFilter) {
    struct Case {
        const char* box;
        const char* before;
        const char* committed;
        const char* after;
        const char* focus;    // where the focus stands afterwards
        const char* nextText; // what the next field holds afterwards, if checked
    };
    // In the second row é and ^ are dropped and x becomes X behind the T. In the last row ê is
    // dropped as well, but with six of seven characters present the focus still moves on, as it
    // does for a dropped key.
    const Case cases[] = {
        {"tANr", "", "ê", "", "tANr", nullptr},
        {"tANr", "T", "é^x", "TX", "tANr", nullptr},
        // A superscript (^ then a digit) or full-width digit is that digit.
        {"tGD", "64", "⁰8", "6408", "tGD", nullptr},
        {"tPZ", "", "¹", "1", "tPZ", nullptr},
        {"tZANr", "", "Ｌ", "L", "tZANr", nullptr},
        {"tBD", "", "áa1", "1", "tBD", nullptr},
        {"tVN", "", "^2", "2", "tVN", nullptr},
        {"tPZ", "", "´4", "4", "tPZ", nullptr},
        {"tZANr", "", "ôb7", "B7", "tZANr", nullptr},
        // A full field hands the rest to the next one, as typing does.
        {"tANr", "T22000129", "36", "T220001293", "tGD", "6"},
        {"tGD", "640812", "ê", "640812", "tBD", ""},
    };
    StoreValue(card_settings::kGenEn, QStringLiteral("1"));
    Start();
    TurnToBack();
    for (const Case& c : cases) {
        const bool generator = QByteArray(c.box) == "tZANr";
        // A click toggles, so it is made only where the state differs from what the row needs: on
        // for tZANr, off for the other boxes.
        if (Inside(*form).ckGen()->isChecked() != generator)
            Inside(*form).ckGen()->click();
        if (!generator)
            Inside(*form).cClear()->click();
        auto* box = form->findChild<TextBox*>(QString::fromLatin1(c.box));
        box->SetText(QString::fromUtf8(c.before));
        box->setFocus();
        // The committed text goes in at the cursor, so the cursor must stand behind the text
        // already there.
        box->setCursorPosition(static_cast<int>(box->text().size()));
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(c.committed));
        QApplication::sendEvent(box, &commit);
        const std::string row = std::string(c.box) + " + " + c.committed;
        EXPECT_EQ(box->text(), QString::fromUtf8(c.after)) << row;
        EXPECT_EQ(Focus()->objectName(), QString::fromLatin1(c.focus)) << row;
        if (c.nextText != nullptr) {
            EXPECT_EQ(qobject_cast<QLineEdit*>(Focus())->text(), QString::fromUtf8(c.nextText))
                << row;
        }
    }
}

// Alt with a key is a command: it never types, whether or not a control
// takes it (the generator's access key while it is unavailable, the clear
// button's while it is disabled).
TEST_F(FormTest, AltCombinationsNeverType) {
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_X, Qt::AltModifier}, {Qt::Key_5, Qt::AltModifier},
        {Qt::Key_Z, Qt::AltModifier}, {Qt::Key_L, Qt::AltModifier},
        {Qt::Key_G, Qt::AltModifier}, {Qt::Key_X, Qt::AltModifier | Qt::ShiftModifier},
    };
    Start();
    TurnToBack();
    // The case of the disabled button is covered only while the fields are empty, so this has to
    // hold before the keys are sent.
    ASSERT_FALSE(Inside(*form).cClear()->isEnabled());
    for (auto [key, modifiers] : keys) {
        Key(key, modifiers);
        EXPECT_EQ(Inside(*form).tANr()->text(), QString())
            << QKeySequence(key | modifiers).toString().toStdString();
    }
    // The keys may not move the focus or close the form either. Alt+E is not in the list because
    // it is the access key of cExit.
    EXPECT_EQ(Focus(), Inside(*form).tANr());
    EXPECT_TRUE(form->isVisible());
}

// Return and the keypad's Enter press a focused button as Space does.
TEST_F(FormTest, EnterPressesTheFocusedButton) {
    struct Case {
        const char* button;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"cClear", Qt::Key_Return, Qt::NoModifier}, {"cClear", Qt::Key_Enter, Qt::KeypadModifier},
        {"ckGen", Qt::Key_Return, Qt::NoModifier},  {"cZuf", Qt::Key_Enter, Qt::KeypadModifier},
        {"cExit", Qt::Key_Return, Qt::NoModifier},
    };
    StoreValue(card_settings::kGenEn, QStringLiteral("1"));
    for (const Case& c : cases) {
        Start();
        TurnToBack();
        // Gives cClear something to clear; with empty fields it is disabled and could not take the
        // focus.
        Type(QStringLiteral("T22"));
        if (QByteArray(c.button) == "cZuf")
            Inside(*form).ckGen()->click();
        auto* button = form->findChild<QAbstractButton*>(QString::fromLatin1(c.button));
        button->setFocus();
        ASSERT_EQ(Focus(), button) << c.button;
        Key(c.key, c.modifiers);
        const std::string row =
            std::string(c.button) + (c.key == Qt::Key_Enter ? " Enter" : " Return");
        // Each button is recognised by its own effect: cleared text, a checked box, a full
        // ten-character number, or a form no longer visible.
        if (button == Inside(*form).cClear())
            EXPECT_TRUE(Inside(*form).tANr()->text().isEmpty()) << row;
        else if (button == Inside(*form).ckGen())
            EXPECT_TRUE(Inside(*form).ckGen()->isChecked()) << row;
        else if (button == Inside(*form).cZuf())
            EXPECT_EQ(Inside(*form).tANr()->text().size(), 10) << row;
        else
            EXPECT_FALSE(form->isVisible()) << row;
        form.reset();
    }
}
