/*
 * Pins down the base-36 writing of signed 64-bit numbers and the signed remainder, at the ends of
 * the range as well as for ordinary values.
 */
#include "mrz/Mrz.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(EncNum, WritesBase36WithoutLeadingZeros) {
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    // 36^9 - 1 = 101559956668415 is the largest value with nine digits. kMin has no positive
    // counterpart in 64 bits, so its digits cannot come from simply negating it.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},
        {35, "Z"},
        {36, "10"},
        {1295, "ZZ"},
        {101559956668414, "ZZZZZZZZY"},
        {101559956668415, "ZZZZZZZZZ"},
        {-1, "-1"},
        {-36, "-10"},
        {kMax, "1Y2P0IJ32E8E7"},
        {kMin, "-1Y2P0IJ32E8E8"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(mrz::EncNum(value), text) << value;
}

TEST(CyMod, RemainderHasTheSignOfTheDividend) {
    // The quotient is cut towards zero: -37 = -1 * 36 - 1 leaves -1.
    EXPECT_EQ(mrz::CyMod(37, 36), 1);
    EXPECT_EQ(mrz::CyMod(-37, 36), -1);
    EXPECT_EQ(mrz::CyMod(72, 36), 0);
    EXPECT_EQ(mrz::CyMod(37, -36), 1);
    // Cases the program never meets, held to something defined.
    EXPECT_EQ(mrz::CyMod(std::numeric_limits<std::int64_t>::min(), -1), 0);
    // A zero divisor gives the dividend back, where the built-in % would be undefined.
    EXPECT_EQ(mrz::CyMod(5, 0), 5);
}

} // namespace
