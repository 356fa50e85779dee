#include "mrz/Mrz.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using mrz::GeneratorInputs;

// Hands out a fixed sequence and counts how much of it was used.
struct Draws {
    std::vector<double> values;
    std::size_t used = 0;
    std::function<double()> Source() {
        return [this] {
            return values.at(used++);
        };
    }
};

const double kNearOne = std::nextafter(1.0, 0.0);

TEST(RandomInputs, FixedDrawsGiveTheirValues) {
    struct Case {
        const char* name;
        int year;
        std::vector<double> draws;
        GeneratorInputs out;
    };
    const double feb = 1.5 / 11; // birth month 2
    const Case cases[] = {
        {"all draws 0",
         2024,
         std::vector<double>(7, 0.0),
         {"000000000", "06", "01", "01", "25", "01", "01"}},
        {"all draws just below 1",
         2024,
         std::vector<double>(7, kNearOne),
         {"ZZZZZZZZY", "74", "11", "30", "34", "11", "30"}},
        {"February has 28 days",
         2024,
         {0, 0, feb, kNearOne, 0, feb, kNearOne},
         {"000000000", "06", "02", "28", "25", "02", "28"}},
        {"expiry year wraps",
         2095,
         {0, 0, 0, 0, kNearOne, 0, 0},
         {"000000000", "77", "01", "01", "05", "01", "01"}},
        {"birth year wraps",
         2001,
         {0.5, kNearOne, 0, 0, 0, 0, 0},
         {"HZZZZZZZZ", "51", "01", "01", "02", "01", "01"}},
        // Values outside [0, 1) are held at its ends.
        {"draws above 1",
         2024,
         std::vector<double>(7, 2.0),
         {"ZZZZZZZZY", "74", "11", "30", "34", "11", "30"}},
        {"negative and NaN draws",
         2024,
         {-1, std::numeric_limits<double>::quiet_NaN(), -1, -1, -1, -1, -1},
         {"000000000", "06", "01", "01", "25", "01", "01"}},
    };
    for (const auto& c : cases) {
        Draws draws{c.draws};
        EXPECT_EQ(mrz::RandomInputs(c.year, draws.Source()), c.out) << c.name;
        EXPECT_EQ(draws.used, 7u) << c.name;
    }
}

} // namespace
