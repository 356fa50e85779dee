#include "tests/ui/FormFixture.h"

#include <QMenu>
#include <QPushButton>

#include "ui/InstanceLock.h"
#include "ui/QtTranslations.h"

using namespace ui;

TEST_F(FormTest, FirstStartShowsTheFrontAt32With32AndNoGenerator) {
    Start();
    EXPECT_EQ(form->pos(), QPoint(32, 32));
    EXPECT_EQ(form->size(), QSize(403, 256));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(BackShows());
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    for (const TextBox* t : {Inside(*form).tANr(), Inside(*form).tGD(), Inside(*form).tBD(),
                             Inside(*form).tVN(), Inside(*form).tPZ()})
        EXPECT_TRUE(t->text().isEmpty());
    EXPECT_FALSE(Inside(*form).cClear()->isEnabled());
    EXPECT_EQ(Inside(*form).lStat()[0]->text(), QString());
    EXPECT_FALSE(Inside(*form).ckGen()->isEnabled());
    EXPECT_EQ(Inside(*form).lInfo()->text(),
              QStringLiteral("Tervan Veltrosa   v3.10   14.05.2021"));
    EXPECT_EQ(Inside(*form).fGenBG(), nullptr);
}

TEST_F(FormTest, StoredSettingsAreReadBack) {
    struct Case {
        const char *left, *top, *gen, *genEn;
        QPoint place;
        bool genAvailable;
    };
    const Case cases[] = {
        {"120", "80", "1", "1", {120, 80}, true}, // the generator starts off even when it was on
        {"-40", "-8", "0", "x", {-40, -8}, true}, // partly off the screen stays; unknown: available
        {"abc", "", "0", "0", {32, 32}, false},   // no number: the default
        {"-5000", "9000", "0", "1", {32, 32}, true}, // on no screen at all: back to the default
                                                     // place
    };
    for (const Case& c : cases) {
        StoreValue(card_settings::kWinLeft, QString::fromLatin1(c.left));
        StoreValue(card_settings::kWinTop, QString::fromLatin1(c.top));
        StoreValue(card_settings::kGen, QString::fromLatin1(c.gen));
        StoreValue(card_settings::kGenEn, QString::fromLatin1(c.genEn));
        Start();
        EXPECT_EQ(form->pos(), c.place) << c.left;
        EXPECT_EQ(Inside(*form).ckGen()->isEnabled(), c.genAvailable) << c.left;
        EXPECT_FALSE(Inside(*form).ckGen()->isChecked()) << c.left;
        TurnToBack();
        EXPECT_EQ(Inside(*form).ckGen()->isHidden(), !c.genAvailable) << c.left;
        form.reset();
    }
}

// The intro turns the card between one and two seconds after the start and
// shows the info line until the five-second mark.
TEST_F(FormTest, IntroTurnsTheCardAndShowsTheInfoLineForAWhile) {
    Start(true);
    At(1, 999);
    EXPECT_FALSE(BackShows());
    At(2);
    EXPECT_TRUE(BackShows());
    EXPECT_TRUE(Inside(*form).lInfo()->isVisible());
    EXPECT_EQ(Focus(), Inside(*form).tANr());
    // A double-click to the front hides the line at once; the card stays there.
    DoubleClickSurface(QPoint(40, 130));
    EXPECT_FALSE(Inside(*form).lInfo()->isVisible());
    for (const int second : {3, 5, 10}) {
        At(second);
        EXPECT_FALSE(BackShows()) << second;
        EXPECT_FALSE(Inside(*form).lInfo()->isVisible()) << second;
    }
    EXPECT_FALSE(Inside(*form).Timer1()->isActive());
}

TEST_F(FormTest, AClickBeforeTheIntroStillGetsTheInfoLine) {
    Start(true);
    ClickSurface();
    EXPECT_FALSE(Inside(*form).lInfo()->isVisible());
    At(2);
    EXPECT_TRUE(Inside(*form).lInfo()->isVisible());
    At(4, 999);
    EXPECT_TRUE(Inside(*form).lInfo()->isVisible());
    At(5);
    EXPECT_FALSE(Inside(*form).lInfo()->isVisible());
    EXPECT_TRUE(BackShows());
    At(9, 999);
    EXPECT_TRUE(Inside(*form).Timer1()->isActive());
    At(10);
    EXPECT_FALSE(Inside(*form).Timer1()->isActive());
}

TEST(InstanceLockTest, OneInstancePerUser) {
    auto first = std::make_unique<InstanceLock>();
    ASSERT_TRUE(first->Acquired());
    EXPECT_FALSE(InstanceLock().Acquired());
    first.reset();
    EXPECT_TRUE(InstanceLock().Acquired());
}

// A program just started owns the keyboard, with no click and no window
// manager to hand it over: the first keys reach the card.
TEST_F(FormTest, TheCardIsActiveWhenItAppears) {
    form = std::make_unique<Form1>();
    form->Form_Load();
    Inside(*form).Timer1()->stop();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Key(Qt::Key_5);
    EXPECT_TRUE(BackShows());
}

// The texts Qt draws itself, such as a field's context menu and the action
// names assistive technology reads out, are German; gone with the translator.
TEST_F(FormTest, QtsOwnTextsAreGerman) {
    const auto pressName = [] {
        return QCoreApplication::translate("QAccessibleActionInterface", "Press");
    };
    Start();
    TurnToBack();
    {
        const auto qtTexts = InstallQtTranslations();
        ASSERT_NE(qtTexts, nullptr);
        EXPECT_NE(pressName(), QStringLiteral("Press"));
        QLineEdit* field = Inside(*form).tANr();
        QTest::mouseClick(Window(), Qt::RightButton, {},
                          field->mapTo(form.get(), field->rect().center()));
        std::unique_ptr<QMenu> menu(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        ASSERT_NE(menu, nullptr);
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << action->text().section(u'\t', 0, 0).remove(u'&');
        EXPECT_TRUE(texts.contains(QStringLiteral("Einfügen"))) << texts.join(u',').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Alles auswählen")))
            << texts.join(u',').toStdString();
    }
    EXPECT_EQ(pressName(), QStringLiteral("Press"));
}
