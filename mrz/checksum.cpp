#include "mrz/checksum.h"

#include "mrz/utf8.h"

#include <array>

namespace mrz {
namespace {

constexpr std::uint8_t kFiller = 0xFE; // "<": takes no position at all
constexpr std::uint8_t kWide = 0xFF;   // first byte of a non-ASCII character

// Value of every byte: digits 0-9, letters of either case 10-35, other ASCII
// 0; the two markers send the rare bytes down the slow path.
constexpr std::array<std::uint8_t, 256> kValue = [] {
    std::array<std::uint8_t, 256> v{};
    for (int c = '0'; c <= '9'; ++c)
        v[c] = static_cast<std::uint8_t>(c - '0');
    for (int c = 'A'; c <= 'Z'; ++c) {
        v[c] = static_cast<std::uint8_t>(c - 'A' + 10);
        v[c + 32] = v[c];
    }
    v['<'] = kFiller;
    for (int c = 0x80; c <= 0xFF; ++c)
        v[c] = kWide;
    return v;
}();

constexpr std::uint8_t kWeight[3] = {7, 3, 1};
constexpr std::uint8_t kNext[3] = {1, 2, 0};

} // namespace

void CheckSum::Add(std::string_view text) {
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (need_ != 0) {
            if (b >= lo_ && b <= hi_) {
                ++pending_;
                lo_ = 0x80;
                hi_ = 0xBF;
                if (--need_ == 0) {
                    Skip(1);
                    pending_ = 0;
                }
                continue;
            }
            // The open sequence breaks off: each of its bytes was a character
            // of its own, and this byte starts afresh.
            Skip(pending_);
            need_ = 0;
            pending_ = 0;
            lo_ = 0x80;
            hi_ = 0xBF;
        }
        const std::uint8_t v = kValue[b];
        if (v < kFiller) {
            sum_ += static_cast<unsigned>(v * kWeight[phase_]);
            phase_ = kNext[phase_];
        } else if (v == kWide) {
            const utf8::Lead lead = utf8::LeadOf(b);
            if (lead.need == 0) {
                Skip(1);
            } else {
                need_ = lead.need;
                pending_ = 1;
                lo_ = lead.lo;
                hi_ = lead.hi;
            }
        }
    }
}

} // namespace mrz
