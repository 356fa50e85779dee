#include "shell/EscapeBeforeCompose.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace shell {

namespace {

constexpr xcb_keysym_t kEscapeKeysym = 0xff1b;

// The core keyboard mapping's symbols for one key code: the keymap Qt reads
// through XKB lists Esc on the same key.
bool IsEscapeKey(xcb_connection_t* connection, xcb_keycode_t code) {
    const xcb_get_keyboard_mapping_cookie_t cookie = xcb_get_keyboard_mapping(connection, code, 1);
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> reply(
        xcb_get_keyboard_mapping_reply(connection, cookie, nullptr), &std::free);
    if (reply == nullptr)
        return false;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply.get());
    const int count = xcb_get_keyboard_mapping_keysyms_length(reply.get());
    for (int i = 0; i < count; ++i) {
        if (symbols[i] == kEscapeKeysym)
            return true;
    }
    return false;
}

} // namespace

struct EscapeBeforeCompose::Private : QObject, QAbstractNativeEventFilter {
    explicit Private(xcb_connection_t* c) : connection(c) {}

    // Runs before Qt handles the event. The compose handling goes by what
    // the input method last heard from the focused control about taking
    // text: during an early Esc it hears no, and yes again at the next event.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        if (passing) {
            passing = false;
            QGuiApplication::inputMethod()->update(Qt::ImEnabled);
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_KEY_PRESS)
            return false;
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        if (IsEscapeKey(connection, key->detail)) {
            passing = true;
            ++passed;
            QGuiApplication::inputMethod()->update(Qt::ImEnabled);
        } else {
            done = true;
            qApp->removeNativeEventFilter(this);
            qApp->removeEventFilter(this);
        }
        return false;
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (!passing || event->type() != QEvent::InputMethodQuery)
            return false;
        auto* query = static_cast<QInputMethodQueryEvent*>(event);
        if (!(query->queries() & Qt::ImEnabled))
            return false;
        query->setValue(Qt::ImEnabled, false);
        query->accept();
        return true;
    }

    xcb_connection_t* connection;
    bool passing = false;
    bool done = false;
    int passed = 0;
};

EscapeBeforeCompose::EscapeBeforeCompose() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr)
        return;
    d_ = std::make_unique<Private>(x11->connection());
    qApp->installNativeEventFilter(d_.get());
    qApp->installEventFilter(d_.get());
}

EscapeBeforeCompose::~EscapeBeforeCompose() {
    if (d_ != nullptr) {
        qApp->removeNativeEventFilter(d_.get());
        qApp->removeEventFilter(d_.get());
    }
}

int EscapeBeforeCompose::Passed() const {
    return d_ != nullptr ? d_->passed : 0;
}

bool EscapeBeforeCompose::Done() const {
    return d_ != nullptr && d_->done;
}

} // namespace shell
