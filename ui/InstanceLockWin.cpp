#include "ui/InstanceLock.h"

#include <QDir>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

namespace ui {

namespace {

QString Why(const QString& what, int error) {
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

// The user's local application data: every start of the same user finds the
// same file, and no other user can open it.
QString InstanceLock::RuntimeFolder() {
    const QString local = qEnvironmentVariable("LOCALAPPDATA");
    if (!local.isEmpty() && QDir::isAbsolutePath(local))
        return QDir::fromNativeSeparators(local) + QStringLiteral("/Tervan-Software");
    return DefaultRuntimeFolder();
}

QString InstanceLock::DefaultRuntimeFolder() {
    return QDir::tempPath() + QStringLiteral("/Tervan-Software");
}

InstanceLock::InstanceLock() {
    Take(RuntimeFolder());
    if (!Acquired() && !HeldElsewhere() && RuntimeFolder() != DefaultRuntimeFolder()) {
        const QString first = problem_;
        Take(DefaultRuntimeFolder());
        if (!Acquired() && !HeldElsewhere())
            problem_ = first + QStringLiteral("; ") + problem_;
    }
}

InstanceLock::InstanceLock(const QString& folder) {
    Take(folder);
}

// The file is opened for this process alone: a second open fails while the
// first is held, and the system closes it however the holder ends.
void InstanceLock::Take(const QString& folder) {
    problem_.clear();
    if (!QDir().mkpath(folder)) {
        problem_ = QStringLiteral("cannot make ") + folder;
        return;
    }
    const QString path = QDir::toNativeSeparators(folder + QStringLiteral("/morvik.lock"));
    int fd = -1;
    const errno_t error =
        _wsopen_s(&fd, reinterpret_cast<const wchar_t*>(path.utf16()),
                  _O_RDWR | _O_CREAT | _O_NOINHERIT | _O_BINARY, _SH_DENYRW, _S_IREAD | _S_IWRITE);
    if (error != 0) {
        heldElsewhere_ = error == EACCES;
        if (!heldElsewhere_)
            problem_ = Why(QStringLiteral("cannot open ") + path, error);
        return;
    }
    fd_ = fd;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0)
        _close(fd_);
}

} // namespace ui
