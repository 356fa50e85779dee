// Waiting for a window system and driving it through its own tools (xdotool,
// xprop, setxkbmap), for the tests that run on an X server of their own.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace xtools {

// Lets the event loop run until ready() holds or ms have passed.
inline bool WaitUntil(const std::function<bool()>& ready, int ms = 5000) {
    for (int waited = 0; !ready(); waited += 10) {
        if (waited > ms)
            return false;
        QTest::qWait(10);
    }
    return true;
}

// Runs a tool to its end and returns what it printed; a failing tool fails
// the test.
inline QString Run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    process.waitForFinished(10000);
    EXPECT_EQ(process.exitCode(), 0)
        << program.toStdString() << " " << args.join(u' ').toStdString() << ": "
        << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline void Xdo(const QStringList& args) {
    Run(QStringLiteral("xdotool"), args);
}

} // namespace xtools
