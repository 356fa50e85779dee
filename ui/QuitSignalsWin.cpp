#include "ui/QuitSignals.h"

#include <QGuiApplication>

namespace ui {

// Windows ends a program with messages, not signals: a close from the task
// manager reaches the card as a close of its window, and the end of the
// session asks the application to save first.
void QuitSignals::Catch() {}

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this] { Q_EMIT Quit(); });
}

} // namespace ui
