/*
 * Answers the shell's platform questions for X11 through xcb, the environment and the dynamic
 * loader. The window functions change properties over the toolkit's own connection and do nothing
 * when the application does not run on X11. Reading a selection instead opens a separate
 * connection in SelectionClient, where Convert must name a property before Read can fetch it. One
 * deadline, fixed when the client is built, bounds the event waits of both steps.
 */
#include "shell/NativeWindow.h"

#include <QGuiApplication>
#include <QScreen>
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
#include <optional>
#include <string>
#include <vector>

namespace shell {

namespace {

// Waits for the server's reply. The 0 lets the server create a name it does not know yet, so
// XCB_ATOM_NONE comes back only when the request failed.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr),
        &std::free);
    return reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A variable that is set but empty counts as not set.
bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
}

} // namespace

bool NoDisplayGiven() {
    return !Named("DISPLAY") && !Named("WAYLAND_DISPLAY") && !Named("QT_QPA_PLATFORM");
}

bool NativeColourKey(QWidget&, std::uint32_t) {
    return false;
}

void KeepOutOfTaskbars(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr)
        return;
    xcb_connection_t* c = x11->connection();
    // winId() creates the native window if there is none yet, which is what allows the property to
    // be set before the first show.
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    // The states already on the window are read first because the write below replaces the whole
    // list. The length counts 32-bit units, so up to 64 atoms are fetched.
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> current(
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 64), nullptr),
        &std::free);
    std::vector<xcb_atom_t> states;
    // A property that does not exist is answered with format 0, which leaves the list empty. The
    // value length is in bytes: 8 bytes are 2 atoms.
    if (current != nullptr && current->format == 32) {
        const auto* kept = static_cast<const xcb_atom_t*>(xcb_get_property_value(current.get()));
        states.assign(kept, kept + xcb_get_property_value_length(current.get()) / 4);
    }
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t wanted = Atom(c, name);
        // Leaving out atoms already listed keeps a second call from adding duplicates.
        if (wanted != XCB_ATOM_NONE &&
            std::find(states.begin(), states.end(), wanted) == states.end())
            states.push_back(wanted);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    // xcb only queues requests; the flush sends the change off now.
    xcb_flush(c);
}

