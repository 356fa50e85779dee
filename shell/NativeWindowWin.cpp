#include "shell/NativeWindow.h"

#include "shell/mTranspByColor.h"

#include <QWidget>

#include <windows.h>

namespace shell {

bool NativeColourKey(QWidget& window, std::uint32_t keyColour) {
    if (!APIExists("SetLayeredWindowAttributes", "user32"))
        return false;
    const auto hwnd = reinterpret_cast<HWND>(window.winId());
    const LONG style = GetWindowLongA(hwnd, GWL_EXSTYLE);
    SetWindowLongA(hwnd, GWL_EXSTYLE, style | WS_EX_LAYERED);
    SetLayeredWindowAttributes(hwnd, static_cast<COLORREF>(keyColour), 0, LWA_COLORKEY);
    return true;
}

// A tool window has no taskbar button on Windows.
void KeepOutOfTaskbars(QWidget&) {}

void BelongToNobody(QWidget&) {}

// The clipboard is read from the system's own store here.
SelectionText ReadSelection(bool, std::size_t, int) {
    return {};
}

QString LibraryFile(const char* libraryName) {
    return QString::fromLocal8Bit(libraryName);
}

} // namespace shell
