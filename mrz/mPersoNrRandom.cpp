// Random but plausible generator inputs.
#include "mrz/Mrz.h"

#include <cmath>

namespace mrz {
namespace {

constexpr double kNumberRange = 101559956668415.0; // 36^9 - 1
constexpr int kMinAge = 18;
constexpr int kMaxAge = 50;
constexpr int kBaseYear = 2000;
constexpr int kMonthDraw = 11; // December is never drawn
constexpr int kValidityDraw = 10;
constexpr int kCentury = 100;

std::int64_t Floor(double value) {
    return static_cast<std::int64_t>(std::floor(value));
}

std::string TwoDigits(std::int64_t value) {
    return Pad2(std::to_string(value));
}

int DayDraw(std::int64_t month) {
    return month == 2 ? 28 : 30;
}

} // namespace

GeneratorInputs RandomInputs(int currentYear, const std::function<double()>& draw) {
    // A source that strays out of [0, 1) is held inside it, so that every
    // part stays in its range and the floors below stay defined.
    const auto next = [&draw] {
        const double r = draw();
        if (!(r >= 0.0))
            return 0.0;
        return r < 1.0 ? r : std::nextafter(1.0, 0.0);
    };
    const std::int64_t cy = std::int64_t{currentYear} - kBaseYear;
    GeneratorInputs g;

    const std::string number = "000000000" + EncNum(Floor(next() * kNumberRange));
    g.tZANr = number.substr(number.size() - 9);

    const std::int64_t age = Floor((kMaxAge + 1 - kMinAge) * next()) + kMinAge;
    std::int64_t birthYear = cy - age;
    if (birthYear < 0)
        birthYear += kCentury;
    g.coGjj = TwoDigits(birthYear);
    const std::int64_t birthMonth = Floor(next() * kMonthDraw) + 1;
    g.coGmm = TwoDigits(birthMonth);
    g.coGtt = TwoDigits(Floor(DayDraw(birthMonth) * next()) + 1);

    std::int64_t expiryYear = cy + Floor(next() * kValidityDraw) + 1;
    if (expiryYear > kCentury - 1)
        expiryYear -= kCentury;
    g.coBjj = TwoDigits(expiryYear);
    const std::int64_t expiryMonth = Floor(next() * kMonthDraw) + 1;
    g.coBmm = TwoDigits(expiryMonth);
    g.coBtt = TwoDigits(Floor(DayDraw(expiryMonth) * next()) + 1);
    return g;
}

} // namespace mrz
