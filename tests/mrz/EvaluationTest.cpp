/*
 * Holds the evaluation of the five fields to a table of states, points, verdicts and normalised
 * texts, and checks the looks and the suggested digits that go with it. Two correct specimens are
 * the base, and small helpers change one field in a copy. The evaluation also returns cleaned
 * texts, so these are compared as well and evaluated a second time. The parameterised tests take a
 * wrong field, ask ExpectedCheckDigit for the right digit and evaluate again with it in place.
 */
#include "mrz/Mrz.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>

namespace {

using mrz::FieldState;
using mrz::MrzFields;
using mrz::Verdict;

// Short names keep the state columns of the table narrow; their order is tANr, tGD, tBD, tVN, tPZ.
constexpr auto I = FieldState::Incomplete;
constexpr auto V = FieldState::Valid;
constexpr auto X = FieldState::Invalid;

const MrzFields kFirst{"T220001293", "6408125", "2010315", "", "4"};
// The overall digit covers the version when there is one. Number and dates alone give 4 here; 2108
// adds 2*7 + 1*3 + 0*1 + 8*7 = 73, which makes it 7.
const MrzFields kSecond{"L01X00T471", "8308126", "3108011", "2108", "7"};

// The set comes by value, so the specimens stay as they are and the helpers can be nested.
MrzFields WithVN(MrzFields f, std::string vn) {
    f.tVN = std::move(vn);
    return f;
}
MrzFields WithPZ(MrzFields f, std::string pz) {
    f.tPZ = std::move(pz);
    return f;
}
MrzFields WithANr(MrzFields f, std::string anr) {
    f.tANr = std::move(anr);
    return f;
}

struct EvalCase {
    const char* name;
    MrzFields in;
    mrz::FieldStates states;
    // Not a count of the valid states. In each row it is the number of valid ones among tANr, tGD
    // and tBD, plus one for a normalised version of zero or four characters, plus one when tVN and
    // tPZ are both valid. The empty set thus has 1, for its empty version.
    int points;
    // Points alone do not decide it: 4 is Faulty when the texts have their full lengths, as with
    // an unwanted "2108", but Incomplete when the overall digit is missing.
    Verdict verdict;
    std::optional<MrzFields> normalised = std::nullopt; // when it differs from in
};

TEST(EvaluateMrz, JudgesFieldsPointsAndVerdict) {
    // If the overall digit fits only without the version, tPZ stays valid and tVN takes the fault:
    // "2108" typed into the first specimen would need 7 instead of 4. "T2200<1293" is valid
    // because its digit skips the filler, 203 + 6 + 2 + 0 + 0 + 1 + 14 + 27 = 253, so 3, while its
    // length is still ten.
    const EvalCase cases[] = {
        {"all empty", {}, {I, I, I, I, I}, 1, Verdict::Incomplete},
        {"placeholders are emptied",
         {"NNNNNNNNNp", "JJMMTTp", "JJMMTTp", "VVVV", "p"},
         {I, I, I, I, I},
         1,
         Verdict::Incomplete,
         MrzFields{}},
        {"placeholders match exactly only",
         {"nnnnnnnnnp", "", "", "", ""},
         {X, I, I, I, I},
         1,
         Verdict::Incomplete},
        {"first specimen", kFirst, {V, V, V, V, V}, 5, Verdict::Correct},
        {"second specimen", kSecond, {V, V, V, V, V}, 5, Verdict::Correct},
        {"second specimen without its version",
         WithVN(kSecond, ""),
         {V, V, V, X, X},
         4,
         Verdict::Faulty},
        {"first specimen with a version typed in",
         WithVN(kFirst, "2108"),
         {V, V, V, X, V},
         4,
         Verdict::Faulty},
        {"two-digit version", WithVN(kFirst, "21"), {V, V, V, X, V}, 3, Verdict::Incomplete},
        {"five-digit version", WithVN(kFirst, "21080"), {V, V, V, X, V}, 3, Verdict::Incomplete},
        // "00" leaves the overall digit as it was; only its length gives it away.
        {"two-digit version worth nothing",
         WithVN(kFirst, "00"),
         {V, V, V, X, V},
         3,
         Verdict::Incomplete},
        {"fillers pasted into the version",
         WithVN(kFirst, "<<<<"),
         {V, V, V, V, V},
         5,
         Verdict::Correct,
         kFirst},
        // A short or long version text with "<" counts as no version at all.
        {"one filler", WithVN(kFirst, "<"), {V, V, V, V, V}, 5, Verdict::Correct, kFirst},
        {"three characters with a filler",
         WithVN(kFirst, "21<"),
         {V, V, V, V, V},
         5,
         Verdict::Correct,
         kFirst},
        {"five characters with a filler",
         WithVN(kFirst, "21<08"),
         {V, V, V, V, V},
         5,
         Verdict::Correct,
         kFirst},
        {"filler in a version the card needs",
         WithVN(kSecond, "2<08"),
         {V, V, V, X, X},
         4,
         Verdict::Faulty,
         WithVN(kSecond, "")},
        {"overall digit missing", WithPZ(kFirst, ""), {V, V, V, I, I}, 4, Verdict::Incomplete},
        {"overall digit too long", WithPZ(kFirst, "44"), {V, V, V, I, I}, 4, Verdict::Incomplete},
        {"wrong document check digit",
         WithANr(kFirst, "T220001294"),
         {X, V, V, X, X},
         3,
         Verdict::Faulty},
        {"lower-case document number",
         WithANr(kFirst, "t220001293"),
         {V, V, V, V, V},
         5,
         Verdict::Correct},
        // "<" takes a place in the length but none in the check digit.
        {"filler inside the document number",
         {"T2200<1293", "", "", "", ""},
         {V, I, I, I, I},
         2,
         Verdict::Incomplete},
        {"no real date, matching digit",
         {"", "0000000", "", "", ""},
         {I, V, I, I, I},
         2,
         Verdict::Incomplete},
        // Lengths are code points: nine umlauts and their digit make ten.
        {"ten code points in nineteen bytes",
         {"\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84"
          "0",
          "", "", "", ""},
         {V, I, I, I, I},
         2,
         Verdict::Incomplete},
        {"a non-ASCII tenth character never matches",
         WithANr(kFirst, "T22000129\xC3\x84"),
         {X, V, V, X, X},
         3,
         Verdict::Faulty},
        {"a non-ASCII overall digit makes a complete but faulty set",
         WithPZ(kFirst, "\xC3\xA4"),
         {V, V, V, X, X},
         4,
         Verdict::Faulty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = mrz::EvaluateMrz(c.in);
        EXPECT_EQ(r.states, c.states);
        EXPECT_EQ(r.points, c.points);
        EXPECT_EQ(r.verdict, c.verdict);
        // A row without normalised texts demands that the evaluation hands the input back
        // unchanged.
        EXPECT_EQ(r.fields, c.normalised.value_or(c.in));

        // The window writes the normalised texts back, which evaluates them
        // once more; that run must come to the same result.
        const auto again = mrz::EvaluateMrz(r.fields);
        EXPECT_EQ(again.fields, r.fields);
        EXPECT_EQ(again.states, r.states);
        EXPECT_EQ(again.points, r.points);
        EXPECT_EQ(again.verdict, r.verdict);
    }
}

TEST(Looks, ColoursAndCaptionsOfStatesAndVerdicts) {
    EXPECT_EQ(mrz::FieldStateColour(FieldState::Incomplete), 0x00E0FFFFu);
    EXPECT_EQ(mrz::FieldStateColour(FieldState::Valid), 0x00E0FFE0u);
    EXPECT_EQ(mrz::FieldStateColour(FieldState::Invalid), 0x00E0E0FFu);

    struct LookCase {
        Verdict verdict;
        std::string_view caption;
        std::uint32_t text0, text1, frame;
    };
    const LookCase cases[] = {
        {Verdict::Correct, "Korrekt !", 0x0000C000, 0x00004000, 0x00C0FFC0},
        {Verdict::Faulty, "Fehlerhaft !", 0x000000C0, 0x00000040, 0x00C0C0FF},
        {Verdict::Incomplete, "Unvollst\xC3\xA4ndig", 0x0000C0C0, 0x00004040, 0x00B0FFFF},
    };
    for (const auto& c : cases) {
        const auto look = mrz::VerdictLookOf(c.verdict);
        EXPECT_EQ(look.caption, c.caption);
        EXPECT_EQ(look.text0, c.text0) << c.caption;
        EXPECT_EQ(look.text1, c.text1) << c.caption;
        EXPECT_EQ(look.frame, c.frame) << c.caption;
    }
    // None is no result of the evaluation table above, but it still has a look, one with an empty
    // caption.
    EXPECT_TRUE(mrz::VerdictLookOf(Verdict::None).caption.empty());
}

} // namespace

namespace {

// The input must be wrong in the named field and have a text there, because the test replaces the
// last byte of it.
struct ExpectedCase {
    const char* name;
    MrzFields in;
    mrz::MrzField field;
    const char* expected;
};

// Shown in the test's name as the five texts and the digit expected.
void PrintTo(const ExpectedCase& c, std::ostream* out) {
    *out << c.in.tANr << '|' << c.in.tGD << '|' << c.in.tBD << '|' << c.in.tVN << '|' << c.in.tPZ
         << " expects " << c.expected;
}

// Returns a reference so that the test can change the chosen field in place. tPZ leaves the switch
// and uses the final return, which gives the function a result on all paths.
std::string& FieldOf(MrzFields& f, mrz::MrzField field) {
    switch (field) {
    case mrz::MrzField::tANr:
        return f.tANr;
    case mrz::MrzField::tGD:
        return f.tGD;
    case mrz::MrzField::tBD:
        return f.tBD;
    case mrz::MrzField::tVN:
        return f.tVN;
    case mrz::MrzField::tPZ:
        break;
    }
    return f.tPZ;
}

// Must pick the same field as FieldOf, or the test would mend one field and judge another.
FieldState StateOf(const mrz::FieldStates& s, mrz::MrzField field) {
    switch (field) {
    case mrz::MrzField::tANr:
        return s.tANr;
    case mrz::MrzField::tGD:
        return s.tGD;
    case mrz::MrzField::tBD:
        return s.tBD;
    case mrz::MrzField::tVN:
        return s.tVN;
    case mrz::MrzField::tPZ:
        break;
    }
    return s.tPZ;
}

class ExpectedDigit : public testing::TestWithParam<ExpectedCase> {};

} // namespace

// The digit named for a wrong field is the one that turns it valid.
TEST_P(ExpectedDigit, IsTheDigitThatMakesTheFieldValid) {
    const ExpectedCase& c = GetParam();
    const mrz::MrzEvaluation wrong = mrz::EvaluateMrz(c.in);
    // A field that is already valid would prove nothing, so the test stops here in that case.
    ASSERT_EQ(StateOf(wrong.states, c.field), X);
    EXPECT_EQ(mrz::ExpectedCheckDigit(wrong.fields, c.field), c.expected);

    MrzFields fixed = wrong.fields;
    std::string& text = FieldOf(fixed, c.field);
    // One byte is replaced, so the wrong digit has to be a single-byte character and expected must
    // not be empty.
    text.back() = c.expected[0];
    // Just the named field is judged: with the version "21" the new overall digit is valid while
    // tVN stays invalid.
    EXPECT_EQ(StateOf(mrz::EvaluateMrz(fixed).states, c.field), V);
}

// The names become part of the test names, so they must be unique and consist of letters, digits
// or underscores. For "l01x00t470" the sum is 147 + 0 + 1 + 231 + 0 + 0 + 203 + 12 + 7 = 601, so
// the digit is 1.
INSTANTIATE_TEST_SUITE_P(
    WrongDigits, ExpectedDigit,
    testing::Values(
        ExpectedCase{"DocumentNumber", WithANr(kFirst, "T220001294"), mrz::MrzField::tANr, "3"},
        ExpectedCase{
            "BirthDate", {"T220001293", "6408129", "2010315", "", "4"}, mrz::MrzField::tGD, "5"},
        ExpectedCase{
            "ExpiryDate", {"T220001293", "6408125", "2010310", "", "4"}, mrz::MrzField::tBD, "5"},
        ExpectedCase{"OverallWithoutVersion", WithPZ(kFirst, "9"), mrz::MrzField::tPZ, "4"},
        ExpectedCase{"OverallWithVersion", WithPZ(kSecond, "1"), mrz::MrzField::tPZ, "7"},
        // A two-digit version number cannot count: the digit of the rest.
        ExpectedCase{"OverallShortVersion", WithPZ(WithVN(kFirst, "21"), "9"), mrz::MrzField::tPZ,
                     "4"},
        // Lower-case letters weigh as capitals, as in the evaluation.
        ExpectedCase{"LowerCaseNumber", WithANr(kSecond, "l01x00t470"), mrz::MrzField::tANr, "1"}),
    [](const testing::TestParamInfo<ExpectedCase>& info) { return info.param.name; });

// The version has no check digit of its own, only its share in the overall one, so the answer is
// empty even for a valid version.
TEST(ExpectedDigit, VersionNumberHasNone) {
    EXPECT_EQ(mrz::ExpectedCheckDigit(kSecond, mrz::MrzField::tVN), "");
}
