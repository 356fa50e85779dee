/*
 * Checks what a key press in an input box turns into and how the boxes are linked. An outcome
 * holds the code to pass on, 0 for none, and flags to beep, to move on or to go back; small
 * helpers spell the combinations the table uses. FilterKey is given the box, the key and the
 * length of the text before that key. The chain test fixes where moving on and going back lead,
 * and the maximum lengths on which the automatic move depends.
 */
#include "mrz/KeyFilter.h"

#include <gtest/gtest.h>

namespace {

using mrz::InputBox;
using mrz::KeyOutcome;

KeyOutcome Pass(int code) {
    return {code, false, false, false};
}
// Equal to Pass(0), so a code of 0 is simply a swallowed key.
KeyOutcome Drop() {
    return {0, false, false, false};
}
// Moving on is independent of the code: Advance(0) swallows the key and still leaves the box.
KeyOutcome Advance(int code) {
    return {code, false, true, false};
}
// The flags stand in the order beep, advance, jumpBack. The Backspace code stays in the outcome
// although the box is empty.
KeyOutcome Beep() {
    return {8, true, false, false};
}
KeyOutcome JumpBack() {
    return {8, false, false, true};
}

TEST(FilterKey, SortsKeysPerBox) {
    struct Case {
        InputBox box;
        int code;
        int length;
        KeyOutcome out;
    };
    // The move comes with the key that fills the box: tANr holds 10 characters and advances at
    // length 9, tGD at 6 and tVN at 3. In a full box, length 10, the key passes without a move.
    // Backspace does not fill anything, so at length 9 it passes as usual.
    const Case cases[] = {
        // Document number: digits and capitals, small letters folded up.
        {InputBox::tANr, '5', 3, Pass('5')},
        {InputBox::tANr, 'T', 0, Pass('T')},
        {InputBox::tANr, 't', 0, Pass('T')},
        {InputBox::tANr, 'z', 4, Pass('Z')},
        {InputBox::tANr, ' ', 0, Drop()},
        {InputBox::tANr, '<', 0, Drop()},
        {InputBox::tANr, 127, 0, Drop()},
        {InputBox::tANr, 0xC4, 0, Drop()}, // Ä
        {InputBox::tANr, 0, 0, Drop()},
        {InputBox::tANr, -5, 0, Drop()},
        {InputBox::tANr, 22, 5, Pass(22)}, // paste
        {InputBox::tANr, 1, 0, Pass(1)},
        {InputBox::tANr, 31, 0, Pass(31)},
        {InputBox::tANr, '3', 9, Advance('3')},
        {InputBox::tANr, '<', 9, Advance(0)}, // a dropped key moves on as well
        {InputBox::tANr, 't', 9, Advance('T')},
        {InputBox::tANr, 8, 9, Pass(8)},
        {InputBox::tANr, 8, 0, Beep()},
        {InputBox::tANr, 13, 0, Advance(0)},
        {InputBox::tANr, '1', 10, Pass('1')},
        // Dates and version: digits only.
        {InputBox::tGD, 'a', 0, Drop()},
        {InputBox::tGD, 'A', 0, Drop()},
        {InputBox::tGD, '<', 2, Drop()},
        {InputBox::tGD, '5', 5, Pass('5')},
        {InputBox::tGD, '5', 6, Advance('5')},
        {InputBox::tGD, ' ', 6, Advance(0)},
        {InputBox::tGD, 8, 0, JumpBack()},
        {InputBox::tGD, 8, 3, Pass(8)},
        {InputBox::tGD, 13, 2, Advance(0)},
        {InputBox::tBD, '1', 6, Advance('1')},
        {InputBox::tBD, 8, 0, JumpBack()},
        {InputBox::tVN, '2', 2, Pass('2')},
        {InputBox::tVN, '2', 3, Advance('2')},
        {InputBox::tVN, 'v', 3, Advance(0)},
        {InputBox::tVN, 8, 0, JumpBack()},
        {InputBox::tVN, 9, 1, Pass(9)},
        // Overall check digit: no auto-advance, Enter wraps round.
        {InputBox::tPZ, '4', 0, Pass('4')},
        {InputBox::tPZ, 'x', 0, Drop()},
        {InputBox::tPZ, 13, 1, Advance(0)},
        {InputBox::tPZ, 8, 0, JumpBack()},
        {InputBox::tPZ, 8, 1, Pass(8)},
        // Generator's document number: letters folded, Enter and Backspace quiet.
        {InputBox::tZANr, 'x', 8, Pass('X')},
        {InputBox::tZANr, '9', 8, Pass('9')},
        {InputBox::tZANr, '-', 8, Drop()},
        {InputBox::tZANr, 13, 0, Drop()},
        {InputBox::tZANr, 8, 0, Pass(8)},
    };
    for (const auto& c : cases) {
        const KeyOutcome got = mrz::FilterKey(c.box, c.code, c.length);
        EXPECT_EQ(got, c.out) << "box " << static_cast<int>(c.box) << ", code " << c.code
                              << ", length " << c.length << ": got code " << got.code
                              << (got.beep ? " beep" : "") << (got.advance ? " advance" : "")
                              << (got.jumpBack ? " jumpBack" : "");
    }
}

TEST(FilterKey, BoxesFormAChainAlongTheMrz) {
    struct Case {
        InputBox box, next, previous;
        int max;
    };
    // Forwards the chain closes, from tPZ to tANr; backwards it ends at tANr, which is its own
    // predecessor. This matches Backspace in an empty box: tANr beeps, while the other MRZ boxes
    // jump back. tZANr stands outside the chain and links to itself.
    const Case cases[] = {
        {InputBox::tANr, InputBox::tGD, InputBox::tANr, 10},
        {InputBox::tGD, InputBox::tBD, InputBox::tANr, 7},
        {InputBox::tBD, InputBox::tVN, InputBox::tGD, 7},
        {InputBox::tVN, InputBox::tPZ, InputBox::tBD, 4},
        {InputBox::tPZ, InputBox::tANr, InputBox::tVN, 1},
        {InputBox::tZANr, InputBox::tZANr, InputBox::tZANr, 9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mrz::NextBox(c.box), c.next) << static_cast<int>(c.box);
        EXPECT_EQ(mrz::PreviousBox(c.box), c.previous) << static_cast<int>(c.box);
        EXPECT_EQ(mrz::MaxLength(c.box), c.max) << static_cast<int>(c.box);
    }
}

} // namespace
