// Evaluation of the five MRZ fields as the user typed them.
#include "mrz/Checksum.h"
#include "mrz/Mrz.h"
#include "mrz/Utf8.h"

#include <algorithm>
#include <utility>

namespace mrz {
namespace {

// The texts the fields show before anything is typed.
constexpr std::string_view kHintANr = "NNNNNNNNNp";
constexpr std::string_view kHintDate = "JJMMTTp";
constexpr std::string_view kHintVN = "VVVV";
constexpr std::string_view kHintPZ = "p";

inline void ClearIf(std::string& field, std::string_view hint) {
    // Typed text rarely starts like its placeholder; that test spares the
    // full comparison.
    if (field.size() == hint.size() && field[0] == hint[0] && field == hint)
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

// An inline scan: the version field holds four characters, fewer than a call
// to memchr costs.
bool HasFiller(std::string_view text) {
    return std::ranges::find(text, '<') != text.end();
}

// CheckField for a text known to be ASCII.
FieldState AsciiField(std::string_view text, std::size_t body) {
    if (text.size() != body + 1)
        return FieldState::Incomplete;
    CheckSum sum;
    sum.Add(text.substr(0, body));
    return text[body] == sum.DigitChar() ? FieldState::Valid : FieldState::Invalid;
}

bool IsAscii(std::string_view text) {
    return std::ranges::none_of(text, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::size_t Length(std::string_view text, bool ascii) {
    return ascii ? text.size() : utf8::CodePointCount(text);
}

// Judges the texts already in out.fields and normalises them where they
// are, so that neither overload copies more than it must.
void Judge(MrzEvaluation& out) {
    MrzFields& f = out.fields;
    FieldStates& s = out.states;

    ClearIf(f.tANr, kHintANr);
    ClearIf(f.tGD, kHintDate);
    ClearIf(f.tBD, kHintDate);
    ClearIf(f.tVN, kHintVN);
    ClearIf(f.tPZ, kHintPZ);

    // A version text with "<" in it is treated as a card without a version
    // number, the point included. Denying the point to the emptied field
    // would leave a set whose every field shows green judged faulty.
    if (HasFiller(f.tVN))
        f.tVN.clear();

    // The overall digits come first: their pass reads every byte of four
    // fields and so also tells whether bytes and characters are the same.
    // Its sum after nine bytes of the document number is that number's own
    // check sum when those bytes are ASCII, and the digit without the
    // version number is the prefix of the one with it.
    CheckSum overall;
    const std::string_view anr = f.tANr;
    const std::size_t cut = anr.size() < 9 ? anr.size() : 9;
    overall.Add(anr.substr(0, cut));
    const char anrDigit = overall.DigitChar();
    overall.Add(anr.substr(cut));
    overall.Add(f.tGD);
    overall.Add(f.tBD);
    const char withoutVN = overall.DigitChar();
    overall.Add(f.tVN);
    const char withVN = overall.DigitChar();
    const bool ascii = !overall.SawNonAscii() && IsAscii(f.tPZ);

    const std::size_t lenANr = Length(f.tANr, ascii);
    const std::size_t lenGD = Length(f.tGD, ascii);
    const std::size_t lenBD = Length(f.tBD, ascii);
    const std::size_t lenVN = Length(f.tVN, ascii);
    const std::size_t lenPZ = Length(f.tPZ, ascii);

    if (!ascii)
        s.tANr = CheckField(f.tANr, lenANr, 9);
    else if (lenANr != 10)
        s.tANr = FieldState::Incomplete;
    else
        s.tANr = anr[9] == anrDigit ? FieldState::Valid : FieldState::Invalid;
    s.tGD = ascii ? AsciiField(f.tGD, 6) : CheckField(f.tGD, lenGD, 6);
    s.tBD = ascii ? AsciiField(f.tBD, 6) : CheckField(f.tBD, lenBD, 6);
    int points =
        (s.tANr == FieldState::Valid) + (s.tGD == FieldState::Valid) + (s.tBD == FieldState::Valid);

    const bool versionFits = lenVN == 4 || lenVN == 0;
    s.tVN = lenVN == 4 ? FieldState::Valid : FieldState::Incomplete;
    points += versionFits;

    if (lenPZ == 1) {
        const bool single = f.tPZ.size() == 1;
        if (single && f.tPZ[0] == withVN && versionFits) {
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
    const bool complete = versionFits && lenPZ == 1 && lenBD == 7 && lenGD == 7 && lenANr == 10;
    out.verdict = points == 5 ? Verdict::Correct : complete ? Verdict::Faulty : Verdict::Incomplete;
}

} // namespace

// Both built member by member: an aggregate initialiser zero-fills the whole
// result first, which costs more than the rest of a short evaluation.
MrzEvaluation EvaluateMrz(const MrzFields& in) {
    MrzEvaluation out;
    out.fields = in;
    Judge(out);
    return out;
}

MrzEvaluation EvaluateMrz(MrzFields&& in) {
    MrzEvaluation out;
    out.fields = std::move(in);
    Judge(out);
    return out;
}

std::string ExpectedCheckDigit(const MrzFields& f, MrzField field) {
    switch (field) {
    case MrzField::tANr:
        return CalcPZ(utf8::FirstCodePoints(f.tANr, 9));
    case MrzField::tGD:
        return CalcPZ(utf8::FirstCodePoints(f.tGD, 6));
    case MrzField::tBD:
        return CalcPZ(utf8::FirstCodePoints(f.tBD, 6));
    case MrzField::tPZ: {
        const std::size_t lenVN = utf8::CodePointCount(f.tVN);
        std::string joined = f.tANr + f.tGD + f.tBD;
        if (lenVN == 4 || lenVN == 0)
            joined += f.tVN;
        return CalcPZ(joined);
    }
    case MrzField::tVN:
        break;
    }
    return {};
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
