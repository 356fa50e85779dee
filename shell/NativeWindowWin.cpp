#include "shell/NativeWindow.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

#include <windows.h>

// Needs the types of windows.h.
#include <shellapi.h>

namespace shell {

bool NoDisplayGiven() {
    return false;
}

// A colour key needs a layered window, and the toolkit takes the layered
// style off a frameless opaque window whenever it paints it; the window
// region (the mask) keeps the corners see-through instead.
bool NativeColourKey(QWidget&, std::uint32_t) {
    return false;
}

// A tool window has no taskbar button on Windows.
void KeepOutOfTaskbars(QWidget&) {}

// A top-level tool window without a parent has no owner here.
void BelongToNobody(QWidget&) {}

// The clipboard is read from the system's own store here, with no owner
// process to wait for.
SelectionText ReadSelection(bool, std::size_t, int) {
    return {};
}

QString LibraryFile(const char* libraryName) {
    return QString::fromLocal8Bit(libraryName);
}

TaskbarRect QueryTaskbar(const QScreen& screen) {
    const QRect geometry = screen.geometry();
    APPBARDATA bar{};
    bar.cbSize = sizeof bar;
    if (SHAppBarMessage(ABM_GETTASKBARPOS, &bar) != 0) {
        // The shell answers in device pixels of the whole desktop; the
        // toolkit keeps a screen's corner in device pixels and its size in
        // its own.
        const double ratio = screen.devicePixelRatio();
        const auto local = [&](LONG device, int corner) {
            return static_cast<std::int32_t>((device - corner) / ratio);
        };
        const TaskbarRect rc{local(bar.rc.left, geometry.x()), local(bar.rc.top, geometry.y()),
                             local(bar.rc.right, geometry.x()), local(bar.rc.bottom, geometry.y())};
        const QRect onScreen = QRect(QPoint(rc.left, rc.top), QPoint(rc.right - 1, rc.bottom - 1))
                                   .intersected(QRect(QPoint(0, 0), geometry.size()));
        if (!onScreen.isEmpty())
            return {onScreen.left(), onScreen.top(), onScreen.right() + 1, onScreen.bottom() + 1};
    }
    // No taskbar on this screen, or a shell that does not tell.
    return TaskbarFromScreen(geometry, screen.availableGeometry());
}

} // namespace shell
