#pragma once

#include <QObject>

class QSocketNotifier;

namespace ui {

// SIGTERM, SIGINT and SIGHUP (a session that ends, Ctrl+C, a closed
// terminal) quit the program as the user's own quit does, unless they were
// ignored when the program started. The handler only writes a byte to a
// pipe; the event loop reads it and does the rest. On Windows, where a
// session's end is a request to save first, that request quits.
class QuitSignals : public QObject {
    Q_OBJECT
public:
    // Catches the signals from now on; call once, as early as possible.
    static void Catch();

    // From the next turn of the event loop on, every caught signal (also one
    // caught before) emits Quit.
    explicit QuitSignals(QObject* parent = nullptr);

Q_SIGNALS:
    void Quit();

private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace ui
