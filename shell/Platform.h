#pragma once

namespace shell {

// Call before the application object exists. In a Wayland session with an X
// server beside it (XWayland), and with no platform chosen by the user, runs
// the program on X11: Wayland lets no program place its own window or keep it
// above others.
void PreferX11();

// The value QT_QPA_PLATFORM should be given for these environment values (null
// for unset), or null to leave it alone.
const char* X11Override(const char* sessionType, const char* waylandDisplay, const char* display,
                        const char* qpaPlatform);

} // namespace shell
