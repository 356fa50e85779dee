// Composition of a complete, consistent set of MRZ fields from a document
// number and two dates, for the generator.
#include "mrz/Calendar.h"
#include "mrz/Checksum.h"
#include "mrz/Mrz.h"
#include "mrz/Numbers.h"
#include "mrz/Utf8.h"

#include <algorithm>
#include <charconv>

namespace mrz {
namespace {

void AppendPad2(std::string& to, std::string_view text) {
    const std::string_view tail = utf8::LastCodePoints(text, 2);
    to.append(2 - std::min<std::size_t>(utf8::CodePointCount(tail), 2), '0');
    to.append(tail);
}

// Date parts are free text; rounding a number read from them can go far past
// anything a calendar needs. Beyond 10^15 a value is held there, which still
// puts the date on the right side of the version cut-over.
std::int64_t WholeNumber(double value) {
    constexpr double kLimit = 1e15;
    const double v = RoundHalfEven(std::clamp(value, -kLimit, kLimit));
    return static_cast<std::int64_t>(v == v ? v : 0.0);
}

// Cards expiring from this day on were issued from 2 August 2021 and carry a
// version number.
constexpr CivilDate kFirstVersionedExpiry{2031, 8, 2};

void AppendVersion(std::string& to, const GeneratorInputs& in) {
    const double year = ReadNumber(in.coBjj);
    const CivilDate expiry = RollOver(WholeNumber(year + 2000.0), WholeNumber(ReadNumber(in.coBmm)),
                                      WholeNumber(ReadNumber(in.coBtt)));
    if (expiry < kFirstVersionedExpiry)
        return;
    char digits[32];
    const auto res = std::to_chars(digits, digits + sizeof digits, year - 10.0);
    AppendPad2(to, std::string_view(digits, static_cast<std::size_t>(res.ptr - digits)));
    AppendPad2(to, in.coBmm);
}

void AppendDate(std::string& to, std::string_view y, std::string_view m, std::string_view d) {
    AppendPad2(to, y);
    AppendPad2(to, m);
    AppendPad2(to, d);
    CheckSum sum;
    sum.Add(to);
    to.push_back(sum.DigitChar());
}

} // namespace

std::string Pad2(std::string_view text) {
    std::string out;
    AppendPad2(out, text);
    return out;
}

MrzFields ComposeMrz(const GeneratorInputs& in) {
    MrzFields out;
    AppendDate(out.tGD, in.coGjj, in.coGmm, in.coGtt);
    AppendDate(out.tBD, in.coBjj, in.coBmm, in.coBtt);
    AppendVersion(out.tVN, in);

    out.tANr = in.tZANr;
    if (utf8::CodePointCount(in.tZANr) == 9) {
        CheckSum own;
        own.Add(in.tZANr);
        out.tANr.push_back(own.DigitChar());
        // The birth and expiry texts are always complete, so a full document
        // number completes the set.
        CheckSum overall;
        overall.Add(out.tANr);
        overall.Add(out.tGD);
        overall.Add(out.tBD);
        overall.Add(out.tVN);
        out.tPZ.push_back(overall.DigitChar());
    }
    return out;
}

std::vector<std::string> ComboItems(DatePart part) {
    const int first = part == DatePart::Year ? 0 : 1;
    const int last = part == DatePart::Year ? 99 : part == DatePart::Month ? 12 : 31;
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(last - first + 1));
    for (int i = first; i <= last; ++i)
        items.push_back(Pad2(std::to_string(i)));
    return items;
}

} // namespace mrz
