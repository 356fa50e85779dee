#include "ui/InstanceLock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Why(const QString& what, int error) {
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString InstanceLock::RuntimeFolder() {
    const QString given = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!given.isEmpty() && QDir::isAbsolutePath(given))
        return given;
    const passwd* user = ::getpwuid(::geteuid());
    const QString name =
        user != nullptr ? QString::fromLocal8Bit(user->pw_name) : QString::number(::geteuid());
    return QDir::tempPath() + QStringLiteral("/runtime-") + name;
}

InstanceLock::InstanceLock() : InstanceLock(RuntimeFolder()) {}

InstanceLock::InstanceLock(const QString& folder) {
    const QByteArray dir = QFile::encodeName(folder);
    if (::mkdir(dir.constData(), 0700) != 0 && errno != EEXIST) {
        problem_ = Why(QStringLiteral("cannot make ") + folder, errno);
        return;
    }
    struct stat info {};
    if (::lstat(dir.constData(), &info) != 0) {
        problem_ = Why(folder, errno);
        return;
    }
    // A folder that others own or may write to is no proof of anything: a
    // lock found there could be anybody's.
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 022) != 0) {
        problem_ = folder + QStringLiteral(" is not a private folder of this user");
        return;
    }
    const QByteArray path = dir + "/morvik.lock";
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | kFlags, 0600);
    // A read-only folder may still hold the file; a lock needs no writing.
    if (fd < 0 && (errno == EROFS || errno == EACCES))
        fd = ::open(path.constData(), O_RDONLY | kFlags);
    if (fd < 0) {
        problem_ = Why(QStringLiteral("cannot open ") + QFile::decodeName(path), errno);
        return;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        problem_ = QFile::decodeName(path) + QStringLiteral(" is not a file of this user");
        ::close(fd);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        heldElsewhere_ = error == EWOULDBLOCK;
        if (!heldElsewhere_)
            problem_ = Why(QStringLiteral("cannot lock ") + QFile::decodeName(path), error);
        ::close(fd);
        return;
    }
    fd_ = fd;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0)
        ::close(fd_);
}
