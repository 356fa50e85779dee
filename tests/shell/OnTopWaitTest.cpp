#include "shell/mOnTop.h"
#include "shell/mWait.h"

#include <QRect>
#include <QRectF>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(PixelRect, RoundsHalvesToEven) {
    struct Case {
        QRectF twips;
        double tx;
        double ty;
        QRect expected;
    };
    const std::vector<Case> cases{
        // 6.67 -> 7, 7.5 -> 8, 6.5 -> 6, 256 exactly
        {{100, 112.5, 97.5, 3840}, 15, 15, {7, 8, 6, 256}},
        // 8.5 -> 8, 9.5 -> 10, 0.49 -> 0, -7.5 -> -8
        {{127.5, 142.5, 7.35, -112.5}, 15, 15, {8, 10, 0, -8}},
        // twips per pixel read separately for each direction
        {{120, 120, 6045, 3840}, 12, 20, {10, 6, 504, 192}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::PixelRect(c.twips, c.tx, c.ty), c.expected) << c.expected.x();
}

TEST(SplitWait, WholeSecondsThenRoundedMilliseconds) {
    struct Case {
        float seconds;
        int whole;
        int ms;
    };
    const std::vector<Case> cases{
        {0.25f, 0, 250},    {0.0f, 0, 0},          {2.5f, 2, 500}, {1.9996f, 1, 1000},
        {0.0004f, 0, 0},    {-1.0f, 0, 0},         {-0.0f, 0, 0},  {32768.0f, 32767, 998},
        {1e9f, 32767, 998}, {std::nanf(""), 0, 0},
    };
    for (const Case& c : cases) {
        const shell::WaitSteps steps = shell::SplitWait(c.seconds);
        EXPECT_EQ(steps.seconds, c.whole) << c.seconds;
        EXPECT_EQ(steps.ms, c.ms) << c.seconds;
    }
}

TEST(Wait, LetsPendingEventsRun) {
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    shell::Wait(0);
    EXPECT_TRUE(ran);
}

} // namespace
