#include "mrz/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace mrz {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

double ReadNumber(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && IsDigit(text[pos]))
            ++pos;
    }
    // Only digits and one "." can be in front of us, so from_chars sees no
    // exponent and no sign; a lone "." is no number.
    double value = 0.0;
    const auto [end, ec] =
        std::from_chars(text.data() + start, text.data() + pos, value, std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::infinity();
    else if (ec != std::errc{})
        value = 0.0;
    (void)end;
    return negative ? -value : value;
}

double RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double diff = value - floor; // exact for every finite double
    if (diff < 0.5)
        return floor;
    if (diff > 0.5)
        return floor + 1.0;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

} // namespace mrz
