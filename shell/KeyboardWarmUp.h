#pragma once

#include <memory>

class QWidget;

namespace shell {

// The window system's compose handling (dead keys, the compose key) reads
// its tables when a field gets its first key: a few milliseconds the first
// key waits for, and with it the Esc that ends the program at once. A
// warm-up hands the window one key without a key code once a field has the
// focus, so the tables are read while the user looks at the card. That key
// reaches no control.
class KeyboardWarmUp {
public:
    // Watches window's events for a time stamp of the window system, which
    // the key must carry.
    explicit KeyboardWarmUp(QWidget& window);
    ~KeyboardWarmUp();
    KeyboardWarmUp(const KeyboardWarmUp&) = delete;
    KeyboardWarmUp& operator=(const KeyboardWarmUp&) = delete;

    // Sends the key when a control that takes text has the focus. False when
    // it cannot (no X11 window system, no time stamp seen yet, the focus
    // elsewhere) or did so before.
    bool Start();
    // True once the key has come back and was kept from the controls.
    bool Done() const;

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

} // namespace shell
