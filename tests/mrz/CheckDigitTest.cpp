/*
 * Checks the weighted check-digit sum and the counting of code points that decides its weights.
 * The tables compare CalcPZ with known digits, then let a B reveal how many positions the text
 * before it took. CheckSum, which takes its text piece by piece, is held to the digit CalcPZ gives
 * for the whole, so the two must change together. The last test fixes the counting rule by itself:
 * a byte outside a well-formed sequence is one code point of its own.
 */
#include "mrz/Checksum.h"
#include "mrz/Mrz.h"
#include "mrz/Utf8.h"

#include <gtest/gtest.h>

namespace {

struct DigitCase {
    const char* text;
    const char* digit;
};

// Weights run 7, 3, 1 and repeat; digits count as themselves and letters from A = 10. For "640812"
// that is 42 + 12 + 0 + 56 + 3 + 2 = 115, so the digit is 5.
TEST(CalcPZ, ReproducesTheSpecimenCheckDigits) {
    const DigitCase cases[] = {
        {"T22000129", "3"},
        {"640812", "5"},
        {"201031", "5"},
        {"T22000129364081252010315", "4"},
        {"L01X00T47", "1"},
        {"830812", "6"},
        {"310801", "1"},
        {"L01X00T471830812631080112108", "7"},
        {"L01X00T47183081263108011", "4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mrz::CalcPZ(c.text), c.digit) << c.text;
}

// Fillers drop out before the weights are dealt, which keeps "L01X00T47<" and "<L01X00T47" at the
// digit of the bare number. With nothing left the sum is 0, and so is the digit.
TEST(CalcPZ, FillersVanishAndLettersFoldToCapitals) {
    const DigitCase cases[] = {
        {"", "0"},
        {"<<<", "0"},
        // 10*7 + 11*3; the ICAO rule would give 1
        {"A<B", "3"},
        {"AB", "3"},
        {"1<<2", "3"},
        {"L01X00T47<", "1"},
        {"<L01X00T47", "1"},
        {"t22000129", "3"},
        {"l01x00t47", "1"},
        {" B", "3"}, // a blank takes a position worth 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(mrz::CalcPZ(c.text), c.digit) << c.text;
}

// Each case puts a "B" behind something whose number of positions shows in
// the weight the B gets: 1 position -> 33 -> 3, 2 -> 11 -> 1, 3 -> 77 -> 7.
TEST(CalcPZ, CountsCodePointsAndMalformedBytes) {
    // The literals are split before the B because a hex escape swallows all hex digits that follow
    // it, and B is one.
    const DigitCase cases[] = {
        {"\xC3\x84"
         "B",
         "3"}, // Ä
        {"\xC3\x9F"
         "B",
         "3"}, // ß
        {"\xE2\x82\xAC"
         "B",
         "3"}, // €
        {"\xF0\x9F\x98\x80"
         "B",
         "3"}, // U+1F600
        {"\xE2\x82"
         "B",
         "1"}, // a sequence cut short: two bytes, two positions
        {"\xC0\x80"
         "B",
         "1"}, // overlong form
        {"\x80\x80"
         "B",
         "1"}, // stray continuation bytes
        {"\xED\xA0\x80"
         "B",
         "7"}, // surrogate
        {"\xF0\x80\x80"
         "B",
         "7"}, // overlong four-byte start
        {"\xE2<\x82\xAC"
         "B",
         "7"}, // removing "<" does not splice bytes into a character
    };
    for (const auto& c : cases)
        EXPECT_EQ(mrz::CalcPZ(c.text), c.digit) << testing::PrintToString(std::string(c.text));
}

// A sequence cut in two must still count as one position, so the sum has to carry both the running
// weight and an unfinished sequence from one Add to the next.
TEST(CheckSum, PiecesGiveTheDigitOfTheJoinedText) {
    const char* joined[] = {
        "T22000129364081252010315",
        "L01X00T471830812631080112108",
        "\xE2\x82\xAC"
        "B\xE2\x82"
        "AB<C\xF0\x9F\x98\x80Z",
    };
    for (const std::string_view text : joined) {
        // Every way of cutting the text into three pieces, also inside a
        // multi-byte sequence.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            // Starting j at i includes empty pieces: the 24 bytes of the first text give 25 + 24 +
            // ... + 1 = 325 cuts.
            for (std::size_t j = i; j <= text.size(); ++j) {
                mrz::CheckSum sum;
                sum.Add(text.substr(0, i));
                sum.Add(text.substr(i, j - i));
                sum.Add(text.substr(j));
                ASSERT_EQ(std::string(1, sum.DigitChar()), mrz::CalcPZ(text))
                    << testing::PrintToString(std::string(text)) << " cut at " << i << ", " << j;
            }
        }
    }
}

TEST(Utf8, CutsTextsIntoCodePoints) {
    using namespace mrz::utf8;
    struct Case {
        std::string_view text;
        std::size_t count;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xC3\x9F", 1},
        {"\xE2\x82\xAC", 1},
        {"\xF4\x8F\xBF\xBF", 1}, // U+10FFFF
        {"\xF4\x90\x80\x80", 4}, // past U+10FFFF
        {"\xE2\x82", 2},
        {"\xC3", 1},
        {"\xED\xA0\x80", 3},
        {"a\xFF"
         "b",
         3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodePointCount(c.text), c.count) << testing::PrintToString(std::string(c.text));

    // Nine bytes but six code points: a, ß, €, b and the two bytes of a sequence cut short.
    const std::string_view mixed = "a\xC3\x9F\xE2\x82\xAC"
                                   "b\xE2\x82";
    EXPECT_EQ(FirstCodePoints(mixed, 3), "a\xC3\x9F\xE2\x82\xAC");
    // Asking for more code points than there are gives the whole text.
    EXPECT_EQ(FirstCodePoints(mixed, 99), mixed);
    EXPECT_EQ(LastCodePoints(mixed, 1), "\x82");
    EXPECT_EQ(LastCodePoints(mixed, 3), "b\xE2\x82");
    EXPECT_EQ(LastCodePoints(mixed, 5), "\xC3\x9F\xE2\x82\xAC"
                                        "b\xE2\x82");
    EXPECT_EQ(LastCodePoints(mixed, 6), mixed);
    EXPECT_EQ(LastCodePoints(mixed, 0), "");
}

} // namespace