void BelongToNobody(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Without a window handle there is nothing to clear, and winId() below would create a native
    // window just for that.
    if (x11 == nullptr || window.windowHandle() == nullptr)
        return;
    xcb_delete_property(x11->connection(), static_cast<xcb_window_t>(window.winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR);
    xcb_flush(x11->connection());
}

namespace {

using Event = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;
using Clock = std::chrono::steady_clock;

// Asks for the selection on a connection of its own, so that the program's
// events wait for no one, with one deadline for every wait.
class SelectionClient {
public:
    // Members are initialised in the order they are declared, so the deadline counts from the
    // moment xcb_connect has returned. xcb_connect gives an object even on failure; the error is
    // asked for separately, and the object still has to be disconnected.
    SelectionClient(bool primary, int milliseconds)
        : c_(xcb_connect(nullptr, nullptr)),
          deadline_(Clock::now() + std::chrono::milliseconds(milliseconds)) {
        if (xcb_connection_has_error(c_))
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        window_ = xcb_generate_id(c_);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // This window is never mapped. It serves as the address the owner answers to, and its
        // event mask delivers the property changes that announce each piece in Read.
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        selection_ = primary ? xcb_atom_t(XCB_ATOM_PRIMARY) : Atom(c_, "CLIPBOARD");
        property_ = Atom(c_, "MORVIK_SELECTION");
    }
    // window_ is still XCB_WINDOW_NONE when connecting failed, so then only the connection object
    // is released.
    ~SelectionClient() {
        if (window_ != XCB_WINDOW_NONE) {
            xcb_destroy_window(c_, window_);
            xcb_flush(c_);
        }
        xcb_disconnect(c_);
    }
    SelectionClient(const SelectionClient&) = delete;
    SelectionClient& operator=(const SelectionClient&) = delete;

    bool Usable() const { return xcb_connection_has_error(c_) == 0; }
    xcb_atom_t AtomNamed(const char* name) const { return Atom(c_, name); }

    // Where the owner put the selection converted to target: XCB_ATOM_NONE
    // where it cannot convert (the server answers so itself where nobody
    // owns the selection), nothing where no answer came in time.
    std::optional<xcb_atom_t> Convert(xcb_atom_t target) {
        xcb_convert_selection(c_, window_, selection_, target, property_, XCB_CURRENT_TIME);
        xcb_flush(c_);
        // The owner's answer carries the requestor and the selection, and both are compared so
        // that no other notification is taken for it. On the way WaitFor also drops the notice of
        // the owner's first write to the property, which Read would otherwise take for a piece.
        const Event answer = WaitFor(XCB_SELECTION_NOTIFY, [this](const xcb_generic_event_t* e) {
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(e);
            return notify->requestor == window_ && notify->selection == selection_;
        });
        if (answer == nullptr)
            return std::nullopt;
        return reinterpret_cast<const xcb_selection_notify_event_t*>(answer.get())->property;
    }

    // Up to maxBytes of what the owner wrote, taken piece by piece where it
    // sends it so; nothing where the pieces stop coming in time.
    std::optional<std::string> Read(xcb_atom_t property, std::size_t maxBytes) {
        // Read without removing: for a transfer in pieces the deletion is the signal to start, so
        // the type has to be known first.
        const Reply first = Take(property, false, maxBytes);
        if (first == nullptr)
            return std::nullopt;
        std::string bytes;
        if (first->type != AtomNamed("INCR")) {
            Append(bytes, *first, maxBytes);
            xcb_delete_property(c_, window_, property);
            return bytes;
        }
        // Deleting the property asks for the first piece; an empty piece
        // ends the text. Once enough is read the rest is never asked for.
        xcb_delete_property(c_, window_, property);
        xcb_flush(c_);
        // With maxBytes 10 and pieces of 8 bytes, the first piece leaves 2 to read. Take then asks
        // for one word, Append keeps 2 of its bytes, and the loop ends at exactly 10.
        while (bytes.size() < maxBytes) {
            const Event piece = WaitFor(XCB_PROPERTY_NOTIFY, [&](const xcb_generic_event_t* e) {
                const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(e);
                // Deleting the property raises the same kind of event with another state; only a
                // new value means that a piece is there.
                return change->window == window_ && change->atom == property &&
                       change->state == XCB_PROPERTY_NEW_VALUE;
            });
            if (piece == nullptr)
                return std::nullopt;
            const Reply next = Take(property, true, maxBytes - bytes.size());
            if (next == nullptr)
                return std::nullopt;
            if (xcb_get_property_value_length(next.get()) == 0)
                break;
            Append(bytes, *next, maxBytes);
            xcb_flush(c_);
        }
        return bytes;
    }

private:
    using Reply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;

    // Property lengths are asked for in 4-byte words, rounded up: 5 bytes become 2 words, so up to
    // 3 bytes more than wanted may arrive and Append cuts them off. With remove set, the server
    // deletes the property only if the reply reached its end.
    Reply Take(xcb_atom_t property, bool remove, std::size_t maxBytes) {
        const auto words = static_cast<std::uint32_t>((maxBytes + 3) / 4);
        return {xcb_get_property_reply(c_,
                                       xcb_get_property(c_, remove ? 1 : 0, window_, property,
                                                        XCB_GET_PROPERTY_TYPE_ANY, 0, words),
                                       nullptr),
                &std::free};
    }

    // bytes must not be longer than maxBytes already, or the unsigned subtraction wraps round.
    // Read keeps to this by starting empty and checking the size before each piece.
    static void Append(std::string& bytes, xcb_get_property_reply_t& reply, std::size_t maxBytes) {
        const auto length = static_cast<std::size_t>(xcb_get_property_value_length(&reply));
        bytes.append(static_cast<const char*>(xcb_get_property_value(&reply)),
                     std::min(length, maxBytes - bytes.size()));
    }

    // The first event of the kind that passes the test, or none by the
    // deadline; the connection's other events are of no interest.
    template <class Test> Event WaitFor(std::uint8_t kind, Test test) {
        for (;;) {
            // The queue is emptied before sleeping, because xcb may have read events off the
            // socket while it waited for a reply, and poll would not wake for those.
            while (xcb_generic_event_t* raw = xcb_poll_for_event(c_)) {
                Event event(raw, &std::free);
                // The top bit marks events that another client sent, as a selection owner does
                // with its answer, so it is masked off before comparing.
                if ((event->response_type & 0x7f) == kind && test(event.get()))
                    return event;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
            if (xcb_connection_has_error(c_) || left.count() <= 0)
                return {nullptr, &std::free};
            pollfd watch{xcb_get_file_descriptor(c_), POLLIN, 0};
            // A timeout or an interrupting signal goes round again, and the deadline check above
            // decides whether to go on.
            if (::poll(&watch, 1, static_cast<int>(left.count())) < 0 && errno != EINTR)
                return {nullptr, &std::free};
        }
    }

    xcb_connection_t* c_;
    Clock::time_point deadline_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_atom_t selection_ = XCB_ATOM_NONE;
    xcb_atom_t property_ = XCB_ATOM_NONE;
};

} // namespace

SelectionText ReadSelection(bool primary, std::size_t maxBytes, int milliseconds) {
    if (qGuiApp->nativeInterface<QNativeInterface::QX11Application>() == nullptr)
        return {};
    SelectionClient client(primary, milliseconds);
    if (!client.Usable())
        return {};
    // UTF-8 is asked for first and Latin-1 only when the owner refuses it. No answer at all ends
    // the read at once, since the second try would share the same spent deadline.
    for (const bool utf8 : {true, false}) {
        const std::optional<xcb_atom_t> property =
            client.Convert(client.AtomNamed(utf8 ? "UTF8_STRING" : "STRING"));
        if (!property)
            return {SelectionText::Outcome::NoAnswer, {}};
        if (*property == XCB_ATOM_NONE)
            continue;
        const std::optional<std::string> bytes = client.Read(*property, maxBytes);
        if (!bytes)
            return {SelectionText::Outcome::NoAnswer, {}};
        const auto size = static_cast<qsizetype>(bytes->size());
        return {SelectionText::Outcome::Read, utf8 ? QString::fromUtf8(bytes->data(), size)
                                                   : QString::fromLatin1(bytes->data(), size)};
    }
    // Nobody owns the selection or the owner offers neither form. This counts as read and empty,
    // so the caller has no reason to ask the toolkit's clipboard.
    return {SelectionText::Outcome::Read, {}};
}

TaskbarRect QueryTaskbar(const QScreen& screen) {
    return TaskbarFromScreen(screen.geometry(), screen.availableGeometry());
}

QString LibraryFile(const char* libraryName) {
    const std::string name = libraryName;
    // A path or a name that already contains ".so" is passed on as it stands.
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
            // For "c" the prefix is "libc.so", which matches "libc.so" and "libc.so.6" but not
            // "libcap.so.2". The full path is kept, and returning 1 stops the walk at the first
            // match.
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
