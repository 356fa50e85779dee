#pragma once

#include <memory>

namespace shell {

// The window system's compose handling (dead keys, the compose key) reads
// its tables when a control that takes text gets its first key: a few
// milliseconds that key waits, and some 200 KB kept from then on. An Esc
// that ends the program at once should not pay for tables it never uses,
// and a card only looked at should not hold them. So until the first other
// key, an Esc goes past the compose handling: with no tables read there is
// no sequence under way for it to cancel, so it changes nothing else. The
// first other key reads the tables as before.
class EscapeBeforeCompose {
public:
    // Watches the X11 connection's key presses; does nothing elsewhere.
    EscapeBeforeCompose();
    ~EscapeBeforeCompose();
    EscapeBeforeCompose(const EscapeBeforeCompose&) = delete;
    EscapeBeforeCompose& operator=(const EscapeBeforeCompose&) = delete;

    // Escs that went past the compose handling so far.
    int Passed() const;
    // True once a key other than Esc came: the compose handling has its
    // tables (or will read them with that key) and is left alone from then.
    bool Done() const;

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

} // namespace shell
