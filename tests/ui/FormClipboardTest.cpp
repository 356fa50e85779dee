// The MRZ in and out through the clipboard: what Ctrl+C copies from the card,
// and what MRZ lines pasted into a field do to all five.
#include "tests/ui/FormFixture.h"

#include <QClipboard>
#include <QMenu>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace ui;

namespace {

const char* const kSpecimen1Lines = "IDD<<T220001293<<<<<<<<<<<<<<<\n"
                                    "6408125<2010315D<<<<<<<<<<<<<4\n"
                                    "MUSTERMANN<<ERIKA<<<<<<<<<<<<<\n";
const char* const kSpecimen2Lines = "IDD<<L01X00T471<<<<<<<<<<<<<<<\n"
                                    "8308126<3108011D<<2108<<<<<<<7\n"
                                    "MUSTERMANN<<ERIKA<<<<<<<<<<<<<\n";

QClipboard* Clipboard() {
    return QGuiApplication::clipboard();
}

// The expected lists in the tables below follow this order.
QStringList FieldTexts(const Form1& f) {
    return {Inside(f).tANr()->text(), Inside(f).tGD()->text(), Inside(f).tBD()->text(),
            Inside(f).tVN()->text(), Inside(f).tPZ()->text()};
}

// Where a field lies on the card, in the window's pixels.
QPoint CentreOf(const QWidget* field) {
    return field->mapTo(field->window(), field->rect().center());
}

} // namespace

class ClipboardTest : public FormTest {
protected:
    // The clipboard outlives a single test, so it is emptied here lest text from an earlier one
    // satisfy an expectation.
    void SetUp() override {
        FormTest::SetUp();
        Clipboard()->clear(QClipboard::Clipboard);
        Clipboard()->clear(QClipboard::Selection);
    }

