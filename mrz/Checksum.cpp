/*
 * Carries the check sum on from where CheckSum::Add stops at a filler, a non-ASCII byte or an open
 * sequence. The state is worked on in local copies and written back at the end, so a sequence cut
 * by the end of one piece continues in the next.
 */
#include "mrz/Checksum.h"

#include "mrz/Utf8.h"

namespace mrz {

void CheckSum::AddSlow(std::string_view text) {
    std::uint64_t sum = sum_;
    unsigned phase = phase_;
    unsigned need = need_;
    unsigned pending = pending_;
    unsigned lo = lo_;
    unsigned hi = hi_;
    bool nonAscii = nonAscii_;
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (need != 0) {
            if (b >= lo && b <= hi) {
                ++pending;
                lo = 0x80;
                hi = 0xBF;
                if (--need == 0) {
                    phase = phase == 2 ? 0 : phase + 1;
                    pending = 0;
                }
                continue;
            }
            // The open sequence breaks off: each of its bytes was a character
            // of its own, and this byte starts afresh.
            phase = (phase + pending) % 3;
            // With phase 1 and two bytes pending, (1 + 2) % 3 gives 0, so an "A" that breaks in
            // adds 10 * 7.
            need = 0;
            pending = 0;
            lo = 0x80;
            hi = 0xBF;
        }
        const unsigned v = kValue[b];
        // A "<" matches neither branch and so takes up no position.
        if (v < kFiller) {
            sum += v * kCheckWeights[phase];
            phase = phase == 2 ? 0 : phase + 1;
        } else if (v == kWide) {
            nonAscii = true;
            const utf8::Lead lead = utf8::LeadOf(b);
            if (lead.need == 0) {
                // No sequence starts with this byte: it is one position worth 0.
                phase = phase == 2 ? 0 : phase + 1;
            } else {
                need = lead.need;
                pending = 1;
                lo = lead.lo;
                hi = lead.hi;
            }
        }
    }
    sum_ = sum;
    phase_ = static_cast<std::uint8_t>(phase);
    need_ = static_cast<std::uint8_t>(need);
    pending_ = static_cast<std::uint8_t>(pending);
    lo_ = static_cast<std::uint8_t>(lo);
    hi_ = static_cast<std::uint8_t>(hi);
    nonAscii_ = nonAscii;
}

} // namespace mrz
