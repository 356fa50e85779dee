#include "mrz/MrzText.h"
#include "mrz/Mrz.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using mrz::FindMrz;
using mrz::MrzFields;
using mrz::MrzLines;

constexpr const char* kSpecimen1Lines = "IDD<<T220001293<<<<<<<<<<<<<<<\n"
                                        "6408125<2010315D<<<<<<<<<<<<<4\n"
                                        "MUSTERMANN<<ERIKA<<<<<<<<<<<<<\n";
constexpr const char* kSpecimen2Lines = "IDD<<L01X00T471<<<<<<<<<<<<<<<\n"
                                        "8308126<3108011D<<2108<<<<<<<7\n"
                                        "MUSTERMANN<<ERIKA<<<<<<<<<<<<<\n";
const MrzFields kSpecimen1{"T220001293", "6408125", "2010315", "", "4"};
const MrzFields kSpecimen2{"L01X00T471", "8308126", "3108011", "2108", "7"};

TEST(MrzLines, PrintsTheFieldsAtTheirPlaces) {
    struct Case {
        const char* name;
        MrzFields fields;
        const char* lines;
    };
    const Case cases[] = {
        {"specimen 1", kSpecimen1, kSpecimen1Lines},
        {"specimen 2 with version number", kSpecimen2, kSpecimen2Lines},
        {"incomplete",
         {"T2200", "64", "", "21", ""},
         "IDD<<T2200<<<<<<<<<<<<<<<<<<<<\n"
         "64<<<<<<<<<<<<<D<<21<<<<<<<<<<\n"
         "MUSTERMANN<<ERIKA<<<<<<<<<<<<<\n"},
        {"empty",
         {},
         "IDD<<<<<<<<<<<<<<<<<<<<<<<<<<<\n"
         "<<<<<<<<<<<<<<<D<<<<<<<<<<<<<<\n"
         "MUSTERMANN<<ERIKA<<<<<<<<<<<<<\n"},
        // A pasted character outside the MRZ alphabet takes one place, and
        // a text longer than its place does not shift the rest of the line.
        {"wide character and over-long field",
         {"\xC3\x84"
          "BCDEFGHIJKL",
          "64081259", "2010315", "2108X", "45"},
         "IDD<<\xC3\x84"
         "BCDEFGHIJ<<<<<<<<<<<<<<<\n"
         "6408125<2010315D<<2108<<<<<<<4\n"
         "MUSTERMANN<<ERIKA<<<<<<<<<<<<<\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MrzLines(c.fields), c.lines) << c.name;
}

TEST(FindMrz, ReadsTheFieldsFromTextHoldingTheLines) {
    struct Case {
        const char* name;
        std::string text;
        MrzFields fields;
    };
    const Case cases[] = {
        {"specimen 1, three lines", kSpecimen1Lines, kSpecimen1},
        {"specimen 2, three lines", kSpecimen2Lines, kSpecimen2},
        {"two lines without a final break",
         "IDD<<T220001293<<<<<<<<<<<<<<<\n6408125<2010315D<<<<<<<<<<<<<4", kSpecimen1},
        {"lower case", "idd<<l01x00t471<<<<<<<<<<<<<<<\n8308126<3108011d<<2108<<<<<<<7\n",
         kSpecimen2},
        {"CRLF", "IDD<<L01X00T471<<<<<<<<<<<<<<<\r\n8308126<3108011D<<2108<<<<<<<7\r\n",
         kSpecimen2},
        {"blanks inside the lines",
         "IDD<< T22000129 3<<<<<<<<<<<<<<< 6408125< 2010315 D<<<<<<<<<<<<< 4", kSpecimen1},
        {"separators between the lines",
         "IDD<<T220001293<<<<<<<<<<<<<<< | 6408125<2010315D<<<<<<<<<<<<<4", kSpecimen1},
        {"a non-ASCII separator",
         "IDD<<T220001293<<<<<<<<<<<<<<<\xC2\xBB"
         "6408125<2010315D<<<<<<<<<<<<<4",
         kSpecimen1},
        {"surrounding text",
         "Scan 3 of 7: IDD<<L01X00T471<<<<<<<<<<<<<<<\n8308126<3108011D<<2108<<<<<<<7\n"
         "MUSTERMANN<<ERIKA<<<<<<<<<<<<< (OCR confidence 0.98)",
         kSpecimen2},
        {"a wrong check digit is kept",
         "IDD<<T220001294<<<<<<<<<<<<<<<\n6408125<2010315D<<<<<<<<<<<<<4\n",
         {"T220001294", "6408125", "2010315", "", "4"}},
        {"fillers in the version places are dropped",
         "IDD<<T220001293<<<<<<<<<<<<<<<\n6408125<2010315D<<21<<<<<<<<<4\n",
         {"T220001293", "6408125", "2010315", "21", "4"}},
        {"another state's card",
         "I<UTOD231458907<<<<<<<<<<<<<<<\n7408122F1204159UTO<<<<<<<<<<<6\n"
         "ERIKSSON<<ANNA<MARIA<<<<<<<<<<",
         {"D231458907", "7408122", "1204159", "", "6"}},
        {"an I before line 1 that starts no line",
         "ID IDD<<T220001293<<<<<<<<<<<<<<<\n6408125<2010315D<<<<<<<<<<<<<4", kSpecimen1},
        {"the first of two sets", std::string(kSpecimen2Lines) + kSpecimen1Lines, kSpecimen2},
    };
    for (const Case& c : cases) {
        const std::optional<MrzFields> found = FindMrz(c.text);
        ASSERT_TRUE(found.has_value()) << c.name;
        EXPECT_EQ(*found, c.fields) << c.name;
    }
}

TEST(FindMrz, FindsNothingInTextThatOnlyLooksLikeTheLines) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"a document number", "T220001293"},
        {"line 1 alone", "IDD<<T220001293<<<<<<<<<<<<<<<\n"},
        {"line 2 alone", "6408125<2010315D<<<<<<<<<<<<<4\n"},
        {"line 1 one place short", "IDD<<T220001293<<<<<<<<<<<<<<\n6408125<2010315D<<<<<<<<<<<<<4"},
        {"line 2 one place short", "IDD<<T220001293<<<<<<<<<<<<<<<\n6408125<2010315D<<<<<<<<<<<<4"},
        {"lines in the wrong order",
         "6408125<2010315D<<<<<<<<<<<<<4\nIDD<<T220001293<<<<<<<<<<<<<<<"},
        {"a letter in a date", "IDD<<T220001293<<<<<<<<<<<<<<<\n64O8125<2010315D<<<<<<<<<<<<<4"},
        {"text between the lines",
         "IDD<<T220001293<<<<<<<<<<<<<<<\nline 2: 6408125<2010315D<<<<<<<<<<<<<4"},
        {"a passport's first line",
         "P<UTOERIKSSON<<ANNA<MARIA<<<<<\n6408125<2010315D<<<<<<<<<<<<<4"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(FindMrz(c.text).has_value()) << c.name;
}

// The card's own copy pastes back as the same five fields and so the same
// verdict, whatever state the card was in.
TEST(MrzText, WhatTheCardCopiesPastesBackUnchanged) {
    const struct {
        const char* name;
        MrzFields fields;
    } rows[] = {
        {"empty", {"", "", "", "", ""}},
        {"only the document number, part of it", {"T22", "", "", "", ""}},
        {"the number without its check digit", {"T22000129", "", "", "", ""}},
        {"a birth date in part", {"T220001293", "640", "", "", ""}},
        {"an expiry date in part", {"T220001293", "6408125", "20103", "", ""}},
        {"all but the overall digit", {"T220001293", "6408125", "2010315", "", ""}},
        {"complete", {"T220001293", "6408125", "2010315", "", "4"}},
        {"faulty", {"T220001294", "6408125", "2010315", "", "4"}},
        {"with a version number", {"L01X00T471", "8308126", "3108011", "2108", "7"}},
        {"a version number in part", {"L01X00T471", "8308126", "3108011", "21", ""}},
        {"only the overall digit", {"", "", "", "", "4"}},
    };
    for (const auto& row : rows) {
        const std::string lines = MrzLines(row.fields);
        const std::optional<MrzFields> found = FindMrz(lines);
        ASSERT_TRUE(found.has_value()) << row.name;
        EXPECT_EQ(*found, row.fields) << row.name;
        EXPECT_EQ(mrz::EvaluateMrz(*found).verdict, mrz::EvaluateMrz(row.fields).verdict)
            << row.name;
    }
}

// Whatever the generator composes comes back unchanged from its lines, so a
// copied set pastes as the set it was.
TEST(MrzText, ComposedSetsSurviveTheWayOutAndIn) {
    std::mt19937_64 source(20210802);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int year : {2021, 2026, 2031, 2089, 2095}) {
        for (int i = 0; i < 200; ++i) {
            const MrzFields composed =
                mrz::ComposeMrz(mrz::RandomInputs(year, [&] { return unit(source); }));
            const std::string lines = MrzLines(composed);
            const std::optional<MrzFields> found = FindMrz(lines);
            ASSERT_TRUE(found.has_value()) << lines;
            EXPECT_EQ(*found, composed) << lines;
            EXPECT_EQ(mrz::EvaluateMrz(*found).verdict, mrz::Verdict::Correct) << lines;
        }
    }
}

} // namespace