    // A carriage return in keys presses Return, which leaves a field before it is full; a full
    // field passes the focus on by itself. So "2010315\r4" fills tBD, skips tVN and puts 4 into
    // tPZ.
    void TypeKeys(const char* keys) {
        for (QChar ch : QString::fromUtf8(keys))
            ch == u'\r' ? Key(Qt::Key_Return) : Type(QString(ch));
    }
    // Ctrl with a letter, carrying the control character that the X server
    // gives it; the line edit's own paste and copy only see the key.
    void Ctrl(Qt::Key letter) {
        // Counts from 1 for A, so C gives 3 and V gives 22.
        const QString text(QChar(static_cast<char16_t>(letter - Qt::Key_A + 1)));
        QTest::sendKeyEvent(QTest::Press, Window(), letter, text, Qt::ControlModifier);
        QTest::sendKeyEvent(QTest::Release, Window(), letter, text, Qt::ControlModifier);
    }
    enum Way { CtrlV, ShiftInsert, ContextMenu, MiddleClick };
    // The ways a line edit takes a paste: the clipboard by keys or its
    // menu, the X primary selection by a middle click.
    void PasteBy(Way way, TextBox* target, const QString& text) {
        // The key presses go to the window, not to target, so the caller must have given target
        // the focus first. A failed ASSERT in here ends only this function, and the calling test
        // runs on.
        switch (way) {
        case CtrlV:
            Clipboard()->setText(text);
            Ctrl(Qt::Key_V);
            break;
        case ShiftInsert:
            Clipboard()->setText(text);
            Key(Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case ContextMenu: {
            Clipboard()->setText(text);
            // The click goes to the window at the field's place, so it also shows that nothing
            // lies over the field.
            QTest::mouseClick(Window(), Qt::RightButton, {}, CentreOf(target));
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            // Looked up in Qt's own translation context, so the entry is found in whatever
            // language the menu appears. Only the start is compared, since the shortcut may follow
            // the text.
            const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
            for (QAction* action : menu->actions()) {
                if (action->text().startsWith(paste))
                    menu->setActiveAction(action);
            }
            ASSERT_TRUE(menu->activeAction()->text().startsWith(paste));
            QTest::keyClick(menu, Qt::Key_Return);
            QCoreApplication::processEvents(); // the paste follows the menu's close
            break;
        }
        case MiddleClick:
            Clipboard()->setText(text, QClipboard::Selection);
            QTest::mouseClick(Window(), Qt::MiddleButton, {}, CentreOf(target));
            break;
        }
    }
    void Deselect(QLineEdit* edit) {
        // A selection decides what a copy takes, and a field may select its text on getting the
        // focus. Tests that want the whole lines call this before they copy.
        edit->deselect();
        edit->setCursorPosition(static_cast<int>(edit->text().size()));
    }
    // A copy of the lines must reach both buffers, so that a paste by key and one by middle click
    // give the same text.
    void ExpectOffered(const QString& text, const char* row) {
        EXPECT_EQ(Clipboard()->text(QClipboard::Clipboard), text) << row;
        // Windows has no selection to offer it in.
        if (Clipboard()->supportsSelection()) {
            EXPECT_EQ(Clipboard()->text(QClipboard::Selection), text) << row;
        }
    }
};

TEST_F(ClipboardTest, CopyWithoutSelectionTakesTheLinesAsPrinted) {
    struct Case {
        const char* row;
        const char* keys;     // typed from tANr on
        QKeyCombination copy; // pressed where the typing ended
        const char* copied;
    };
    // The typed keys run through the fields without separators: "T220001293", "6408125" and
    // "2010315" are 10, 7 and 7 characters. In the incomplete set every place not typed comes out
    // as "<", while the D and the name line stay.
    const Case cases[] = {
        {"specimen 1", "T22000129364081252010315\r4", Qt::CTRL | Qt::Key_Insert, kSpecimen1Lines},
        {"specimen 2 with version number", "L01X00T4718308126310801121087", Qt::CTRL | Qt::Key_C,
         kSpecimen2Lines},
        {"incomplete set", "T2200\r64\r\r21", Qt::CTRL | Qt::Key_C,
         "IDD<<T2200<<<<<<<<<<<<<<<<<<<<\n"
         "64<<<<<<<<<<<<<D<<21<<<<<<<<<<\n"
         "MUSTERMANN<<ERIKA<<<<<<<<<<<<<\n"},
    };
    for (const Case& c : cases) {
        Start();
        TurnToBack();
        TypeKeys(c.keys);
        // Ctrl+C needs its control character and so goes through Ctrl(); Insert has none.
        c.copy.key() == Qt::Key_C ? Ctrl(Qt::Key_C) : Key(c.copy.key(), c.copy.keyboardModifiers());
        ExpectOffered(QString::fromUtf8(c.copied), c.row);
        // The next round starts with a new card, so no text or focus carries over.
        form.reset();
    }
}

TEST_F(ClipboardTest, CopyWithASelectionTakesTheSelection) {
    Start();
    TurnToBack();
    TypeKeys("T22000129364081252010315\r4");
    Inside(*form).tANr()->setFocus(); // selects its whole text
    ASSERT_TRUE(Inside(*form).tANr()->hasSelectedText());
    Ctrl(Qt::Key_C);
    EXPECT_EQ(Clipboard()->text(), QStringLiteral("T220001293"));
}

TEST_F(ClipboardTest, GeneratorResultIsCopiedFromItsInputs) {
    StoreValue(card_settings::kGenEn, QStringLiteral("1"));
    Start();
    TurnToBack();
    Inside(*form).ckGen()->click();
    Type(QStringLiteral("l01x00t47"));
    EnterDates("830812", "310802");
    Inside(*form).coBtt()->setFocus();
    // Otherwise a selected day in the box could be copied in place of the lines.
    Deselect(Inside(*form).coBtt()->lineEdit());
    Ctrl(Qt::Key_C);
    // The number was typed in lower case and comes out in upper case, and 2108 was never typed.
    // The expiry date is a day later than in specimen 2, so its own digit goes from 1 to 2 and the
    // overall digit from 7 to 1.
    ExpectOffered(QStringLiteral("IDD<<L01X00T471<<<<<<<<<<<<<<<\n"
                                 "8308126<3108022D<<2108<<<<<<<1\n"
                                 "MUSTERMANN<<ERIKA<<<<<<<<<<<<<\n"),
                  "composed");
}

// A random set copied in the generator and pasted with the generator off
// comes back as the same set, judged correct.
TEST_F(ClipboardTest, RandomSetCopiedAndPastedBackIsCorrect) {
    StoreValue(card_settings::kGenEn, QStringLiteral("1"));
    Start();
    TurnToBack();
    Inside(*form).ckGen()->click();
    Inside(*form).cZuf()->click();
    // The set is random, so the test can compare it only with itself and with the verdict.
    const QStringList composed = FieldTexts(*form);
    Inside(*form).tZANr()->setFocus();
    Deselect(Inside(*form).tZANr());
    Key(Qt::Key_Insert, Qt::ControlModifier);
    Inside(*form).ckGen()->click();
    Inside(*form).cClear()->click();
    // With all five fields empty, what they hold afterwards can only have come from the paste.
    ASSERT_EQ(FieldTexts(*form), QStringList(5, QString()));
    Ctrl(Qt::Key_V);
    EXPECT_EQ(FieldTexts(*form), composed) << Clipboard()->text().toStdString();
    EXPECT_EQ(Inside(*form).lStat()[0]->text(), QStringLiteral("Korrekt !"));
}

TEST_F(ClipboardTest, PastedLinesFillAllFiveFields) {
    struct Case {
        const char* row;
        const char* text;
        Way way;
        // An accessor rather than a pointer to the box, because each round builds a new card.
        TextBox* (Form1TestAccess::*into)() const;
        QStringList fields;
        const char* verdict;
    };
    const QStringList specimen1 = {u"T220001293"_s, u"6408125"_s, u"2010315"_s, u""_s, u"4"_s};
    const QStringList specimen2 = {u"L01X00T471"_s, u"8308126"_s, u"3108011"_s, u"2108"_s, u"7"_s};
    // The rows also vary the field that takes the paste, which must make no difference. Without
    // its blanks, the row "blanks inside" is 60 characters with no line break, so the lines are
    // told apart by length. A wrong check digit does not stop the filling; it only changes the
    // verdict.
    const Case cases[] = {
        {"specimen 1, two lines", "IDD<<T220001293<<<<<<<<<<<<<<<\n6408125<2010315D<<<<<<<<<<<<<4",
         CtrlV, &Form1TestAccess::tANr, specimen1, "Korrekt !"},
        {"specimen 1, three lines", kSpecimen1Lines, ShiftInsert, &Form1TestAccess::tGD, specimen1,
         "Korrekt !"},
        {"specimen 2, two lines",
         "IDD<<L01X00T471<<<<<<<<<<<<<<<\n8308126<3108011D<<2108<<<<<<<7\n", ContextMenu,
         &Form1TestAccess::tVN, specimen2, "Korrekt !"},
        {"specimen 2, three lines", kSpecimen2Lines, MiddleClick, &Form1TestAccess::tPZ, specimen2,
         "Korrekt !"},
        {"lower case", "idd<<l01x00t471<<<<<<<<<<<<<<<\n8308126<3108011d<<2108<<<<<<<7", CtrlV,
         &Form1TestAccess::tBD, specimen2, "Korrekt !"},
        {"CRLF", "IDD<<T220001293<<<<<<<<<<<<<<<\r\n6408125<2010315D<<<<<<<<<<<<<4\r\n", CtrlV,
         &Form1TestAccess::tANr, specimen1, "Korrekt !"},
        {"blanks inside", "IDD<< L01X00T47 1<<<<<<<<<<<<<<< 8308126 <3108011 D<< 2108<<<<<<< 7",
         CtrlV, &Form1TestAccess::tANr, specimen2, "Korrekt !"},
        {"wrong check digit",
         "IDD<<T220001294<<<<<<<<<<<<<<<\n6408125<2010315D<<<<<<<<<<<<<4",
         CtrlV,
         &Form1TestAccess::tANr,
         {u"T220001294"_s, u"6408125"_s, u"2010315"_s, u""_s, u"4"_s},
         "Fehlerhaft !"},
    };
    for (const Case& c : cases) {
        // Windows has no selection for the middle button to paste.
        if (c.way == MiddleClick && !Clipboard()->supportsSelection())
            continue;
        Start();
        TurnToBack();
        TextBox* target = (Inside(*form).*c.into)();
        target->setFocus();
        PasteBy(c.way, target, QString::fromUtf8(c.text));
        EXPECT_EQ(FieldTexts(*form), c.fields) << c.row;
        EXPECT_EQ(Inside(*form).lStat()[0]->text(), QString::fromUtf8(c.verdict)) << c.row;
        // The focus ends in the last field with the caret behind its digit and nothing selected,
        // so a copy straight afterwards would take the lines and not that digit.
        EXPECT_EQ(Focus(), Inside(*form).tPZ()) << c.row;
        EXPECT_FALSE(Inside(*form).tPZ()->hasSelectedText()) << c.row;
        EXPECT_EQ(Inside(*form).tPZ()->cursorPosition(), Inside(*form).tPZ()->text().size())
            << c.row;
        form.reset();
    }
}

TEST_F(ClipboardTest, WrongDigitsPastedShowRed) {
    Start();
    TurnToBack();
    Clipboard()->setText(QStringLiteral("IDD<<T220001293<<<<<<<<<<<<<<<\n"
                                        "6408124<2010315D<<<<<<<<<<<<<4\n"));
    Inside(*form).tANr()->setFocus();
    Ctrl(Qt::Key_V);
    // The low byte of these values is red: 0x00E0FFE0 is a light green, 0x00E0E0FF a light red.
    // The birth date 640812 sums to 115 and needs a 5, not the pasted 4. That digit counts in the
    // overall sum too, which drops from 364 to 361, so the 4 in tPZ is wrong as well.
    EXPECT_EQ(Base(Inside(*form).tANr()), Bgr(0x00E0FFE0));
    EXPECT_EQ(Base(Inside(*form).tGD()), Bgr(0x00E0E0FF));
    EXPECT_EQ(Base(Inside(*form).tPZ()), Bgr(0x00E0E0FF));
    EXPECT_EQ(FrameColour(Inside(*form).fANr()), Bgr(0x00C0C0FF));
}

// Text that is no pair of MRZ lines goes into the focused field unfiltered,
// cut to the field's length, as any paste does.
TEST_F(ClipboardTest, OtherTextPastesIntoTheFocusedFieldOnly) {
    struct Case {
        const char* row;
        const char* text;
        Way way;
        TextBox* (Form1TestAccess::*into)() const;
        QStringList fields;
    };
    const Case cases[] = {
        {"line 1 a place short",
         "IDD<<T220001293<<<<<<<<<<<<<<\n6408125<2010315D<<<<<<<<<<<<<4",
         CtrlV,
         &Form1TestAccess::tANr,
         {u"IDD<<T2200"_s, u""_s, u""_s, u""_s, u""_s}},
        {"line 2 alone",
         "6408125<2010315D<<<<<<<<<<<<<4",
         MiddleClick,
         &Form1TestAccess::tGD,
         {u""_s, u"6408125"_s, u""_s, u""_s, u""_s}},
        {"a date with letters",
         "12.ab",
         ContextMenu,
         &Form1TestAccess::tBD,
         {u""_s, u""_s, u"12.ab"_s, u""_s, u""_s}},
    };
    for (const Case& c : cases) {
        // Windows has no selection for the middle button to paste.
        if (c.way == MiddleClick && !Clipboard()->supportsSelection())
            continue;
        Start();
        TurnToBack();
        TextBox* target = (Inside(*form).*c.into)();
        target->setFocus();
        PasteBy(c.way, target, QString::fromUtf8(c.text));
        EXPECT_EQ(FieldTexts(*form), c.fields) << c.row;
        // Unlike a typed last character, a paste that fills the field does not move the focus on.
        EXPECT_EQ(Focus(), target) << c.row;
        form.reset();
    }
}

TEST_F(ClipboardTest, NothingIsPastedIntoTheFieldsWhileTheGeneratorIsOn) {
    StoreValue(card_settings::kGenEn, QStringLiteral("1"));
    Start();
    TurnToBack();
    Inside(*form).ckGen()->click();
    // Taken after the generator is switched on, since from then on the fields show what it
    // composes.
    const QStringList composed = FieldTexts(*form);
    Clipboard()->setText(QString::fromUtf8(kSpecimen2Lines), QClipboard::Selection);
    QTest::mouseClick(Window(), Qt::MiddleButton, {}, CentreOf(Inside(*form).tANr()));
    EXPECT_EQ(FieldTexts(*form), composed);
    // In the generator's own box the text pastes as there, and the fields
    // show what the generator makes of it.
    Clipboard()->setText(QString::fromUtf8(kSpecimen2Lines));
    // The middle click on tANr must not have taken the focus, or the next paste would go
    // elsewhere.
    ASSERT_EQ(Focus(), Inside(*form).tZANr());
    Ctrl(Qt::Key_V);
    // The box keeps the first nine characters of the block, and the field shows them with a check
    // digit as the tenth.
    EXPECT_EQ(Inside(*form).tZANr()->text(), QStringLiteral("IDD<<L01X"));
    EXPECT_EQ(Inside(*form).tANr()->text(), QStringLiteral("IDD<<L01X7"));
}
