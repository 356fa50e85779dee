// Calendar dates whose month and day may lie outside their ranges and carry
// into the neighbouring months and years (proleptic Gregorian calendar).
#pragma once

#include <compare>
#include <cstdint>

namespace mrz {

struct CivilDate {
    std::int64_t year;
    std::int64_t month; // 1..12 once rolled over
    std::int64_t day;   // 1..31 once rolled over
    auto operator<=>(const CivilDate&) const = default;
};

// Month 0 is December of the year before, month 13 January of the year
// after; day 0 is the last day of the month before, day 32 of a 31-day month
// the first of the month after. Defined for magnitudes up to 10^15.
CivilDate RollOver(std::int64_t year, std::int64_t month, std::int64_t day);

} // namespace mrz
