// Arbitrary bytes into the core: no crash, no undefined behaviour, and the
// invariants below hold for every input.
#include "mrz/KeyFilter.h"
#include "mrz/Mrz.h"
#include "mrz/Utf8.h"

#include <fuzzer/FuzzedDataProvider.h>

#include "tests/fuzz/Check.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

using mrz::FieldState;
using mrz::Verdict;
namespace utf8 = mrz::utf8;

// In ASCII order, so a character's place is also its value in base 36 ('A' at 10, 'Z' at 35). It
// serves both as the set that encoded text must stay within and as the alphabet that Nice draws
// from. Lower case and '<' are left out.
constexpr std::string_view kAlnum = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// 32,767 code points of up to four bytes each.
constexpr std::size_t kLongestText = 32767 * 4;

// The check digit the slow way: cut the text into characters first, then
// weigh them. The library streams bytes instead; both must agree.
char ReferenceDigit(std::string_view text) {
    // Weights repeat 7, 3, 1 over the characters that count. '<' is skipped without using up a
    // weight: "A<1" gives 10 * 7 + 1 * 3 = 73, so the digit is '3'. Empty text gives '0'.
    static constexpr int kWeight[3] = {7, 3, 1};
    int sum = 0;
    std::size_t position = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = utf8::SequenceLength(text, i);
        const char c = text[i];
        i += len;
        if (len == 1 && c == '<')
            continue;
        // Anything that is neither a digit nor a letter is worth 0 but still takes one weight,
        // however many bytes it has. In "é1" the 1 is therefore weighed by 3, not by 7 or 1.
        int value = 0;
        if (len == 1 && c >= '0' && c <= '9')
            value = c - '0';
        else if (len == 1 && c >= 'A' && c <= 'Z')
            value = c - 'A' + 10;
        else if (len == 1 && c >= 'a' && c <= 'z')
            value = c - 'a' + 10;
        // Reducing at each step keeps the sum below 10 before the next addend of at most 35 * 7,
        // so long text cannot overflow it.
        sum = (sum + value * kWeight[position++ % 3]) % 10;
    }
    return static_cast<char>('0' + sum);
}

