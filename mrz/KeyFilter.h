// What a keystroke does in one of the six number boxes, decided before its
// character reaches the text.
#pragma once

namespace mrz {

// The codes keys arrive with: a character key as its character code,
// Backspace and Enter as their control characters.
namespace key {
inline constexpr int kBackspace = 8;
inline constexpr int kEnter = 13;
} // namespace key

enum class InputBox { tANr, tGD, tBD, tVN, tPZ, tZANr };

struct KeyOutcome {
    int code = 0;          // the character code that reaches the box; 0 drops the key silently
    bool beep = false;     // refused keystroke worth a sound
    bool advance = false;  // move the focus to NextBox(box) (Enter or a box about to be full)
    bool jumpBack = false; // Backspace in an empty box: go back and shorten the previous one
    bool operator==(const KeyOutcome&) const = default;
};

// currentLength: characters in the box before the key, counted in code points.
KeyOutcome FilterKey(InputBox box, int code, int currentLength);

// The chain along the MRZ; a box without a neighbour returns itself.
InputBox NextBox(InputBox box);
InputBox PreviousBox(InputBox box);
int MaxLength(InputBox box);

} // namespace mrz
