// The shell on a real X server without a window manager: a card window like
// the program's, a desk window beneath it, and the pointer driven through the
// server (XTest) so the events take the same way as the user's.
#include "shell/mFormMove.h"
#include "shell/mOnTop.h"
#include "shell/mTranspByColor.h"
#include "tests/support/XTools.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using xtools::Run;
using xtools::WaitUntil;
using xtools::Xdo;

// The key has red in its lowest byte; with red and blue equal, it reads the same in either byte
// order.
constexpr std::int32_t KeyColour = 0x00FF00FF;
const QColor Magenta(255, 0, 255);
const QColor CardColour(210, 225, 200);
// Only 3, 2 and 3 steps away from the key, so a mask made with any real tolerance would punch a
// hole here.
const QColor NearMagenta(252, 2, 252);
const QColor DeskColour(30, 140, 60);

// Transparent around the rounded corners, like the card pictures, with a
// patch that is almost but not quite the key colour.
QImage CardPicture() {
    QImage picture(403, 256, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // Antialiasing is off by default, so a pixel is either fully clear or fully painted. The
    // corner test relies on that when it expects the desk wherever alpha is 0.
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(CardColour);
    painter.drawRoundedRect(picture.rect(), 24, 24);
    painter.fillRect(QRect(150, 100, 20, 20), NearMagenta);
    return picture;
}

// Stands in for the card window: it paints the picture, hands its mouse moves to FormMove and
// records what reached it, so a test can wait for an event instead of sleeping.
class Card : public QWidget {
public:
    Card() : picture_(CardPicture()) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        // Without tracking, moves come only while a button is held, and Hover would wait in vain.
        setMouseTracking(true);
        resize(picture_.size());
    }

    // What the window shows: the picture over its magenta background.
    QImage Composed() const {
        // RGB32 has no alpha, so the clear corners come out as exactly the key colour, which
        // TranspByColor then cuts from the window.
        QImage image(picture_.size(), QImage::Format_RGB32);
        image.fill(Magenta);
        QPainter(&image).drawImage(0, 0, picture_);
        return image;
    }

    const QImage& Picture() const { return picture_; }

    int presses = 0;
    QPoint lastMove{-1, -1};

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Magenta);
        painter.drawImage(0, 0, picture_);
    }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseMoveEvent(QMouseEvent* event) override {
        // Noted in the same handler that drags the card, so a test that sees the new position
        // knows FormMove has run for it too.
        lastMove = event->globalPosition().toPoint();
        shell::FormMove(*this, dragAnchor_, event->buttons(), event->globalPosition(), 10);
    }

private:
    QImage picture_;
    QPointF dragAnchor_;
};

// Fills the screen under the card in one flat colour, so a hole in the card shows as DeskColour
// and a click through it is counted here.
class Desk : public QWidget {
public:
    Desk() { setWindowFlags(Qt::Window | Qt::FramelessWindowHint); }

    int presses = 0;
    QPoint lastPress;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), DeskColour); }
    void mousePressEvent(QMouseEvent* event) override {
        ++presses;
        lastPress = event->globalPosition().toPoint();
    }
};

QImage Screenshot(const QRect& area) {
    // Window 0 means the whole screen, so the shot includes stacking and masks as the server
    // applies them; grabbing the widget would show neither.
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Where the X server has the window, not where Qt believes it is. Asks the
// window handle: changing the window's flags gives it a new native window.
QPoint ServerPosition(const QWidget& window) {
    const QString out = Run(u"xdotool"_s, {u"getwindowgeometry"_s, u"--shell"_s,
                                           QString::number(window.windowHandle()->winId())});
    QPoint p;
    // The tool prints one NAME=value per line; "X=100" loses its first two characters and gives
    // 100. A coordinate that is not printed stays 0.
    for (const QString& line : out.split(u'\n')) {
        if (line.startsWith(u"X="_s))
            p.setX(line.mid(2).toInt());
        if (line.startsWith(u"Y="_s))
            p.setY(line.mid(2).toInt());
    }
    return p;
}

// No window manager runs here to publish the work area, so the test writes the root window's
// property itself. The full screen is expressed by removing the property. The wait matters because
// a drag started earlier would still be held to the old area.
void SetWorkArea(const QRect& area) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (area == screen) {
        Run(u"xprop"_s, {u"-root"_s, u"-remove"_s, u"_NET_WORKAREA"_s});
    } else {
        Run(u"xprop"_s,
            {u"-root"_s, u"-f"_s, u"_NET_WORKAREA"_s, u"32c"_s, u"-set"_s, u"_NET_WORKAREA"_s,
             u"%1, %2, %3, %4"_s.arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())});
    }
    ASSERT_TRUE(WaitUntil([&] {
        return QGuiApplication::primaryScreen()->availableGeometry() == area;
    })) << "the toolkit did not see the work area change";
}

