// What a keystroke does in one of the six number boxes, decided before its
// character reaches the text.
#pragma once

namespace mrz {

// The codes keys arrive with: a character key as its character code,
// Backspace, Enter and Esc as their control characters, and the function keys
// counted from 112 for F1.
namespace key {
inline constexpr int kBackspace = 8;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kF1 = 112;
inline constexpr int kF2 = 113;
inline constexpr int kF4 = 115;
inline constexpr int kF12 = 123;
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
