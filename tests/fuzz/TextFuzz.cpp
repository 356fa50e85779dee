// What the card does with text nobody filtered before it arrived: pasted
// text lands in a box as it is (cut to the box's length), input-method text
// passes the key filter character by character as typed keys do, and every
// change runs the fields' rules (evaluation and write-back, or composition in
// generator mode). A model of the six boxes without a window: no crash, no
// undefined behaviour, and the invariants below hold for any input.
#include "mrz/KeyFilter.h"
#include "mrz/Mrz.h"
#include "mrz/Utf8.h"

#include <fuzzer/FuzzedDataProvider.h>

#include "tests/fuzz/Check.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using mrz::InputBox;
namespace utf8 = mrz::utf8;

constexpr int kBoxes = 6;

// The code point that starts at text[pos]; a byte outside any well-formed
// sequence stands for itself, as the window's conversion would replace it.
int CodePointAt(std::string_view text, std::size_t pos, std::size_t len) {
    const auto b = static_cast<unsigned char>(text[pos]);
    if (len == 1)
        return b < 0x80 ? b : 0xFFFD;
    int cp = b & (0x7F >> len);
    for (std::size_t i = 1; i < len; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    return cp;
}

struct Card {
    std::array<std::string, kBoxes> text; // indexed by InputBox
    std::array<bool, kBoxes> pasted{};    // the box holds unfiltered text
    InputBox focus = InputBox::tANr;
    bool generator = false;
    std::array<std::string, 6> dates{"J", "M", "T", "J", "M", "T"};

    std::string& Of(InputBox box) { return text[static_cast<std::size_t>(box)]; }

    mrz::MrzFields Fields() {
        return {Of(InputBox::tANr), Of(InputBox::tGD), Of(InputBox::tBD), Of(InputBox::tVN),
                Of(InputBox::tPZ)};
    }

    // The fields' rules after a change of one box.
    void Changed(InputBox box) {
        if (generator) {
            if (box != InputBox::tZANr)
                return;
            const mrz::GeneratorInputs in{
                Of(InputBox::tZANr), dates[0], dates[1], dates[2], dates[3], dates[4], dates[5]};
            const mrz::MrzFields out = mrz::ComposeMrz(in);
            Of(InputBox::tANr) = out.tANr;
            Of(InputBox::tGD) = out.tGD;
            Of(InputBox::tBD) = out.tBD;
            Of(InputBox::tVN) = out.tVN;
            Of(InputBox::tPZ) = out.tPZ;
            // A composition from a whole number and digit dates is correct.
            const bool digits = [&] {
                for (const std::string& d : dates)
                    if (d.size() != 2 || d.find_first_not_of("0123456789") != std::string::npos)
                        return false;
                return true;
            }();
            const std::string& number = Of(InputBox::tZANr);
            if (digits && number.size() == 9 &&
                number.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ<") ==
                    std::string::npos)
                CHECK(mrz::EvaluateMrz(out).verdict == mrz::Verdict::Correct);
            return;
        }
        if (box == InputBox::tZANr)
            return;
        const mrz::MrzFields in = Fields();
        const mrz::MrzEvaluation result = mrz::EvaluateMrz(in);
        CHECK(result.verdict != mrz::Verdict::None);
        Of(InputBox::tANr) = result.fields.tANr;
        Of(InputBox::tGD) = result.fields.tGD;
        Of(InputBox::tBD) = result.fields.tBD;
        Of(InputBox::tVN) = result.fields.tVN;
        Of(InputBox::tPZ) = result.fields.tPZ;
        // The write-back is a fixed point: its own evaluation changes nothing.
        const mrz::MrzEvaluation again = mrz::EvaluateMrz(result.fields);
        CHECK(again.fields == result.fields && again.states == result.states &&
              again.verdict == result.verdict);
    }

    // One character that arrives as a typed key or as input-method text.
    void Key(int code) {
        const InputBox box = focus;
        std::string& t = Of(box);
        const int length = static_cast<int>(utf8::CodePointCount(t));
        const mrz::KeyOutcome out = mrz::FilterKey(box, code, length);
        if (out.advance)
            focus = mrz::NextBox(box);
        if (out.jumpBack) {
            focus = mrz::PreviousBox(box);
            std::string& previous = Of(focus);
            if (utf8::CodePointCount(previous) > 1) {
                std::size_t last = 0;
                for (std::size_t i = 0; i < previous.size(); i += utf8::SequenceLength(previous, i))
                    last = i;
                previous.erase(last);
                Changed(focus);
            }
        }
        if (out.code == 0)
            return;
        if (out.code == 8) {
            if (!t.empty()) {
                std::size_t last = 0;
                for (std::size_t i = 0; i < t.size(); i += utf8::SequenceLength(t, i))
                    last = i;
                t.erase(last);
                Changed(box);
            }
            return;
        }
        // The box's length stops a character once it is full.
        if (length >= mrz::MaxLength(box))
            return;
        CHECK(out.code > 0 && out.code < 128 && !(out.code >= 'a' && out.code <= 'z'));
        t += static_cast<char>(out.code);
        Changed(box);
    }

    void InputMethodText(std::string_view committed) {
        for (std::size_t i = 0; i < committed.size();) {
            const std::size_t len = utf8::SequenceLength(committed, i);
            Key(CodePointAt(committed, i, len));
            i += len;
        }
    }

    // Paste replaces the box's text, unfiltered, cut to the box's length.
    void Paste(InputBox box, std::string_view clip) {
        std::string& t = Of(box);
        t.assign(utf8::FirstCodePoints(clip, static_cast<std::size_t>(mrz::MaxLength(box))));
        pasted[static_cast<std::size_t>(box)] = true;
        Changed(box);
    }

    // A box that only ever got keys holds what the filter lets through.
    void CheckTyped() const {
        for (int i = 0; i < kBoxes; ++i) {
            const auto box = static_cast<InputBox>(i);
            const std::string& t = text[static_cast<std::size_t>(i)];
            CHECK(utf8::CodePointCount(t) <= static_cast<std::size_t>(mrz::MaxLength(box)) ||
                  (generator && box != InputBox::tZANr));
            if (pasted[static_cast<std::size_t>(i)] || generator)
                continue;
            for (const char c : t)
                CHECK(static_cast<unsigned char>(c) < 128 && !(c >= 'a' && c <= 'z'));
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider fdp(data, size);
    Card card;
    card.generator = fdp.ConsumeBool();
    for (std::string& d : card.dates)
        d = fdp.ConsumeRandomLengthString(8);
    // The generator's number box is reachable only in generator mode, and
    // then it is the only box that takes input.
    const auto anyBox = [&] {
        return card.generator ? InputBox::tZANr
                              : static_cast<InputBox>(fdp.ConsumeIntegralInRange(0, kBoxes - 2));
    };
    card.focus = anyBox();
    while (fdp.remaining_bytes() > 0) {
        switch (fdp.ConsumeIntegralInRange(0, 3)) {
        case 0:
            card.InputMethodText(fdp.ConsumeRandomLengthString(64));
            break;
        case 1:
            card.Paste(anyBox(), fdp.ConsumeRandomLengthString(32767 * 4));
            break;
        case 2:
            card.Key(fdp.ConsumeIntegralInRange(0, 0x10FFFF));
            break;
        default:
            card.focus = anyBox();
            break;
        }
        card.CheckTyped();
    }
    // Whatever the boxes hold, the verdict's look exists and the text is
    // written back unchanged by a second evaluation.
    const mrz::MrzEvaluation result = mrz::EvaluateMrz(card.Fields());
    CHECK(!mrz::VerdictLookOf(result.verdict).caption.empty());
    return 0;
}
