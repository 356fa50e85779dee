// Running 7-3-1 check sum over one or more pieces of text, so that the check
// digit of several fields joined end to end is found without building the
// joined text.
#pragma once

#include <cstdint>
#include <string_view>

namespace mrz {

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

private:
    void Skip(unsigned positions) { phase_ = static_cast<std::uint8_t>((phase_ + positions) % 3); }

    std::uint64_t sum_ = 0;
    std::uint8_t phase_ = 0;   // position of the next character, mod 3
    std::uint8_t need_ = 0;    // continuation bytes still missing in an open sequence
    std::uint8_t pending_ = 0; // bytes of the open sequence seen so far
    std::uint8_t lo_ = 0x80;   // range of the next continuation byte
    std::uint8_t hi_ = 0xBF;
};

} // namespace mrz
