// Lets no file of this process grow beyond a few bytes for as long as it
// lives: every write past the limit fails (the signal the kernel would send
// for it is ignored meanwhile). Both are put back as they were.
#pragma once

#include <csignal>
#include <sys/resource.h>

class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        struct sigaction quiet {};
        quiet.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &quiet, &previousAction_);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit tight = previous_;
        tight.rlim_cur = bytes;
        set_ = ::setrlimit(RLIMIT_FSIZE, &tight) == 0;
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;
    ~ScopedFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        ::sigaction(SIGXFSZ, &previousAction_, nullptr);
    }

    // False when the limit could not be set.
    bool Set() const { return set_; }

private:
    struct sigaction previousAction_ {};
    rlimit previous_{};
    bool set_ = false;
};
