#pragma once

namespace shell {

// Call before the application object exists. In a Wayland session with an X
// server beside it (XWayland), and with no platform chosen by the user, runs
// the program on X11: Wayland lets no program place its own window or keep it
// above others.
void PreferX11();

// Call before the application object exists. Lets a screen reader started
// after the card find it: Qt 6.4 asks only at its start whether one runs,
// and otherwise stays out of the accessibility bus for good. Where a desktop
// has that bus, the card joins it, as GTK programs always do.
void JoinAccessibilityBus();

// Call before the application object exists. Where the session has no bus
// (no address given, no bus in the runtime folder), the D-Bus library would
// start a bus of its own for the program, which outlives it; the card needs
// none there, so none is started.
void NoBusOfItsOwn();

// Whether the platform lets the program place its window and tells it where
// the window is. Native Wayland does neither: a place read there is a guess.
bool PlacesWindows();

// The value QT_QPA_PLATFORM should be given for these environment values (null
// for unset), or null to leave it alone.
const char* X11Override(const char* sessionType, const char* waylandDisplay, const char* display,
                        const char* qpaPlatform);

} // namespace shell
