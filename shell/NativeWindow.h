// What the window shell asks of the platform itself; one source file per
// platform holds the answers (NativeWindowPosix.cpp, NativeWindowWin.cpp).
#pragma once

#include "shell/mFormMove.h"

#include <QString>

#include <cstddef>
#include <cstdint>

class QScreen;
class QWidget;

namespace shell {

// True where the program cannot show a window: on X11 and Wayland, when the
// environment names no display and no platform. Windows always has its
// desktop.
bool NoDisplayGiven();

// Lets the window system make every keyColour (0x00BBGGRR) pixel of the
// window see-through. False where it cannot; the caller then cuts the window
// to the picture's outline.
bool NativeColourKey(QWidget& window, std::uint32_t keyColour);

// Asks the window manager to leave the window out of taskbars, pagers and
// window switchers. Call before the window is first shown: on X11 the
// freedesktop window states for it are set on the native window, which the
// toolkit then adds its own states to.
void KeepOutOfTaskbars(QWidget& window);

// Call after the window is shown. A top-level window belongs to no other:
// on X11 the toolkit declares a tool window transient for its own hidden
// leader window, which some window managers reject as invalid.
void BelongToNobody(QWidget& window);

// The text of the clipboard (or of the primary selection), at most maxBytes
// of its UTF-8, read on a connection of its own within the time. The
// toolkit's clipboard reads every byte an owner offers, however many, and
// waits half a minute for one that does not answer.
struct SelectionText {
    enum class Outcome { Read, NoAnswer, NotHere };
    Outcome outcome = Outcome::NotHere; // NotHere: ask the toolkit's clipboard
    QString text;
};
SelectionText ReadSelection(bool primary, std::size_t maxBytes, int milliseconds);

// The taskbar on the screen, relative to the screen's corner. Where the
// platform has no taskbar query, the strip its panels reserve.
TaskbarRect QueryTaskbar(const QScreen& screen);

// The file to load for a library name. A bare name ("c", "user32") becomes
// the matching library already loaded in the process when there is one, and
// is otherwise left to the loader's own completion.
QString LibraryFile(const char* libraryName);

} // namespace shell
