// Running 7-3-1 check sum over one or more pieces of text, so that the check
// digit of several fields joined end to end is found without building the
// joined text.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace mrz {

// The weight of each character by its position in the field, over and over.
inline constexpr std::array<unsigned, 3> kCheckWeights = {7, 3, 1};

class CheckSum {
public:
    // Adds the bytes of text as if they followed the bytes added so far in
    // one string: a multi-byte sequence split between two pieces is still
    // one character.
    void Add(std::string_view text);

    // The check digit of everything added so far. Adding more afterwards is
    // allowed.
    int Digit() const { return static_cast<int>(sum_ % 10); }
    char DigitChar() const { return static_cast<char>('0' + Digit()); }

    // Whether any byte added so far was outside ASCII.
    bool SawNonAscii() const { return nonAscii_; }

    // Value of every byte: digits 0-9, letters of either case 10-35, other
    // ASCII 0; "<" and the bytes above ASCII are marked for the slow path.
    static constexpr std::uint8_t kFiller = 0xFE;
    static constexpr std::uint8_t kWide = 0xFF;
    static constexpr std::array<std::uint8_t, 256> kValue = [] {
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

private:
    // Fillers, non-ASCII bytes and open multi-byte sequences.
    void AddSlow(std::string_view text);

    std::uint64_t sum_ = 0;
    std::uint8_t phase_ = 0;   // position of the next character, mod 3
    std::uint8_t need_ = 0;    // continuation bytes still missing in an open sequence
    std::uint8_t pending_ = 0; // bytes of the open sequence seen so far
    std::uint8_t lo_ = 0x80;   // range of the next continuation byte
    std::uint8_t hi_ = 0xBF;
    bool nonAscii_ = false;
};

// Inline, because the fields are a few bytes each and are added one after
// the other: the state then stays in registers from piece to piece.
inline void CheckSum::Add(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    if (need_ == 0) {
        std::uint64_t sum = sum_;
        unsigned phase = phase_;
        while (i < n) {
            // From a position of weight 7 on, three plain characters a step.
            if (phase == 0) {
                for (; i + 3 <= n; i += 3) {
                    const unsigned a = kValue[p[i]], b = kValue[p[i + 1]], c = kValue[p[i + 2]];
                    if (((a | b | c) & 0x80) != 0)
                        break;
                    sum += kCheckWeights[0] * a + kCheckWeights[1] * b + kCheckWeights[2] * c;
                }
                if (i == n)
                    break;
            }
            const unsigned v = kValue[p[i]];
            if (v >= kFiller)
                break;
            sum += v * kCheckWeights[phase];
            phase = phase == 2 ? 0 : phase + 1;
            ++i;
        }
        sum_ = sum;
        phase_ = static_cast<std::uint8_t>(phase);
    }
    if (i < n)
        AddSlow(text.substr(i));
}

} // namespace mrz
