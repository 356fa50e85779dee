#pragma once

#include <memory>

class QLockFile;

// One running program per user. The lock lives in the user's runtime folder
// and dies with its process, so a killed or crashed run never blocks the next.
class InstanceLock {
public:
    InstanceLock();
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when no other instance holds the lock (and this one now does).
    bool Acquired() const { return acquired_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool acquired_ = false;
};
