#include "ui/InstanceLock.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

InstanceLock::InstanceLock() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QDir().mkpath(folder);
    lock_ = std::make_unique<QLockFile>(folder + QStringLiteral("/morvik.lock"));
    // Staleness by age would let a second instance in beside a long-running
    // first one; only a dead owner makes the lock stale.
    lock_->setStaleLockTime(0);
    acquired_ = lock_->tryLock(0);
    // A lock left by a run that was killed names a process that is gone.
    if (!acquired_ && lock_->error() == QLockFile::LockFailedError && lock_->removeStaleLockFile())
        acquired_ = lock_->tryLock(0);
}

InstanceLock::~InstanceLock() = default;
