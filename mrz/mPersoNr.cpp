// The check digit of the card's numbers.
#include "mrz/Checksum.h"
#include "mrz/Mrz.h"

namespace mrz {

std::string CalcPZ(std::string_view text) {
    CheckSum sum;
    sum.Add(text);
    return std::string(1, sum.DigitChar());
}

} // namespace mrz
