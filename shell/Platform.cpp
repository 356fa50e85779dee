#include "shell/Platform.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QtGlobal>

#include <cstdlib>

namespace shell {

namespace {

bool Given(const char* value) {
    return value != nullptr && value[0] != '\0';
}

const char* Env(const char* name) {
    return std::getenv(name);
}

} // namespace

const char* X11Override(const char* sessionType, const char* waylandDisplay, const char* display,
                        const char* qpaPlatform) {
    if (Given(qpaPlatform))
        return nullptr;
    const bool wayland =
        (Given(sessionType) && qstricmp(sessionType, "wayland") == 0) || Given(waylandDisplay);
    // Without an X server beside the compositor the xcb platform could not
    // start at all; a window that cannot keep its place beats none.
    if (!wayland || !Given(display))
        return nullptr;
    return "xcb";
}

void PreferX11() {
    if (const char* platform = X11Override(Env("XDG_SESSION_TYPE"), Env("WAYLAND_DISPLAY"),
                                           Env("DISPLAY"), Env("QT_QPA_PLATFORM")))
        qputenv("QT_QPA_PLATFORM", platform);
}

bool PlacesWindows() {
    return !QGuiApplication::platformName().startsWith(u"wayland");
}

void NoBusOfItsOwn() {
    if (Given(Env("DBUS_SESSION_BUS_ADDRESS")))
        return;
    const char* runtime = Env("XDG_RUNTIME_DIR");
    if (Given(runtime) && QFileInfo::exists(QFile::decodeName(runtime) + QStringLiteral("/bus")))
        return;
    // An address that leads nowhere: connecting fails at once and quietly.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/morvik-no-session-bus");
}

void JoinAccessibilityBus() {
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

} // namespace shell