// Gives each test its own card at (100, 100), masked and on top of a desk that covers the screen.
// The helpers drive the pointer and wait for the card's own record of the event before they
// compare positions.
class ShellOnX : public testing::Test {
protected:
    void SetUp() override {
        // The card first, the desk over it; putting the card on top has to
        // raise it.
        card.move(100, 100);
        shell::TranspByColor(card, KeyColour, card.Composed());
        card.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
        desk.setGeometry(QGuiApplication::primaryScreen()->geometry());
        desk.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&desk));
        shell::SetOnTop(card, true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
        // Exposure does not prove that the card is painted and uppermost, so the screen itself is
        // polled. (200, 128) lies near the card's middle, clear of the near-magenta patch that
        // spans 150 to 169 across.
        ASSERT_TRUE(WaitUntil([this] {
            return Screenshot(card.geometry()).pixelColor(200, 128) == CardColour;
        })) << "the card never showed above the desk";
    }

    // Moves the pointer and waits until the card has handled the move.
    void MoveTo(QPoint p) {
        Xdo({u"mousemove"_s, QString::number(p.x()), QString::number(p.y())});
        ASSERT_TRUE(WaitUntil([&] { return card.lastMove == p; })) << p.x() << "," << p.y();
    }

    // Rests the pointer on the card at p, which becomes the drag's anchor.
    void Hover(QPoint p) {
        // The detour by one pixel makes the last step a real move, so the card gets an event
        // without buttons at p even if the pointer already rested there.
        MoveTo(p + QPoint(1, 1));
        MoveTo(p);
    }

    void Press(int button) {
        // Compared with the count before, not with 1, so that a second button can be pressed while
        // the first is held.
        const int before = card.presses;
        Xdo({u"mousedown"_s, QString::number(button)});
        ASSERT_TRUE(WaitUntil([&] { return card.presses > before; }));
    }

    // Drags with the pointer to p and expects the card at its new place.
    void DragTo(QPoint p, QPoint cardAt) {
        MoveTo(p);
        EXPECT_EQ(card.pos(), cardAt) << "pointer at " << p.x() << "," << p.y();
    }

    // Does not wait, as the card keeps no record of releases; what follows has to wait for its own
    // effect.
    void Release(int button) { Xdo({u"mouseup"_s, QString::number(button)}); }

    // Qt may report the new position before the server has carried it out, hence the polling.
    void ExpectOnServer(QPoint at) {
        EXPECT_TRUE(WaitUntil([&] { return ServerPosition(card) == at; }))
            << "server has " << ServerPosition(card).x() << "," << ServerPosition(card).y();
    }

    Card card;
    Desk desk;
};

