#include "shell/mFormMove.h"

#include <QRect>
#include <QRectF>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace shell {
// A failing case prints the whole record, so the side that differs shows.
void PrintTo(const TaskbarRect& rc, std::ostream* os) {
    *os << "{left " << rc.left << ", top " << rc.top << ", right " << rc.right << ", bottom "
        << rc.bottom << "}";
}
} // namespace shell

namespace {

using shell::DragScreen;
using shell::TaskbarRect;

// 1024 x 768 pixels at 15 twips per pixel; the card is 403 x 256 pixels.
constexpr double W = 6045;
constexpr double H = 3840;
constexpr double ScreenW = 15360;
constexpr double ScreenH = 11520;

DragScreen Screen(std::int16_t edge = shell::TaskbarTop, std::int32_t height = 0) {
    DragScreen s;
    s.width = ScreenW;
    s.height = ScreenH;
    s.taskbarEdge = edge;
    s.taskbarHeight = height;
    return s;
}

TEST(DragStep, MovesOnlyWithTheLeftButtonAlone) {
    QPointF anchor;
    const QRectF window(3000, 3000, W, H);

    // Before any move without a button the anchor is the corner, so the
    // window jumps by the pointer's position.
    EXPECT_EQ(shell::DragStep(anchor, 1, {300, 450}, window, Screen(), 10), QPointF(3300, 3450));

    EXPECT_EQ(shell::DragStep(anchor, 0, {300, 450}, window, Screen(), 10), std::nullopt);
    EXPECT_EQ(anchor, QPointF(300, 450));

    // Other buttons and combinations: no move and the anchor stays.
    for (std::int16_t button : {2, 3, 4, 5, 8}) {
        EXPECT_EQ(shell::DragStep(anchor, button, {900, 900}, window, Screen(), 10), std::nullopt)
            << button;
        EXPECT_EQ(anchor, QPointF(300, 450)) << button;
    }

    // The pointer keeps its place on the window.
    EXPECT_EQ(shell::DragStep(anchor, 1, {300, 450}, window, Screen(), 10), QPointF(3000, 3000));
    EXPECT_EQ(shell::DragStep(anchor, 1, {-150, 1200}, window, Screen(), 10), QPointF(2550, 3750));
}

TEST(DragStep, SnapsAndHoldsAtTheLimits) {
    struct Case {
        const char* what;
        QRectF window; // where the drag would put it, the anchor being (0, 0)
        DragScreen screen;
        float margin;
        QPointF expected;
    };
    const double bottomFree = 10920; // 40 px taskbar at the bottom
    const std::vector<Case> cases{
        {"left edge within 10 px", {150, 3000, W, H}, Screen(), 10, {0, 3000}},
        {"left edge at 151 twips stays", {151, 3000, W, H}, Screen(), 10, {151, 3000}},
        {"beyond the left edge", {-5000, 3000, W, H}, Screen(), 10, {0, 3000}},
        {"top edge", {3000, 150, W, H}, Screen(), 10, {3000, 0}},
        {"top edge at 151", {3000, 151, W, H}, Screen(), 10, {3000, 151}},
        {"right edge", {ScreenW - W - 150, 3000, W, H}, Screen(), 10, {ScreenW - W, 3000}},
        {"right edge at 151",
         {ScreenW - W - 151, 3000, W, H},
         Screen(),
         10,
         {ScreenW - W - 151, 3000}},
        {"beyond the bottom edge", {3000, 20000, W, H}, Screen(), 10, {3000, ScreenH - H}},
        {"corner", {-1, 99999, W, H}, Screen(), 10, {0, ScreenH - H}},
        {"taskbar at the bottom",
         {3000, 6930, W, H},
         Screen(shell::TaskbarBottom, 40),
         10,
         {3000, bottomFree - H}},
        {"above the taskbar's margin",
         {3000, 6929, W, H},
         Screen(shell::TaskbarBottom, 40),
         10,
         {3000, 6929}},
        {"taskbar at the top", {3000, 780, W, H}, Screen(shell::TaskbarTop, 42), 10, {3000, 630}},
        {"below the top taskbar's margin",
         {3000, 781, W, H},
         Screen(shell::TaskbarTop, 42),
         10,
         {3000, 781}},
        {"taskbar at the left is no limit",
         {0, 3000, W, H},
         Screen(shell::TaskbarLeft, 768),
         10,
         {0, 3000}},
        {"taskbar at the right is no limit",
         {ScreenW - W, ScreenH - H, W, H},
         Screen(shell::TaskbarRight, 768),
         10,
         {ScreenW - W, ScreenH - H}},
        {"wider than the screen: right edge wins",
         {100, 3000, 16000, H},
         Screen(),
         10,
         {ScreenW - 16000, 3000}},
        {"taller than the screen: bottom edge wins",
         {3000, 100, W, 12000},
         Screen(),
         10,
         {3000, ScreenH - 12000}},
        {"margin 0 attracts nothing", {15, 15, W, H}, Screen(), 0, {15, 15}},
        {"margin 0 still holds", {-15, 12000, W, H}, Screen(), 0, {0, ScreenH - H}},
        {"margin 0 at the edge", {0, ScreenH - H, W, H}, Screen(), 0, {0, ScreenH - H}},
        {"margin -1 neither snaps", {150, 150, W, H}, Screen(), -1, {150, 150}},
        {"margin -1 nor holds",
         {-5000, 20000, W, H},
         Screen(shell::TaskbarBottom, 40),
         -1,
         {-5000, 20000}},
    };
    for (const Case& c : cases) {
        QPointF anchor;
        const QRectF from(0, 0, c.window.width(), c.window.height());
        EXPECT_EQ(shell::DragStep(anchor, 1, c.window.topLeft(), from, c.screen, c.margin),
                  c.expected)
            << c.what;
    }
}

TEST(DragStep, WindowAtTheAnchorSnapsOntoANearLimit) {
    QPointF anchor(200, 200);
    EXPECT_EQ(shell::DragStep(anchor, 1, {200, 200}, {150, 3000, W, H}, Screen(), 10),
              QPointF(0, 3000));
    EXPECT_EQ(shell::DragStep(anchor, 1, {200, 200}, {3000, 3000, W, H}, Screen(), 10),
              QPointF(3000, 3000));
}

TEST(ButtonMask, LeftAloneIsOne) {
    const std::vector<std::pair<Qt::MouseButtons, std::int16_t>> cases{
        {Qt::NoButton, 0},
        {Qt::LeftButton, 1},
        {Qt::RightButton, 2},
        {Qt::MiddleButton, 4},
        {Qt::LeftButton | Qt::RightButton, 3},
        {Qt::LeftButton | Qt::BackButton, 9},
        {Qt::ForwardButton, 8},
    };
    for (const auto& [buttons, mask] : cases)
        EXPECT_EQ(shell::ButtonMask(buttons), mask) << buttons;
}

TEST(Taskbar, EdgeAndHeightFromTheRecord) {
    struct Case {
        const char* what;
        TaskbarRect rc;
        float screenHeight;
        std::int16_t edge;
        std::int32_t height;
    };
    const std::vector<Case> cases{
        {"bottom", {0, 728, 1024, 768}, 768, shell::TaskbarBottom, 40},
        {"top, starting above the screen", {0, -2, 1024, 40}, 768, shell::TaskbarTop, 42},
        {"bottom, reaching below the screen", {0, 728, 1024, 770}, 768, shell::TaskbarBottom, 40},
        {"nothing reported", {}, 768, shell::TaskbarTop, 0},
        {"left", {0, 0, 60, 768}, 768, shell::TaskbarLeft, 768},
        {"right", {964, 0, 1024, 768}, 768, shell::TaskbarRight, 768},
        {"left, taller than the screen", {-2, -2, 60, 770}, 768, shell::TaskbarLeft, 770},
        {"height rounds half to even", {0, 700, 1024, 800}, 768.5f, shell::TaskbarBottom, 68},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shell::TaskbarEdge(c.rc, c.screenHeight), c.edge) << c.what;
        EXPECT_EQ(shell::TaskbarHeight(c.rc, c.screenHeight), c.height) << c.what;
    }
}

TEST(Taskbar, RecordFromTheScreensReservedStrip) {
    struct Case {
        const char* what;
        QRect geometry;
        QRect available;
        TaskbarRect expected;
    };
    const QRect screen(0, 0, 1024, 768);
    const std::vector<Case> cases{
        {"bottom", screen, {0, 0, 1024, 728}, {0, 728, 1024, 768}},
        {"top", screen, {0, 30, 1024, 738}, {0, 0, 1024, 30}},
        {"top and bottom: bottom wins", screen, {0, 30, 1024, 698}, {0, 728, 1024, 768}},
        {"left", screen, {60, 0, 964, 768}, {0, 0, 60, 768}},
        {"right", screen, {0, 0, 964, 768}, {964, 0, 1024, 768}},
        {"none", screen, screen, {}},
        {"second screen", {1024, 0, 1280, 800}, {1024, 0, 1280, 760}, {0, 760, 1280, 800}},
    };
    for (const Case& c : cases) {
        const TaskbarRect rc = shell::TaskbarFromScreen(c.geometry, c.available);
        EXPECT_EQ(rc, c.expected) << c.what;
    }
}

} // namespace
