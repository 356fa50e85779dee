// Evaluation of the five MRZ fields as the user typed them.
#include "mrz/checksum.h"
#include "mrz/mrz.h"
#include "mrz/utf8.h"

namespace mrz {
namespace {

// The texts the fields show before anything is typed.
constexpr std::string_view kHintANr = "NNNNNNNNNp";
constexpr std::string_view kHintDate = "JJMMTTp";
constexpr std::string_view kHintVN = "VVVV";
constexpr std::string_view kHintPZ = "p";

void ClearIf(std::string& field, std::string_view hint) {
    if (field == hint)
        field.clear();
}

// A field of body characters followed by their check digit. Counts in code
// points, but the check digit itself can only match as a single ASCII byte.
FieldState CheckField(std::string_view text, std::size_t length, std::size_t body) {
    if (length != body + 1)
        return FieldState::Incomplete;
    const std::string_view digits = utf8::FirstCodePoints(text, body);
    CheckSum sum;
    sum.Add(digits);
    const std::string_view tail = text.substr(digits.size());
    return tail.size() == 1 && tail[0] == sum.DigitChar() ? FieldState::Valid : FieldState::Invalid;
}

} // namespace

MrzEvaluation EvaluateMrz(const MrzFields& in) {
    MrzEvaluation out{in, {}, 0, Verdict::Incomplete};
    MrzFields& f = out.fields;
    FieldStates& s = out.states;

    ClearIf(f.tANr, kHintANr);
    ClearIf(f.tGD, kHintDate);
    ClearIf(f.tBD, kHintDate);
    ClearIf(f.tVN, kHintVN);
    ClearIf(f.tPZ, kHintPZ);

    const std::size_t lenANr = utf8::CodePointCount(f.tANr);
    const std::size_t lenGD = utf8::CodePointCount(f.tGD);
    const std::size_t lenBD = utf8::CodePointCount(f.tBD);
    std::size_t lenVN = utf8::CodePointCount(f.tVN);
    const std::size_t lenPZ = utf8::CodePointCount(f.tPZ);

    s.tANr = CheckField(f.tANr, lenANr, 9);
    s.tGD = CheckField(f.tGD, lenGD, 6);
    s.tBD = CheckField(f.tBD, lenBD, 6);
    int points =
        (s.tANr == FieldState::Valid) + (s.tGD == FieldState::Valid) + (s.tBD == FieldState::Valid);

    // A version text with "<" in it is treated as a card without a version
    // number, the point included: it gets emptied below, and denying the
    // point would leave a set whose every field shows green judged faulty.
    if (f.tVN.find('<') != std::string::npos) {
        f.tVN.clear();
        lenVN = 0;
    }
    s.tVN = lenVN == 4 ? FieldState::Valid : FieldState::Incomplete;
    points += lenVN == 4 || lenVN == 0;

    if (lenPZ == 1) {
        // The digit without the version number is the prefix of the one with
        // it, so one pass yields both.
        CheckSum sum;
        sum.Add(f.tANr);
        sum.Add(f.tGD);
        sum.Add(f.tBD);
        const char withoutVN = sum.DigitChar();
        sum.Add(f.tVN);
        const char withVN = sum.DigitChar();
        const bool single = f.tPZ.size() == 1;
        if (single && f.tPZ[0] == withVN && (lenVN == 4 || lenVN == 0)) {
            s.tVN = FieldState::Valid;
            s.tPZ = FieldState::Valid;
            ++points;
        } else if (single && f.tPZ[0] == withoutVN) {
            s.tVN = FieldState::Invalid;
            s.tPZ = FieldState::Valid;
        } else {
            s.tVN = FieldState::Invalid;
            s.tPZ = FieldState::Invalid;
        }
    } else {
        s.tPZ = FieldState::Incomplete;
    }

    out.points = points;
    const bool complete =
        (lenVN == 4 || lenVN == 0) && lenPZ == 1 && lenBD == 7 && lenGD == 7 && lenANr == 10;
    out.verdict = points == 5 ? Verdict::Correct : complete ? Verdict::Faulty : Verdict::Incomplete;
    return out;
}

std::uint32_t FieldStateColour(FieldState state) {
    switch (state) {
    case FieldState::Valid:
        return 0x00E0FFE0; // light green
    case FieldState::Invalid:
        return 0x00E0E0FF; // light red
    case FieldState::Incomplete:
        break;
    }
    return 0x00E0FFFF; // pale yellow
}

VerdictLook VerdictLookOf(Verdict verdict) {
    switch (verdict) {
    case Verdict::Correct:
        return {"Korrekt !", 0x0000C000, 0x00004000, 0x00C0FFC0};
    case Verdict::Faulty:
        return {"Fehlerhaft !", 0x000000C0, 0x00000040, 0x00C0C0FF};
    case Verdict::Incomplete:
        return {"Unvollst\xC3\xA4ndig", 0x0000C0C0, 0x00004040, 0x00B0FFFF};
    case Verdict::None:
        break;
    }
    return {"", 0, 0, 0};
}

} // namespace mrz
