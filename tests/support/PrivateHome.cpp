#include "tests/support/PrivateHome.h"

#include <QDir>
#include <QFile>

PrivateHome::PrivateHome() {
    env_.Set("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toStdString());
    // Qt refuses a runtime folder that others may read.
    const QString runtime = dir_.filePath(QStringLiteral("run"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env_.Set("XDG_RUNTIME_DIR", runtime.toStdString());
}
