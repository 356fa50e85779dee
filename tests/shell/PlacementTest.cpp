#include "shell/Placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

namespace {

// The card: 403 x 256 pixels, the opaque face 401 x 254 with corners of
// radius 20; the rest is shadow and see-through corner.
const shell::WindowFace kCard{QRect(0, 0, 401, 254), 20};
const QPoint kFallback(32, 32);
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct PlaceCase {
    const char* name;
    double left, top;
    std::vector<QRect> screens;
    QPoint expected;
};

void PrintTo(const PlaceCase& c, std::ostream* out) {
    *out << "stored " << c.left << ',' << c.top << " on " << c.screens.size() << " screen(s) -> "
         << c.expected.x() << ',' << c.expected.y();
}

const std::vector<QRect> kOne{QRect(0, 0, 1280, 800)};
// A second monitor to the right, taller than the first.
const std::vector<QRect> kTwo{QRect(0, 0, 1280, 800), QRect(1280, 0, 1280, 1024)};

class StartPlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(StartPlaceTest, KeepsOnlyAPlaceWhereTheFaceCanBeGrabbed) {
    const PlaceCase& c = GetParam();
    EXPECT_EQ(shell::StartPlace(c.left, c.top, kCard, c.screens, kFallback), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartPlaceTest,
    testing::Values(PlaceCase{"Default", 32, 32, kOne, {32, 32}},
                    PlaceCase{"MostlyOnScreenStays", -40, -40, kOne, {-40, -40}},
                    PlaceCase{"FractionRounds", 120.4, 79.6, kOne, {120, 80}},
                    // Only see-through corner pixels and the shadow would be on screen.
                    PlaceCase{"BottomRightCornerOnly", 1275, 795, kOne, kFallback},
                    PlaceCase{"TopLeftCornerOnly", -398, -251, kOne, kFallback},
                    // A 32 px square of the face's box is on screen, but its rounded
                    // corner takes a bite out of it.
                    PlaceCase{"SquareBittenByCorner", 1248, 768, kOne, kFallback},
                    PlaceCase{"StripOfExactly32Stays", 1248, 300, kOne, {1248, 300}},
                    PlaceCase{"StripOf31", 1249, 300, kOne, kFallback},
                    PlaceCase{"ShadowStripOnly", -400, 300, kOne, kFallback},
                    PlaceCase{"Far", 5000, 5000, kOne, kFallback},
                    PlaceCase{"SecondMonitor", 1600, 900, kTwo, {1600, 900}},
                    PlaceCase{"MonitorGone", 1600, 900, kOne, kFallback},
                    PlaceCase{"NoScreenAtAll", 32, 32, {}, kFallback},
                    PlaceCase{"Huge", 1e308, 32, kOne, kFallback},
                    PlaceCase{"HugeNegative", 32, -1e308, kOne, kFallback},
                    PlaceCase{"Infinite", kInf, 32, kOne, kFallback},
                    PlaceCase{"MinusInfinite", 32, -kInf, kOne, kFallback},
                    PlaceCase{"NotANumber", kNaN, kNaN, kOne, kFallback},
                    PlaceCase{"BeyondInt", 99999999999, 32, kOne, kFallback},
                    PlaceCase{"IntMax", 2147483647, 2147483647, kOne, kFallback},
                    PlaceCase{"IntMin", -2147483648.0, 32, kOne, kFallback},
                    PlaceCase{"ScreenNearIntMax",
                              2147482500,
                              32,
                              {QRect(2147482000, 0, 1000, 800)},
                              {2147482500, 32}}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

} // namespace
