/*
 * Tests how typed texts become the five MRZ fields, from small helpers up to the whole. Padding,
 * number reading, rounding and date roll-over are each tried alone first, and their effects meet
 * again in the ComposeMrz tables, where a day of "1.5" or a month of "13" still leads to a date. A
 * failure in an early test therefore often explains one further down. The lists of date parts are
 * checked apart from this.
 */
#include "mrz/Calendar.h"
#include "mrz/Mrz.h"
#include "mrz/Numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using mrz::GeneratorInputs;
using mrz::MrzFields;

TEST(Pad2, KeepsTheLastTwoCodePointsOfZeroZeroAndTheText) {
    struct Case {
        std::string_view text, padded;
    };
    // "00" goes in front before the cut: "5" becomes "005" and keeps "05", "123" becomes "00123"
    // and keeps "23". A minus sign counts as a character, so "-5" gets no zero.
    const Case cases[] = {
        {"", "00"},
        {"5", "05"},
        {"12", "12"},
        {"J", "0J"},
        {"123", "23"},
        {"-5", "-5"},
        {"\xC3\x9F", "0\xC3\x9F"},
        {"a\xC3\x9F"
         "c",
         "\xC3\x9F"
         "c"},
        {"x\xE2\x82\xAC", "x\xE2\x82\xAC"},
        {"\xE2\x82", "\xE2\x82"}, // two malformed bytes are two characters
        {"ab\xE2\x82", "\xE2\x82"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mrz::Pad2(c.text), c.padded) << testing::PrintToString(std::string(c.text));
}

TEST(ReadNumber, TakesTheNumberATextStartsWith) {
    struct Case {
        std::string_view text;
        double value;
    };
    // Reading skips leading blanks, takes one sign, digits and at most one point, and stops at the
    // first character that does not fit: "1e5" is 1 and "0x1A" is 0. A text with no number in
    // front gives 0, which cannot be told from a real 0.
    const Case cases[] = {
        {"31", 31},     {"  7", 7},  {"-5", -5},  {"+3", 3},     {"1.5", 1.5},
        {"1.2.3", 1.2}, {"1.", 1},   {".5", 0.5}, {"-.5", -0.5}, {"12ab", 12},
        {"1e5", 1},     {"0x1A", 0}, {".", 0},    {"", 0},       {"-", 0},
        {"- 5", 0},     {"abc", 0},  {"J", 0},    {"007", 7},    {"  -08.25x", -8.25},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mrz::ReadNumber(c.text), c.value) << '"' << c.text << '"';

    // Four hundred nines exceed the largest double, about 1.8e308; the result is an infinity with
    // the sign of the text.
    EXPECT_EQ(mrz::ReadNumber(std::string(400, '9')), std::numeric_limits<double>::infinity());
    EXPECT_EQ(mrz::ReadNumber("-" + std::string(400, '9')),
              -std::numeric_limits<double>::infinity());
}

TEST(RoundHalfEven, SendsHalvesToTheEvenNeighbour) {
    // 4503599627370495.5 is 2^52 - 0.5, the largest double with a fraction. 1e300 fits no 64-bit
    // integer, so the rounding must not go through one. For -0.5 a negative zero would pass too,
    // as it compares equal to 0.
    const std::pair<double, double> cases[] = {
        {0.5, 0},       {1.5, 2},       {2.5, 2},
        {3.5, 4},       {-0.5, 0},      {-1.5, -2},
        {-2.5, -2},     {2.49, 2},      {2.51, 3},
        {-2.51, -3},    {7, 7},         {2031.5, 2032},
        {2030.5, 2030}, {1e300, 1e300}, {4503599627370495.5, 4503599627370496},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(mrz::RoundHalfEven(in), out) << in;
}

TEST(RollOver, CarriesMonthsAndDaysIntoTheirNeighbours) {
    struct Case {
        std::int64_t y, m, d;
        mrz::CivilDate date;
    };
    // Months are carried first, since the length of the month reached decides where the days end.
    // In {2024, 99, 99} month 99 lies 98 months after January 2024, in March 2032, and day 99 of
    // that March is 7 June. Day 0 is the last day of the month before.
    const Case cases[] = {
        {2031, 8, 2, {2031, 8, 2}},   {2031, 7, 32, {2031, 8, 1}},   {2031, 7, 33, {2031, 8, 2}},
        {2031, 13, 1, {2032, 1, 1}},  {2031, 0, 1, {2030, 12, 1}},   {2031, -12, 1, {2029, 12, 1}},
        {2031, 3, 0, {2031, 2, 28}},  {2024, 3, 0, {2024, 2, 29}},   {2031, 1, 0, {2030, 12, 31}},
        {2030, 20, 2, {2031, 8, 2}},  {2000, 2, 30, {2000, 3, 1}},   {2100, 2, 29, {2100, 3, 1}},
        {2031, 1, 366, {2032, 1, 1}}, {2031, 1, -364, {2030, 1, 1}}, {2024, 99, 99, {2032, 6, 7}},
        {0, 1, 1, {0, 1, 1}},         {-1, 12, 31, {-1, 12, 31}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mrz::RollOver(c.y, c.m, c.d), c.date) << c.y << '-' << c.m << '-' << c.d;
}

struct ComposeCase {
    const char* name;
    GeneratorInputs in;
    MrzFields out;
};

TEST(ComposeMrz, ComposesAllFiveFields) {
    // A number of nine code points gets its check digit; the shorter ones here stay bare and leave
    // the overall digit empty as well. Dates get theirs even when nothing was given, so empty
    // parts end as "0000000".
    const ComposeCase cases[] = {
        {"first specimen",
         {"T22000129", "64", "08", "12", "20", "10", "31"},
         {"T220001293", "6408125", "2010315", "", "4"}},
        {"second specimen, one day after the cut-over",
         {"L01X00T47", "83", "08", "12", "31", "08", "02"},
         {"L01X00T471", "8308126", "3108022", "2108", "1"}},
        {"last day before the cut-over",
         {"L01X00T47", "83", "08", "12", "31", "08", "01"},
         {"L01X00T471", "8308126", "3108011", "", "4"}},
        {"placeholders",
         {"NNNNNNNNN", "J", "M", "T", "J", "M", "T"},
         {"NNNNNNNNN9", "0J0M0T0", "0J0M0T0", "", "2"}},
        {"nothing given", {}, {"", "0000000", "0000000", "", ""}},
        {"eight-character number",
         {"T2200012", "64", "08", "12", "31", "08", "02"},
         {"T2200012", "6408125", "3108022", "2108", ""}},
        {"over-long date parts keep their last two characters",
         {"T22000129", "164", "108", "912", "020", "010", "031"},
         {"T220001293", "6408125", "2010315", "", "4"}},
        {"nine code points of a number",
         {"\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84", "00", "01",
          "01", "00", "01", "01"},
         {"\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84"
          "0",
          "0001018", "0001018", "", "6"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mrz::ComposeMrz(c.in), c.out) << c.name;
}

TEST(ComposeMrz, VersionNumberFollowsTheRolledOverExpiryDate) {
    struct Case {
        const char* y;
        const char* m;
        const char* d;
        const char* version;
    };
    // The rolled-over date decides whether there is a version number: it must lie after 1 August
    // 2031. The text itself is the typed year minus ten and the typed month, so 31-07-33 means 2
    // August and yet gives "2107", and 30-20-02 gives "2020".
    const Case cases[] = {
        {"31", "08", "01", ""},      {"31", "08", "02", "2108"}, {"31", "07", "32", ""},
        {"31", "07", "33", "2107"},  {"30", "20", "02", "2020"}, {"99", "12", "31", "8912"},
        {"24", "99", "99", "1499"},  {"32", "1", "1", "2201"},   {" 31", "8", "2", "2108"},
        {"31", "08", "1.5", "2108"}, // day 1.5 rounds to 2
        {"31", "08", "2.5", "2108"}, // day 2.5 rounds to 2
        {"31", "08", "0.5", ""},     // day 0.5 rounds to 0: 31 July
        {"30", "13", "02", ""},      {"J", "M", "T", ""},        {"-5", "99", "99", ""},
    };
    for (const auto& c : cases) {
        const GeneratorInputs in{"T22000129", "64", "08", "12", c.y, c.m, c.d};
        EXPECT_EQ(mrz::ComposeMrz(in).tVN, c.version) << c.y << ' ' << c.m << ' ' << c.d;
    }
}

TEST(ComboItems, ListTheTwoDigitDateParts) {
    const auto years = mrz::ComboItems(mrz::DatePart::Year);
    const auto months = mrz::ComboItems(mrz::DatePart::Month);
    const auto days = mrz::ComboItems(mrz::DatePart::Day);
    // The sizes are asserted first because front(), back() and years[7] below need lists that
    // long.
    ASSERT_EQ(years.size(), 100u);
    ASSERT_EQ(months.size(), 12u);
    ASSERT_EQ(days.size(), 31u);
    EXPECT_EQ(years.front(), "00");
    EXPECT_EQ(years[7], "07");
    EXPECT_EQ(years.back(), "99");
    EXPECT_EQ(months.front(), "01");
    EXPECT_EQ(months.back(), "12");
    EXPECT_EQ(days.front(), "01");
    EXPECT_EQ(days.back(), "31");
    // Text order equals number order only while the items have two digits; a bare "9" would sort
    // behind "10".
    EXPECT_TRUE(std::is_sorted(years.begin(), years.end()));
    EXPECT_TRUE(std::is_sorted(days.begin(), days.end()));
}

} // namespace
