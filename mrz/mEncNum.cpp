// Whole numbers as base-36 text.
#include "mrz/Mrz.h"

#include <limits>

namespace mrz {
namespace {

constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

} // namespace

std::int64_t CyMod(std::int64_t a, std::int64_t b) {
    // Neither occurs here; both would overflow or trap in the division.
    if (b == 0)
        return a;
    if (b == -1)
        return 0;
    return a % b; // C++ truncates toward zero: the sign of a
}

std::string EncNum(std::int64_t value) {
    // Work on the non-positive side, where every int64 has its counterpart,
    // the most negative one included.
    const bool negative = value < 0;
    std::int64_t rest = negative ? value : -value;
    const auto base = static_cast<std::int64_t>(kDigits.size());
    char buf[16];
    char* p = buf + sizeof buf;
    do {
        const std::int64_t g = -CyMod(rest, base);
        *--p = kDigits[static_cast<std::size_t>(g)];
        rest = (rest + g) / base;
    } while (rest < 0);
    if (negative)
        *--p = '-';
    return std::string(p, static_cast<std::size_t>(buf + sizeof buf - p));
}

} // namespace mrz
