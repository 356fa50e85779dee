#include "ui/InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

using namespace Qt::StringLiterals;

namespace {

QString Why(const QString& what, int error) {
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString InstanceLock::RuntimeFolder() {
    const QString given = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!given.isEmpty() && QDir::isAbsolutePath(given))
        return given;
    return DefaultRuntimeFolder();
}

QString InstanceLock::DefaultRuntimeFolder() {
    const passwd* user = ::getpwuid(::geteuid());
    const QString name =
        user != nullptr ? QString::fromLocal8Bit(user->pw_name) : QString::number(::geteuid());
    return QDir::tempPath() + QStringLiteral("/runtime-") + name;
}

InstanceLock::InstanceLock() {
    // Where the runtime folder is no use, a private folder of the user's
    // elsewhere; every start looks in the same order, so a second start
    // finds the first one's lock. Only where no place will do does the
    // program start without the check.
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME", QDir::homePath() + "/.cache"_L1);
    QStringList folders{RuntimeFolder(), DefaultRuntimeFolder(), cache + "/morvik"_L1};
    folders.removeDuplicates();
    QStringList problems;
    for (const QString& folder : folders) {
        if (folder.startsWith(cache))
            QDir().mkpath(cache);
        Take(folder);
        if (Acquired() || HeldElsewhere())
            return;
        problems << problem_;
    }
    problems.removeDuplicates();
    problem_ = problems.join("; "_L1);
}

InstanceLock::InstanceLock(const QString& folder) {
    Take(folder);
}

void InstanceLock::Take(const QString& folder) {
    problem_.clear();
    const QByteArray dir = QFile::encodeName(folder);
    if (::mkdir(dir.constData(), 0700) != 0 && errno != EEXIST) {
        problem_ = Why(QStringLiteral("cannot make ") + folder, errno);
        return;
    }
    // A link is judged by the folder it leads to.
    struct stat info {};
    if (::stat(dir.constData(), &info) != 0) {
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

} // namespace ui
