// Reading numbers out of the generator's free-text date parts, and rounding.
#pragma once

#include <string_view>

namespace mrz {

// The number a text starts with: leading blanks skipped, an optional sign,
// digits and at most one "." with further digits; reading stops at the first
// other character. A text that does not start with a number gives 0. Runs of
// digits too long for a double give plus or minus infinity.
double ReadNumber(std::string_view text);

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

} // namespace mrz
