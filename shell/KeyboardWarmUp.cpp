#include "shell/KeyboardWarmUp.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QKeyEvent>
#include <QWidget>

#include <xcb/xcb.h>

namespace shell {

namespace {

// Real keyboards start their key codes at 8: a key with code 0 can only be
// the warm-up's own.
constexpr xcb_keycode_t kNoKeyCode = 0;

bool IsWarmUpKey(const QEvent& event) {
    switch (event.type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        break;
    default:
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(event);
    return key.nativeScanCode() == kNoKeyCode && key.nativeVirtualKey() == 0 && key.key() == 0 &&
           key.text().isEmpty();
}

} // namespace

struct KeyboardWarmUp::Private : QObject, QAbstractNativeEventFilter {
    enum class Stage { Watching, Sent, Done };

    explicit Private(QWidget& w) : window(w) {}

    // The latest time stamp the window system gave: the key must carry a
    // real one, since a key marks the moment of the user's last input.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7F) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE:
        case XCB_MOTION_NOTIFY:
            lastTime = reinterpret_cast<const xcb_key_press_event_t*>(event)->time;
            break;
        case XCB_ENTER_NOTIFY:
        case XCB_LEAVE_NOTIFY:
            lastTime = reinterpret_cast<const xcb_enter_notify_event_t*>(event)->time;
            break;
        case XCB_PROPERTY_NOTIFY:
            lastTime = reinterpret_cast<const xcb_property_notify_event_t*>(event)->time;
            break;
        default:
            break;
        }
        return false;
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (!IsWarmUpKey(*event))
            return false;
        if (event->type() == QEvent::KeyPress) {
            stage = Stage::Done;
            qApp->removeEventFilter(this);
        }
        return true;
    }

    QWidget& window;
    xcb_timestamp_t lastTime = XCB_CURRENT_TIME;
    Stage stage = Stage::Watching;
};

KeyboardWarmUp::KeyboardWarmUp(QWidget& window) {
    if (qGuiApp->nativeInterface<QNativeInterface::QX11Application>() == nullptr)
        return;
    d_ = std::make_unique<Private>(window);
    qApp->installNativeEventFilter(d_.get());
}

KeyboardWarmUp::~KeyboardWarmUp() {
    if (d_ != nullptr) {
        qApp->removeNativeEventFilter(d_.get());
        qApp->removeEventFilter(d_.get());
    }
}

bool KeyboardWarmUp::Start() {
    if (d_ == nullptr || d_->stage != Private::Stage::Watching || d_->lastTime == XCB_CURRENT_TIME)
        return false;
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus->window() != &d_->window ||
        !focus->testAttribute(Qt::WA_InputMethodEnabled))
        return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    const auto target = static_cast<xcb_window_t>(d_->window.winId());

    xcb_key_press_event_t key{};
    key.response_type = XCB_KEY_PRESS;
    key.detail = kNoKeyCode;
    key.time = d_->lastTime;
    key.event = target;
    key.same_screen = 1;
    qApp->removeNativeEventFilter(d_.get());
    qApp->installEventFilter(d_.get());
    xcb_send_event(connection, 0, target, XCB_EVENT_MASK_KEY_PRESS,
                   reinterpret_cast<const char*>(&key));
    xcb_flush(connection);
    d_->stage = Private::Stage::Sent;
    return true;
}

bool KeyboardWarmUp::Done() const {
    return d_ != nullptr && d_->stage == Private::Stage::Done;
}

} // namespace shell
