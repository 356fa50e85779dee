// The one translation of the toolkit's key events into the codes the card's
// handlers compare with: what a key types, for the fields' filter, and which
// key it is, for the window's own keys.
#pragma once

class QKeyEvent;

namespace ui {

namespace keys {

// The window's keys: Esc, and the function keys counted from 112 for F1.
inline constexpr int kEsc = 27;
inline constexpr int kF1 = 112;
inline constexpr int kF2 = 113;
inline constexpr int kF4 = 115;
inline constexpr int kF12 = 123;

// Which key went down: F1-F12 from 112, Esc 27, letters and digits as their
// capitals; any other key gets a code none of the handlers uses.
int KeyCode(const QKeyEvent& event);

enum ShiftMask { kShift = 1, kCtrl = 2, kAlt = 4 };
// The modifiers held, a modifier key itself counting as held.
int ShiftMaskOf(const QKeyEvent& event);

// The character code a key types, or -1 for a key that types nothing
// (arrows, Tab, Delete, bare modifiers). Backspace and Enter type their
// control characters; Ctrl+Backspace types DEL (127), which no field takes;
// a compatibility character counts as its plain form ("¹" as "1").
int CharCode(const QKeyEvent& event);
// The code of a character typed by other means than a key of its own.
int CharCode(char32_t character);

} // namespace keys

} // namespace ui
