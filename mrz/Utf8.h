// How a UTF-8 text is cut into characters. A well-formed multi-byte sequence
// is one character; every byte that does not belong to one (a stray
// continuation byte, a lead byte without its continuation, an overlong form,
// a surrogate) is a character of its own. The cut is decided going forward,
// and where a character starts depends only on the bytes from there on, so a
// suffix taken at a character boundary is cut the same way on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mrz::utf8 {

// What a byte promises when it starts a multi-byte sequence: how many
// continuation bytes follow and the range the first of them must lie in
// (the narrower ranges rule out overlong forms, surrogates and values past
// U+10FFFF). need is 0 for ASCII and for bytes that cannot start a sequence.
struct Lead {
    std::uint8_t need;
    std::uint8_t lo;
    std::uint8_t hi;
};

constexpr Lead LeadOf(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF)
        return {1, 0x80, 0xBF};
    if (b == 0xE0)
        return {2, 0xA0, 0xBF};
    if (b == 0xED)
        return {2, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF)
        return {2, 0x80, 0xBF};
    if (b == 0xF0)
        return {3, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3)
        return {3, 0x80, 0xBF};
    if (b == 0xF4)
        return {3, 0x80, 0x8F};
    return {0, 0, 0};
}

// Bytes of the character that starts at text[pos] (pos < text.size()).
std::size_t SequenceLength(std::string_view text, std::size_t pos);

std::size_t CodePointCount(std::string_view text);

// The first n characters, or the whole text when it has fewer.
std::string_view FirstCodePoints(std::string_view text, std::size_t n);

// The last n characters, or the whole text when it has fewer.
std::string_view LastCodePoints(std::string_view text, std::size_t n);

} // namespace mrz::utf8