TEST_F(ShellOnX, OnTopAtItsPlace) {
    EXPECT_TRUE(card.isVisible());
    EXPECT_TRUE(card.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The widget and its native window each keep flags, and both have to follow the change.
    EXPECT_TRUE(card.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(card.geometry(), QRect(100, 100, 403, 256));
    ExpectOnServer({100, 100});

    // Already on top: a window opened over it later goes under it again.
    Desk cover;
    cover.setGeometry(card.geometry());
    cover.show();
    const auto cardShows = [this] {
        return Screenshot(card.geometry()).pixelColor(200, 128) == CardColour;
    };
    // Proves that the cover really hid the card; otherwise the check after the second SetOnTop
    // would pass without any raising.
    ASSERT_TRUE(WaitUntil([&] { return !cardShows(); }));
    shell::SetOnTop(card, true);
    EXPECT_TRUE(WaitUntil(cardShows));

    shell::SetOnTop(card, false);
    EXPECT_TRUE(card.isVisible());
    EXPECT_FALSE(card.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(card.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(card.geometry(), QRect(100, 100, 403, 256));
}

TEST_F(ShellOnX, CornersShowWhatLiesBeneath) {
    const QImage shot = Screenshot(card.geometry());
    const QImage& picture = card.Picture();
    int wrong = 0;
    QString first;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor drawn = picture.pixelColor(x, y);
            const QColor expected = drawn.alpha() == 0 ? DeskColour : drawn.toRgb();
            // The count goes up only on a mismatch, since && stops at a match, and only the first
            // one is kept for the message.
            if (shot.pixelColor(x, y) != expected && wrong++ == 0)
                first = u"%1,%2: %3 instead of %4"_s.arg(x).arg(y).arg(shot.pixelColor(x, y).name(),
                                                                       expected.name());
        }
    }
    EXPECT_EQ(wrong, 0) << "first: " << first.toStdString();
    // The near-magenta patch is part of the card.
    EXPECT_EQ(shot.pixelColor(160, 110), NearMagenta);
}

TEST_F(ShellOnX, ClicksOnTheCornersFallThrough) {
    MoveTo(card.pos() + QPoint(200, 128));
    // (102, 102) is (2, 2) on the card. The corner's arc has its centre at (24, 24) and radius 24,
    // and this point is about 31 away, so it is outside. Move and click go in one call because
    // MoveTo would wait for a move that the card never gets here.
    Xdo({u"mousemove"_s, u"102"_s, u"102"_s, u"click"_s, u"1"_s});
    ASSERT_TRUE(WaitUntil([&] { return desk.presses == 1; })) << "the desk got no click";
    EXPECT_EQ(desk.lastPress, QPoint(102, 102));
    EXPECT_EQ(card.presses, 0);

    Xdo({u"mousemove"_s, u"300"_s, u"228"_s, u"click"_s, u"1"_s});
    ASSERT_TRUE(WaitUntil([&] { return card.presses == 1; })) << "the card got no click";
    EXPECT_EQ(desk.presses, 1);
}

TEST_F(ShellOnX, DragsByThePointersWay) {
    Hover({301, 201}); // (201, 101) on the card
    Press(1);
    // The card keeps its grip on the pointer: 351 - 201 = 150 and 231 - 101 = 130.
    DragTo({351, 231}, {150, 130});
    DragTo({451, 331}, {250, 230});
    DragTo({401, 281}, {200, 180});
    Release(1);
    ExpectOnServer({200, 180});

    // Without a button the pointer moves alone.
    MoveTo({420, 300});
    EXPECT_EQ(card.pos(), QPoint(200, 180));
}

TEST_F(ShellOnX, SnapsToTheLeftAndTopEdgesWithinTenPixels) {
    Hover({301, 201});
    Press(1);
    // With the grip at 201 across, pointer 212 puts the left edge at 11, which is left alone,
    // while 211 gives 10 and snaps to 0. Going back to 212 gives 11 again, so a snap must not
    // shift the grip.
    DragTo({212, 201}, {11, 100});
    DragTo({211, 201}, {0, 100});
    DragTo({212, 201}, {11, 100});
    DragTo({212, 112}, {11, 11});
    DragTo({212, 111}, {11, 0});
    Release(1);
    ExpectOnServer({11, 0});
}

TEST_F(ShellOnX, HeldAtTheRightAndBottomEdges) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The card's position when it is flush with the right edge; bottom is the same for the lower
    // edge.
    const int right = screen.width() - 403;
    const int bottom = screen.height() - 256;
    Hover({301, 201});
    Press(1);
    DragTo({201 + bottom - 11, 101 + bottom - 11}, {bottom - 11, bottom - 11});
    DragTo({201 + bottom - 11, 101 + bottom - 10}, {bottom - 11, bottom});
    // Unchecked, the pointer in the last corner would put the card 201 pixels past right and 154
    // past bottom.
    DragTo({screen.width() - 1, screen.height() - 1}, {right, bottom});
    DragTo({201 + right - 10, screen.height() - 1}, {right, bottom});
    DragTo({201 + right - 11, screen.height() - 1}, {right - 11, bottom});
    Release(1);
    ExpectOnServer({right - 11, bottom});
}

TEST_F(ShellOnX, StopsAtAReservedStrip) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();

    // A 40-pixel panel at the bottom.
    SetWorkArea(QRect(0, 0, screen.width(), screen.height() - 40));
    // The card's top when it rests on the panel. On a screen 768 high that is 472: a top at 461
    // stays free, 462 snaps to 472.
    const int above = screen.height() - 40 - 256;
    Hover({301, 201});
    Press(1);
    DragTo({301, 101 + above - 11}, {100, above - 11});
    DragTo({301, 101 + above - 10}, {100, above});
    DragTo({301, screen.height() - 1}, {100, above});
    Release(1);

    // A 30-pixel panel at the top.
    SetWorkArea(QRect(0, 30, screen.width(), screen.height() - 30));
    // The card was left at height above, so this takes it at the same grip, (201, 101), as before.
    // A top at 41 is 11 from the strip's edge at 30 and stays; 40 is 10 away and snaps.
    Hover({301, 101 + above});
    Press(1);
    DragTo({301, 101 + 41}, {100, 41});
    DragTo({301, 101 + 40}, {100, 30});
    DragTo({301, 0}, {100, 30});
    Release(1);

    // The property sits on the server's root window and would outlast this test. The last drag
    // shows that the top strip no longer holds the card.
    SetWorkArea(screen);
    Hover({301, 131});
    Press(1);
    DragTo({301, 101}, {100, 0});
    Release(1);
}

TEST_F(ShellOnX, OtherButtonsDoNotDrag) {
    Hover({301, 201});
    Press(3);
    DragTo({500, 400}, {100, 100});
    Release(3);

    Hover({301, 201});
    Press(1);
    // With left and right both held, buttons() carries both, and the card must stay put although
    // the left one is down.
    Press(3);
    DragTo({500, 400}, {100, 100});
    Release(3);
    Release(1);
    ExpectOnServer({100, 100});
}

} // namespace
