/*
 * Checks the back of the card against fixed figures: where the controls lie, how they are stacked,
 * whether a field shows its whole text, and which captions, tooltips and length limits they carry.
 * The form tests turn the card first, and two of them also store the generator setting before
 * Start and switch the generator on. Positions are compared in window coordinates with a pixel of
 * tolerance, while the texts must match exactly. The last test needs no form and works on a Label
 * alone.
 */
#include "tests/ui/FormFixture.h"

#include <QPushButton>

using namespace ui;

namespace {

// Fields may sit inside a frame, where their own geometry counts from that frame. Mapping the top
// left corner to the window makes them comparable with the table.
QRect InWindow(const QWidget* w, const QWidget* window) {
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

struct Area {
    const char* name;
    // QRect::right() and bottom() also name the last pixel inside, so they compare directly with
    // these values. tGD from 16 to 100 is 85 pixels wide.
    int left, top, right, bottom; // inclusive, as the card's pixel table gives them
};

} // namespace

// Every control lies over the part of the back picture it replaces.
TEST_F(FormTest, ControlsLieOverTheirAreaOfTheCard) {
    StoreValue(card_settings::kGenEn, QStringLiteral("1"));
    Start();
    TurnToBack();
    Inside(*form).ckGen()->setChecked(true);

    const Area areas[] = {
        {"fANr", 12, 160, 389, 209}, {"tANr", 80, 164, 200, 183},  {"tGD", 16, 186, 100, 205},
        {"tBD", 116, 186, 200, 205}, {"tVN", 240, 186, 288, 205},  {"tPZ", 373, 186, 384, 205},
        {"lEM", 16, 214, 222, 228},  {"fGenBG", 12, 83, 389, 129},
    };
    // Each edge is checked by itself, so a control of the right size in the wrong place fails too.
    for (const Area& a : areas) {
        const auto* w = form->findChild<QWidget*>(QString::fromLatin1(a.name));
        ASSERT_NE(w, nullptr) << a.name;
        const QRect r = InWindow(w, form.get());
        EXPECT_NEAR(r.left(), a.left, 1) << a.name;
        EXPECT_NEAR(r.top(), a.top, 1) << a.name;
        EXPECT_NEAR(r.right(), a.right, 1) << a.name;
        EXPECT_NEAR(r.bottom(), a.bottom, 1) << a.name;
    }
    // Built from two corner points, both of which belong to the rectangle: 61 by 71 pixels. The
    // buttons need only lie within it, give or take a pixel.
    const QRect buttons(QPoint(328, 12), QPoint(388, 82));
    for (const QWidget* b : {static_cast<QWidget*>(Inside(*form).cExit()),
                             static_cast<QWidget*>(Inside(*form).cClear()),
                             static_cast<QWidget*>(Inside(*form).ckGen())})
        EXPECT_TRUE(buttons.adjusted(-1, -1, 1, 1).contains(InWindow(b, form.get())))
            << b->objectName().toStdString();

    EXPECT_EQ(form->size(), QSize(403, 256));
    // The shadow lies 2 pixels right of and below the caption, and beneath it.
    EXPECT_EQ(Inside(*form).lStat()[1]->pos() - Inside(*form).lStat()[0]->pos(), QPoint(2, 2));
    // Qt paints siblings in the order of this list, later ones on top, so the shadow needs the
    // lower index to stay beneath the caption.
    const QObjectList& order = form->children();
    EXPECT_LT(order.indexOf(Inside(*form).lStat()[1]), order.indexOf(Inside(*form).lStat()[0]));
}

// The MRZ fields keep the printed pitch: all ten characters of a document
// number stand in its field, none scrolled out of view at either end.
TEST_F(FormTest, FieldsShowTheirFullTextAtTheMrzPitch) {
    Start();
    TurnToBack();
    const QFontMetricsF metrics(Inside(*form).tANr()->font());
    // Ten characters at 12 pixels each. The field is about 121 pixels wide, so a slightly wider
    // font or an inner margin would already scroll the text.
    EXPECT_NEAR(metrics.horizontalAdvance(QStringLiteral("T220001293")), 120.0, 1.5);

    Inside(*form).tANr()->SetText(QStringLiteral("T220001293"));
    // With the cursor at the end, a text that is too wide would scroll and push its first
    // character out on the left.
    Inside(*form).tANr()->setCursorPosition(10);
    const QImage shot = Inside(*form).tANr()->grab().toImage();
    // Counts the dark pixels in the columns from the first up to, but not including, the second,
    // over the full height.
    auto inkIn = [&](int from, int to) {
        int dark = 0;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < shot.height(); ++y)
                dark += qGray(shot.pixel(x, y)) < 100;
        return dark;
    };
    EXPECT_GT(inkIn(0, 6), 10);                            // the bar of the T
    EXPECT_GT(inkIn(shot.width() - 10, shot.width()), 10); // the 3
}

