// What the window shell asks of the platform itself; one source file per
// platform holds the answers (NativeWindowPosix.cpp, NativeWindowWin.cpp).
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace shell {

// Lets the window system make every keyColour (0x00BBGGRR) pixel of the
// window see-through. False where it cannot; the caller then cuts the window
// to the picture's outline.
bool NativeColourKey(QWidget& window, std::uint32_t keyColour);

// The file to load for a library name. A bare name ("c", "user32") becomes
// the matching library already loaded in the process when there is one, and
// is otherwise left to the loader's own completion.
QString LibraryFile(const char* libraryName);

} // namespace shell