void CheckDigitOf(std::string_view text) {
    const std::string digit = mrz::CalcPZ(text);
    // The size is tested first because digit[0] is read next, and the other checks rely on a digit
    // of exactly one ASCII byte.
    CHECK(digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9');
    CHECK(digit[0] == ReferenceDigit(text));
}

// A field of body characters and its check digit, judged from scratch.
FieldState Expected(const std::string& text, std::size_t body) {
    // Length is judged before the digit. With body 6, "120345" is Incomplete, "1203451" is Valid
    // (7 + 6 + 0 + 21 + 12 + 5 = 51) and "1203452" is Invalid.
    if (utf8::CodePointCount(text) != body + 1)
        return FieldState::Incomplete;
    const std::string_view digits = utf8::FirstCodePoints(text, body);
    // digits.size() is in bytes, so the cut falls right behind the body even when it holds
    // multi-byte characters.
    return text.substr(digits.size()) == mrz::CalcPZ(digits) ? FieldState::Valid
                                                             : FieldState::Invalid;
}

// Rebuilds states, points and verdict from the returned fields, not from the input, because
// evaluation may have emptied some of them.
void CheckEvaluation(const mrz::MrzFields& in) {
    const auto r = mrz::EvaluateMrz(in);
    const auto& f = r.fields;
    const auto& s = r.states;
    CHECK(r.points >= 0 && r.points <= 5);
    CHECK(r.verdict != Verdict::None);
    CHECK((r.verdict == Verdict::Correct) == (r.points == 5));
    if (r.verdict == Verdict::Correct)
        CHECK(s.tANr == FieldState::Valid && s.tGD == FieldState::Valid &&
              s.tBD == FieldState::Valid && s.tVN == FieldState::Valid &&
              s.tPZ == FieldState::Valid);

    // Normalising only ever empties a field.
    CHECK(f.tANr == in.tANr || f.tANr.empty());
    CHECK(f.tGD == in.tGD || f.tGD.empty());
    CHECK(f.tBD == in.tBD || f.tBD.empty());
    CHECK(f.tVN == in.tVN || f.tVN.empty());
    CHECK(f.tPZ == in.tPZ || f.tPZ.empty());
    // Together with the rule that a field is kept whole or emptied, this means a tVN that arrives
    // with '<' comes back empty, not with the sign cut out.
    CHECK(f.tVN.find('<') == std::string::npos);

    CHECK(s.tANr == Expected(f.tANr, 9));
    CHECK(s.tGD == Expected(f.tGD, 6));
    CHECK(s.tBD == Expected(f.tBD, 6));

    const std::size_t lenVN = utf8::CodePointCount(f.tVN);
    // tVN has no check digit of its own, so its length alone earns this point, and an empty tVN
    // earns it too.
    const bool versionFits = lenVN == 4 || lenVN == 0;
    const bool complete = versionFits && utf8::CodePointCount(f.tPZ) == 1 &&
                          utf8::CodePointCount(f.tBD) == 7 && utf8::CodePointCount(f.tGD) == 7 &&
                          utf8::CodePointCount(f.tANr) == 10;
    // Splits the verdicts other than Correct: Faulty means every field has its full length but
    // something does not match. Anything shorter or longer must not be called Faulty.
    if (r.verdict != Verdict::Correct)
        CHECK((r.verdict == Verdict::Faulty) == complete);

    // The overall digit against the joined text, built the plain way.
    const std::string head = f.tANr + f.tGD + f.tBD;
    if (utf8::CodePointCount(f.tPZ) != 1) {
        CHECK(s.tPZ == FieldState::Incomplete);
    } else {
        // The overall digit may be taken with or without tVN. Either match makes tPZ Valid, but
        // only the first, with a fitting length, makes tVN Valid. If just the second matches,
        // three valid fields and a four-character tVN give 3 + 1 + 0 = 4 points, which is not
        // Correct. With an empty tVN both texts are the same.
        const bool withVN = f.tPZ == mrz::CalcPZ(head + f.tVN) && versionFits;
        const bool withoutVN = f.tPZ == mrz::CalcPZ(head);
        CHECK((s.tPZ == FieldState::Valid) == (withVN || withoutVN));
        CHECK((s.tVN == FieldState::Valid) == withVN);
    }
    const int expectedPoints = (s.tANr == FieldState::Valid) + (s.tGD == FieldState::Valid) +
                               (s.tBD == FieldState::Valid) + versionFits +
                               (s.tPZ == FieldState::Valid && s.tVN == FieldState::Valid);
    CHECK(r.points == expectedPoints);

    // What the window writes back evaluates the same once more.
    const auto again = mrz::EvaluateMrz(f);
    CHECK(again.fields == f && again.states == s && again.points == r.points &&
          again.verdict == r.verdict);
}

void CheckComposition(const mrz::GeneratorInputs& in) {
    const mrz::MrzFields out = mrz::ComposeMrz(in);
    const bool fullNumber = utf8::CodePointCount(in.tZANr) == 9;
    // Only a number of exactly nine characters gets its digit. Any other passes through unchanged,
    // and tPZ then stays empty.
    CHECK(out.tANr == (fullNumber ? in.tZANr + mrz::CalcPZ(in.tZANr) : in.tZANr));
    for (const std::string* date : {&out.tGD, &out.tBD}) {
        CHECK(!date->empty());
        // The digit is one ASCII byte, so cutting by bytes is right whatever the date parts hold.
        // The check for empty above keeps size() - 1 from wrapping.
        const std::string_view body(date->data(), date->size() - 1);
        CHECK(date->back() == mrz::CalcPZ(body)[0]);
    }
    // The parts are joined in the order jj, mm, tt: "7", "3" and "15" give "070315" and the digit
    // 0. The digit is borrowed from the result because the loop above has already proved it.
    CHECK(out.tGD ==
          mrz::Pad2(in.coGjj) + mrz::Pad2(in.coGmm) + mrz::Pad2(in.coGtt) + out.tGD.back());
    const std::string month = mrz::Pad2(in.coBmm);
    // The size comparison has to come first, or the start position of the suffix would wrap for a
    // short tVN.
    CHECK(out.tVN.empty() ||
          (out.tVN.size() >= month.size() &&
           out.tVN.compare(out.tVN.size() - month.size(), month.size(), month) == 0));
    CHECK(out.tPZ == (fullNumber ? mrz::CalcPZ(out.tANr + out.tGD + out.tBD + out.tVN) : ""));
}

void CheckPad2(std::string_view text) {
    const std::string padded = mrz::Pad2(text);
    // Two characters that are also the end of "00" + text leave one possible result: "7" gives
    // "07", "123" gives "23" and empty text gives "00".
    CHECK(utf8::CodePointCount(padded) == 2);
    const std::string whole = "00" + std::string(text);
    CHECK(whole.size() >= padded.size() &&
          whole.compare(whole.size() - padded.size(), padded.size(), padded) == 0);
}

void CheckKey(int boxIndex, int code, int length) {
    const auto box = static_cast<mrz::InputBox>(boxIndex);
    const mrz::KeyOutcome out = mrz::FilterKey(box, code, length);
    const bool letters = box == mrz::InputBox::tANr || box == mrz::InputBox::tZANr;
    // A key is swallowed (0), passed on as it is, or raised from lower to upper case, as 'a' (97)
    // to 'A' (65).
    CHECK(out.code == 0 || out.code == code || (out.code == code - 32 && code >= 'a'));
    CHECK(out.code == 0 || (out.code > 0 && out.code < 128));
    CHECK(!(out.code >= 'a' && out.code <= 'z'));
    CHECK(letters || !(out.code >= 'A' && out.code <= 'Z'));
    // Backspace always comes through, and no other key may turn into it.
    CHECK((out.code == 8) == (code == 8));
    CHECK(!out.beep || (box == mrz::InputBox::tANr && code == 8 && length == 0));
    // On an empty box backspace either beeps, in tANr, or jumps back, in the boxes other than tANr
    // and tZANr; never both.
    CHECK(!out.jumpBack ||
          (code == 8 && length == 0 && box != mrz::InputBox::tANr && box != mrz::InputBox::tZANr));
    CHECK(!out.advance || box != mrz::InputBox::tZANr);
    CHECK(!(out.beep && out.jumpBack) && !(out.advance && code == 8));
    const auto next = static_cast<int>(mrz::NextBox(box));
    const auto previous = static_cast<int>(mrz::PreviousBox(box));
    // The neighbours must be one of the six boxes, since callers may use them as an index.
    CHECK(next >= 0 && next <= 5 && previous >= 0 && previous <= 5);
    CHECK(mrz::MaxLength(box) >= 1 && mrz::MaxLength(box) <= 10);
}

void CheckEncNum(std::int64_t value) {
    const std::string text = mrz::EncNum(value);
    // 36^12 is below 2^63 and 36^13 above it, so 13 digits and a minus sign are the longest text.
    CHECK(!text.empty() && text.size() <= 14);
    CHECK(text.find_first_not_of(kAlnum, text[0] == '-' ? 1 : 0) == std::string::npos);
    std::int64_t back = 0;
    // from_chars reads lower case as well, so the alphabet check above is what demands capitals.
    // Comparing res.ptr with the end makes sure no character was left unread.
    const auto res = std::from_chars(text.data(), text.data() + text.size(), back, 36);
    CHECK(res.ec == std::errc{} && res.ptr == text.data() + text.size() && back == value);
}

void CheckCyMod(std::int64_t a, std::int64_t b) {
    const std::int64_t r = mrz::CyMod(a, b);
    // A zero divisor is allowed and returns the dividend.
    if (b == 0) {
        CHECK(r == a);
        return;
    }
    // |r| < |b| without negating b, which overflows for the most negative.
    if (b > 0)
        CHECK(r > -b && r < b);
    else
        CHECK(r > b && (b == std::numeric_limits<std::int64_t>::min() || r < -b));
    // The remainder takes the sign of the dividend, as with %: -40 by 36 gives -4.
    CHECK(r == 0 || (r < 0) == (a < 0));
    // The most negative value % -1 is undefined, so -1 is left out here. The range check above
    // already forces r to 0 for it.
    if (b != -1)
        CHECK(r == a % b);
}

// Every verdict and field state has its look; the colours are 0x00BBGGRR.
void CheckLooks(int verdictIndex, int stateIndex) {
    const auto verdict = static_cast<Verdict>(verdictIndex);
    const mrz::VerdictLook look = mrz::VerdictLookOf(verdict);
    CHECK(look.caption.empty() == (verdict == Verdict::None));
    CHECK(look.text0 <= 0xFFFFFF && look.text1 <= 0xFFFFFF && look.frame <= 0xFFFFFF);
    const std::uint32_t colour = mrz::FieldStateColour(static_cast<FieldState>(stateIndex));
    CHECK(colour <= 0xFFFFFF);
    // Compares with all three states, so no two of them may share a colour.
    for (int other = 0; other < 3; ++other)
        CHECK((other == stateIndex) ==
              (mrz::FieldStateColour(static_cast<FieldState>(other)) == colour));
}

// The lists of the generator's date boxes: two digits each, in order, every
// item a composition input that yields a correct set.
void CheckComboItems(int partIndex) {
    const auto part = static_cast<mrz::DatePart>(partIndex);
    const std::vector<std::string> items = mrz::ComboItems(part);
    const int first = part == mrz::DatePart::Year ? 0 : 1;
    const int last = part == mrz::DatePart::Year ? 99 : part == mrz::DatePart::Month ? 12 : 31;
    CHECK(items.size() == static_cast<std::size_t>(last - first + 1));
    for (std::size_t i = 0; i < items.size(); ++i) {
        CHECK(items[i].size() == 2 && items[i] == mrz::Pad2(std::to_string(first + int(i))));
        // Comparing as strings gives the numeric order only because each item has two digits.
        CHECK(i == 0 || items[i - 1] < items[i]);
    }
}

void CheckRandom(FuzzedDataProvider& fdp) {
    const int year = fdp.ConsumeIntegral<int>();
    int draws = 0;
    const auto in = mrz::RandomInputs(year, [&] {
        ++draws;
        // Any bit pattern: NaN, infinities and negatives included.
        double r = 0;
        // Near the end of the input fewer bytes come back, and the rest of r stays zero. With none
        // left, the copy is skipped.
        const auto bytes = fdp.ConsumeBytes<unsigned char>(sizeof r);
        if (!bytes.empty())
            std::memcpy(&r, bytes.data(), bytes.size());
        return r;
    });
    // The number of draws is fixed, whatever values the callback returns.
    CHECK(draws == 7);
    CHECK(in.tZANr.size() == 9 && in.tZANr.find_first_not_of(kAlnum) == std::string::npos);
    CHECK(mrz::EvaluateMrz(mrz::ComposeMrz(in)).verdict == Verdict::Correct);
}

std::string Nice(FuzzedDataProvider& fdp, std::string_view alphabet, std::size_t length) {
    std::string s;
    // Needs a non-empty alphabet, or size() - 1 would wrap. Once the input is used up the lowest
    // index is returned, so the text still reaches its length, filled with '0'.
    for (std::size_t i = 0; i < length; ++i)
        s.push_back(alphabet[fdp.ConsumeIntegralInRange<std::size_t>(0, alphabet.size() - 1)]);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view whole(reinterpret_cast<const char*>(data), size);
    CheckDigitOf(whole);
    CheckPad2(whole);

    // Starts again at the first byte, so the same input serves both as raw text above and as the
    // source of the structured values below.
    FuzzedDataProvider fdp(data, size);
    // As long as the input allows, up to what a text box holds: long and
    // multi-byte fields reach evaluation and composition.
    const auto text = [&fdp] {
        // A backslash followed by another character ends a string early, which lets one input fill
        // several fields. With no input left the strings are empty.
        return fdp.ConsumeRandomLengthString(kLongestText);
    };

    mrz::MrzFields fields;
    fields.tANr = text();
    fields.tGD = text();
    fields.tBD = text();
    fields.tVN = text();
    fields.tPZ = text();
    CheckEvaluation(fields);

    // Braces evaluate their items from left to right, so the order in which the texts are taken is
    // fixed.
    mrz::GeneratorInputs inputs{text(), text(), text(), text(), text(), text(), text()};
    CheckComposition(inputs);
    CheckPad2(inputs.coBjj);

    // A nine-character number and digit dates always make a correct set.
    const mrz::GeneratorInputs nice{Nice(fdp, kAlnum, 9),       Nice(fdp, "0123456789", 2),
                                    Nice(fdp, "0123456789", 2), Nice(fdp, "0123456789", 2),
                                    Nice(fdp, "0123456789", 2), Nice(fdp, "0123456789", 2),
                                    Nice(fdp, "0123456789", 2)};
    const auto composed = mrz::ComposeMrz(nice);
    CHECK(mrz::EvaluateMrz(composed).verdict == Verdict::Correct);
    // Takes the full set of checks through the Correct verdict, which arbitrary text seldom
    // reaches.
    CheckEvaluation(composed);

    CheckKey(fdp.ConsumeIntegralInRange(0, 5), fdp.ConsumeIntegral<int>(),
             fdp.ConsumeIntegralInRange(-1, 12));
    // The first call tries any code and impossible lengths. This one stays around ASCII and real
    // box lengths, so that meaningful keys come up often.
    CheckKey(fdp.ConsumeIntegralInRange(0, 5), fdp.ConsumeIntegralInRange(-2, 130),
             fdp.ConsumeIntegralInRange(0, 10));

    CheckEncNum(fdp.ConsumeIntegral<std::int64_t>());
    CheckCyMod(fdp.ConsumeIntegral<std::int64_t>(), 36);
    CheckCyMod(fdp.ConsumeIntegral<std::int64_t>(), fdp.ConsumeIntegral<std::int64_t>());
    // The smallest value with -1 is the quotient that overflows, too rare to leave to chance.
    CheckCyMod(std::numeric_limits<std::int64_t>::min(),
               fdp.PickValueInArray<std::int64_t>({-1, 0, 1, -36, 36}));
    CheckLooks(fdp.ConsumeIntegralInRange(0, 3), fdp.ConsumeIntegralInRange(0, 2));
    CheckComboItems(fdp.ConsumeIntegralInRange(0, 2));
    // Kept in a variable because the text must begin with this number and a dot. rfind from
    // position 0 tests the start only.
    const int major = fdp.ConsumeIntegral<int>();
    const std::string version =
        mrz::VersionText(major, fdp.ConsumeIntegral<int>(), fdp.ConsumeIntegral<int>());
    CHECK(version.rfind(std::to_string(major) + ".", 0) == 0);

    // Runs on whatever input is left. With none, the year is the smallest int and each draw is 0,
    // and the result must still be Correct.
    CheckRandom(fdp);
    return 0;
}