TEST_F(FormTest, ControlsCarryTheirTextsTooltipsAndLimits) {
    StoreValue(card_settings::kGenEn, QStringLiteral("1"));
    Start();
    TurnToBack();
    Inside(*form).ckGen()->click();
    struct Expect {
        const char* name;
        const char* tip;
        int maxLength; // 0: not a text box
    };
    // The blank at either end is part of each tooltip and is compared with it. The limits include
    // the check digit where there is one: 9+1 for tANr, 6+1 for the dates, but 9 for tZANr, which
    // is entered without it.
    const Expect expected[] = {
        {"ckGen", " Generator aktivieren ", 0},
        {"cClear", " Eingaben löschen ", 0},
        {"cExit", " Programm beenden ", 0},
        {"tVN", " Versions-Nummer (Eingeführt ab 02.08.2021, leer lassen wenn nicht vorhanden!) ",
         4},
        {"tANr", " Ausweis-Nummer + Prüfziffer ", 10},
        {"tGD", " Geburts-Datum + Prüfziffer ", 7},
        {"tBD", " Gültigkeits-Datum + Prüfziffer ", 7},
        {"tPZ", " Prüfziffer ", 1},
        {"cZuf", " Erstellt eine zufällige Nummer (Alter: min/max. 18/50, Gültig: max. 10 Jahre) ",
         0},
        {"coBtt", " Gültig bis Tag (01-31) ", 0},
        {"coBmm", " Gültig bis Monat (01-12) ", 0},
        {"coBjj", " Gültig bis Jahr (00-99) ", 0},
        {"coGtt", " Geburts-Tag (01-31) ", 0},
        {"coGmm", " Geburts-Monat (01-12) ", 0},
        {"coGjj", " Geburts-Jahr (00-99) ", 0},
        {"tZANr", " Ausweis-Nummer ", 9},
        {"lEM", " Erika Mustermann ", 0},
    };
    for (const Expect& e : expected) {
        const auto* w = form->findChild<QWidget*>(QString::fromLatin1(e.name));
        ASSERT_NE(w, nullptr) << e.name;
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(e.tip)) << e.name;
        // Only the text boxes are line edits; for the other controls the cast would give null.
        if (e.maxLength > 0) {
            EXPECT_EQ(qobject_cast<const QLineEdit*>(w)->maxLength(), e.maxLength) << e.name;
        }
    }
    // The ampersand marks the access key, here Alt+G, and is part of the text that is compared.
    EXPECT_EQ(Inside(*form).ckGen()->text(), QStringLiteral("&Generator"));
    EXPECT_EQ(Inside(*form).cClear()->text(), QStringLiteral("&Löschen"));
    EXPECT_EQ(Inside(*form).cExit()->text(), QStringLiteral("B&eenden"));
    EXPECT_EQ(Inside(*form).cZuf()->text(), QStringLiteral("&Zufall"));
    // The counts follow the 30-character lines of the MRZ: 15 fillers take up the optional part of
    // the first line, and 7 together with the 4 characters of tVN make up the 11 of the second.
    EXPECT_EQ(Inside(*form).lSp2()->text(), QStringLiteral("<<<<<<<<<<<<<<<"));
    EXPECT_EQ(Inside(*form).lSp5()->text(), QStringLiteral("<<<<<<<"));
    EXPECT_EQ(Inside(*form).lGenGD()->text(), QStringLiteral("Geburts-Datum:"));
}

// A caption shown before, shown again after the font changed, takes the
// size it needs in the new font, not the one it had.
TEST(LabelSize, CaptionShownAgainFitsTheNewFont) {
    Label label;
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(12);
    label.setFont(font);
    label.SetCaption(QStringLiteral("Korrekt !"));
    const QSize small = label.size();
    // Another caption in between, so that the final call changes the text and cannot pass as a
    // repeat.
    label.SetCaption(QStringLiteral("Unvollständig"));
    font.setPixelSize(30);
    label.setFont(font);
    label.SetCaption(QStringLiteral("Korrekt !"));
    EXPECT_GT(label.width(), small.width());
    // Being wider is not enough: the size must be exactly the one that the new font asks for.
    EXPECT_EQ(label.size(), label.sizeHint());
}
