// The check-digit logic of the German identity card's machine-readable zone
// (TD1 layout): check digits, evaluation of the five variable fields, their
// composition from generator inputs, random generator values, base-36 text
// and the version text. No window toolkit anywhere in here.
//
// Texts are UTF-8. A position is one Unicode code point (a malformed byte
// counts as one position); "a"-"z" count as "A"-"Z", every other character
// is worth 0 and is never changed by upper-casing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mrz {

// 7-3-1 check digit of a text; every "<" is removed before weighting.
std::string CalcPZ(std::string_view text);

enum class FieldState { Incomplete, Valid, Invalid };
enum class Verdict { Correct, Faulty, Incomplete, None };

struct MrzFields {
    std::string tANr, tGD, tBD, tVN, tPZ;
    bool operator==(const MrzFields&) const = default;
};
struct FieldStates {
    FieldState tANr, tGD, tBD, tVN, tPZ;
    bool operator==(const FieldStates&) const = default;
};
struct MrzEvaluation {
    MrzFields fields; // normalised: placeholders and a version text with "<" emptied
    FieldStates states;
    int points;
    Verdict verdict;
};

// The result owns its copy of the texts: a text longer than a string keeps
// inline (15 bytes) costs one heap allocation to copy. Handing the texts over
// instead makes the evaluation allocation-free whatever they hold; the
// evaluation itself never allocates.
MrzEvaluation EvaluateMrz(const MrzFields& in);
MrzEvaluation EvaluateMrz(MrzFields&& in);

enum class MrzField { tANr, tGD, tBD, tVN, tPZ };
// The check digit that the rest of a field calls for: of the first 9 or 6
// characters of the document number and the dates, and for the overall digit
// of the fields before it, with the version number when that can count (4
// characters or none). Takes normalised fields (EvaluateMrz's). The version
// number has no digit of its own: "" for it.
std::string ExpectedCheckDigit(const MrzFields& fields, MrzField field);

// Colours are 0x00BBGGRR.
std::uint32_t FieldStateColour(FieldState state);
struct VerdictLook {
    std::string_view caption; // shared by both status labels
    std::uint32_t text0;      // the bright caption
    std::uint32_t text1;      // its shadow
    std::uint32_t frame;      // background of the frame around the fields
};
// Verdict::None has an empty caption; its colours are not applied.
VerdictLook VerdictLookOf(Verdict verdict);

struct GeneratorInputs {
    std::string tZANr, coGjj, coGmm, coGtt, coBjj, coBmm, coBtt;
    bool operator==(const GeneratorInputs&) const = default;
};

// The last two characters of "00" followed by the text.
std::string Pad2(std::string_view text);
MrzFields ComposeMrz(const GeneratorInputs& in);

enum class DatePart { Year, Month, Day };
// Drop-down items of the date boxes: "00".."99", "01".."12", "01".."31".
std::vector<std::string> ComboItems(DatePart part);

// draw() yields numbers in [0, 1) and is called exactly 7 times.
GeneratorInputs RandomInputs(int currentYear, const std::function<double()>& draw);

std::string EncNum(std::int64_t value);
std::int64_t CyMod(std::int64_t a, std::int64_t b);

std::string VersionText(int major, int minor, int revision);

} // namespace mrz
