/*
 * Decides what a key does in a number box from the box, the key code and the length before the
 * key. FilterKey only reports the outcome and changes no text or focus itself; its limit comes
 * from MaxLength, and NextBox names the target of an advance.
 */
#include "mrz/KeyFilter.h"

namespace mrz {
namespace {

using key::kBackspace;
using key::kEnter;

bool TakesLetters(InputBox box) {
    return box == InputBox::tANr || box == InputBox::tZANr;
}

// tPZ is left out although it has a next box: it advances on Enter alone.
bool AdvancesWhenFull(InputBox box) {
    return box == InputBox::tANr || box == InputBox::tGD || box == InputBox::tBD ||
           box == InputBox::tVN;
}

} // namespace

KeyOutcome FilterKey(InputBox box, int code, int currentLength) {
    KeyOutcome out;
    const bool empty = currentLength == 0;
    if (code <= 0) {
        out.code = 0;
    } else if (code == kBackspace) {
        out.code = kBackspace;
        // No box comes before tANr, so it beeps when empty instead of jumping back; tZANr does
        // neither.
        if (empty && box == InputBox::tANr)
            out.beep = true;
        else if (empty && box != InputBox::tZANr)
            out.jumpBack = true;
    } else if (code == kEnter) {
        out.code = 0;
        out.advance = box != InputBox::tZANr;
    } else if (code < 32) {
        out.code = code; // editing and clipboard shortcuts
    } else if (code >= '0' && code <= '9') {
        out.code = code;
    } else if (code >= 'A' && code <= 'Z') {
        out.code = TakesLetters(box) ? code : 0;
    } else if (code >= 'a' && code <= 'z') {
        out.code = TakesLetters(box) ? code - 32 : 0;
    }
    // Typing the last character moves on at once, so the check of the full
    // field and the caret in the next one arrive together. Dropped keys and
    // Enter count too; only Backspace stays.
    if (AdvancesWhenFull(box) && out.code != kBackspace && currentLength == MaxLength(box) - 1)
        out.advance = true;
    // A letter typed in tGD at length 6 leaves with code 0 and advance set. Codes that no branch
    // takes, such as punctuation, keep code 0 too.
    return out;
}

// Forwards the chain is a ring, with tPZ leading back to tANr; PreviousBox stops at tANr.
InputBox NextBox(InputBox box) {
    switch (box) {
    case InputBox::tANr:
        return InputBox::tGD;
    case InputBox::tGD:
        return InputBox::tBD;
    case InputBox::tBD:
        return InputBox::tVN;
    case InputBox::tVN:
        return InputBox::tPZ;
    case InputBox::tPZ:
        return InputBox::tANr;
    case InputBox::tZANr:
        break;
    }
    return box;
}

InputBox PreviousBox(InputBox box) {
    switch (box) {
    case InputBox::tGD:
        return InputBox::tANr;
    case InputBox::tBD:
        return InputBox::tGD;
    case InputBox::tVN:
        return InputBox::tBD;
    case InputBox::tPZ:
        return InputBox::tVN;
    case InputBox::tANr:
    case InputBox::tZANr:
        break;
    }
    return box;
}

// The 10 of tANr and the 7 of the dates include the check digit at the end.
int MaxLength(InputBox box) {
    switch (box) {
    case InputBox::tANr:
        return 10;
    case InputBox::tGD:
    case InputBox::tBD:
        return 7;
    case InputBox::tVN:
        return 4;
    case InputBox::tPZ:
        return 1;
    case InputBox::tZANr:
        break;
    }
    return 9;
}

} // namespace mrz
