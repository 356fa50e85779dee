#include "shell/NativeWindow.h"

#include <QGuiApplication>
#include <QWidget>

#include <link.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace shell {

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr),
        &std::free);
    return reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

bool NativeColourKey(QWidget&, std::uint32_t) {
    return false;
}

void KeepOutOfTaskbars(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr)
        return;
    xcb_connection_t* c = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> current(
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 64), nullptr),
        &std::free);
    std::vector<xcb_atom_t> states;
    if (current != nullptr && current->format == 32) {
        const auto* kept = static_cast<const xcb_atom_t*>(xcb_get_property_value(current.get()));
        states.assign(kept, kept + xcb_get_property_value_length(current.get()) / 4);
    }
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t wanted = Atom(c, name);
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

bool SelectionAnswers(bool primary, int milliseconds) {
    if (qGuiApp->nativeInterface<QNativeInterface::QX11Application>() == nullptr)
        return true;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> owned(c, &xcb_disconnect);
    if (xcb_connection_has_error(c))
        return true;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t selection = primary ? xcb_atom_t(XCB_ATOM_PRIMARY) : Atom(c, "CLIPBOARD");
    xcb_convert_selection(c, window, selection, Atom(c, "TARGETS"),
                          Atom(c, "MORVIK_SELECTION_PROBE"), XCB_CURRENT_TIME);
    xcb_flush(c);
    // The server answers itself where nobody owns the selection.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    bool answered = false;
    while (!answered) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd watch{xcb_get_file_descriptor(c), POLLIN, 0};
        if (::poll(&watch, 1, static_cast<int>(left.count())) < 0 && errno != EINTR)
            break;
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            answered = answered || (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
            std::free(event);
        }
        if (xcb_connection_has_error(c))
            break;
    }
    xcb_destroy_window(c, window);
    xcb_flush(c);
    return answered;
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
