#include "shell/NativeWindow.h"

#include <QGuiApplication>
#include <QWidget>

#include <link.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace shell {

bool NativeColourKey(QWidget&, std::uint32_t) {
    return false;
}

void KeepOutOfTaskbars(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr)
        return;
    xcb_connection_t* c = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    auto atom = [c](const char* name) {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr),
            &std::free);
        return reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    const xcb_atom_t state = atom("_NET_WM_STATE");
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> current(
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 64), nullptr),
        &std::free);
    std::vector<xcb_atom_t> states;
    if (current != nullptr && current->format == 32) {
        const auto* kept = static_cast<const xcb_atom_t*>(xcb_get_property_value(current.get()));
        states.assign(kept, kept + xcb_get_property_value_length(current.get()) / 4);
    }
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t wanted = atom(name);
        if (wanted != XCB_ATOM_NONE &&
            std::find(states.begin(), states.end(), wanted) == states.end())
            states.push_back(wanted);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(c);
}

void BelongToNobody(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || window.windowHandle() == nullptr)
        return;
    xcb_delete_property(x11->connection(), static_cast<xcb_window_t>(window.winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR);
    xcb_flush(x11->connection());
}

QString LibraryFile(const char* libraryName) {
    const std::string name = libraryName;
    if (name.find('/') != std::string::npos || name.find(".so") != std::string::npos)
        return QString::fromLocal8Bit(libraryName);
    // "c" is libc.so.6 when that is what the process has loaded; the plain
    // libc.so on disk may be a linker script that cannot be loaded at all.
    struct Search {
        std::string prefix;
        std::string found;
    } search{"lib" + name + ".so", {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            const char* slash = std::strrchr(info->dlpi_name, '/');
            const std::string base = slash != nullptr ? slash + 1 : info->dlpi_name;
            if (base == s->prefix || base.rfind(s->prefix + ".", 0) == 0) {
                s->found = info->dlpi_name;
                return 1;
            }
            return 0;
        },
        &search);
    return QString::fromStdString(search.found.empty() ? search.prefix : search.found);
}

} // namespace shell
