#include "tests/ui/FormFixture.h"

using namespace ui;

// The card is dragged by its bare surface only: a press on a control or a
// label moves nothing, and neither does another button.
TEST_F(FormTest, OnlyTheBareSurfaceDragsTheCard) {
    StoreValue(card_settings::kWinLeft, QStringLiteral("300"));
    StoreValue(card_settings::kWinTop, QStringLiteral("200"));
    Start();
    TurnToBack();
    const QPoint start = form->pos();

    auto drag = [&](QPoint from, Qt::MouseButton button) {
        QTest::mouseMove(Window(), from);
        QTest::mousePress(Window(), button, {}, from);
        const QPoint to = Window()->mapToGlobal(from + QPoint(30, 20));
        QTest::mouseMove(Window(), from + QPoint(30, 20));
        // The pointer stays where it is while the card catches up with it.
        QTest::mouseRelease(Window(), button, {}, Window()->mapFromGlobal(to));
    };

    drag(QPoint(30, 225), Qt::LeftButton); // on the specimen label
    EXPECT_EQ(form->pos(), start);
    drag(QPoint(100, 170), Qt::LeftButton); // on a field
    EXPECT_EQ(form->pos(), start);
    drag(QPoint(200, 40), Qt::RightButton);
    EXPECT_EQ(form->pos(), start);
    drag(QPoint(200, 40), Qt::LeftButton);
    EXPECT_EQ(form->pos(), start + QPoint(30, 20));
}

// A finished drag's place is stored at once, so that it survives an end
// without a quit (the X server gone); a press that moved nothing stores
// nothing.
TEST_F(FormTest, AFinishedDragStoresThePlace) {
    StoreValue(card_settings::kWinLeft, QStringLiteral("300"));
    StoreValue(card_settings::kWinTop, QStringLiteral("200"));
    Start();
    TurnToBack();
    const QPoint from(200, 40);
    QTest::mouseClick(Window(), Qt::LeftButton, {}, from);
    EXPECT_EQ(StoredValue(card_settings::kWinLeft), QStringLiteral("300"));

    QTest::mouseMove(Window(), from);
    QTest::mousePress(Window(), Qt::LeftButton, {}, from);
    const QPoint to = Window()->mapToGlobal(from + QPoint(30, 20));
    QTest::mouseMove(Window(), from + QPoint(30, 20));
    EXPECT_EQ(StoredValue(card_settings::kWinLeft), QStringLiteral("300"))
        << "stored while the drag was still going on";
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, Window()->mapFromGlobal(to));
    EXPECT_EQ(StoredValue(card_settings::kWinLeft), QString::number(form->x()));
    EXPECT_EQ(StoredValue(card_settings::kWinTop), QString::number(form->y()));
    EXPECT_EQ(form->pos(), QPoint(330, 220));
}
