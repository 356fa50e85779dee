#pragma once

#include <QString>

namespace ui {

// One running program per user: an advisory lock on a file in the user's
// runtime folder. The kernel drops the lock when its holder ends, however it
// ends, so a lock file left behind blocks nobody and needs no cleaning.
//
// Only a running instance of the same user may stop a start. Where the
// runtime folder is no use (missing, another user's, open to others, a
// plain file, read-only without the lock file), the lock is taken in a
// private folder of the user's under the temporary folder or the cache
// folder instead; only where none will do does the program start anyway,
// and say why.
//
// On Windows the lock is the lock file itself, opened for this process alone
// in the user's local application data (or temporary) folder; the system
// closes it however the holder ends.
class InstanceLock {
public:
    // The lock in the user's runtime folder, or in the first fallback that
    // will take it.
    InstanceLock();
    // The lock in folder, created (private to the user) when missing.
    explicit InstanceLock(const QString& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this instance now holds the lock.
    bool Acquired() const { return fd_ >= 0; }
    // True when another running instance holds it.
    bool HeldElsewhere() const { return heldElsewhere_; }
    // Why the lock could not be taken, when neither of the above.
    const QString& Problem() const { return problem_; }

    // XDG_RUNTIME_DIR, or the per-user folder under the temporary folder.
    static QString RuntimeFolder();
    static QString DefaultRuntimeFolder();

private:
    void Take(const QString& folder);
    int fd_ = -1;
    bool heldElsewhere_ = false;
    QString problem_;
};

} // namespace ui
