// Times a program from its start to the first frame it paints on the X
// server, from outside: the program is not told it is being watched.
#pragma once

#include <optional>
#include <string>

namespace bench {

struct StartupSample {
    double firstFrameMs;  // from just before the process starts to its first painted frame
    double frameRssMiB;   // the process's peak resident memory up to that frame
    double settledRssMiB; // its peak resident memory until it was stopped
};

// A connection to the X server named by DISPLAY that watches for new
// top-level windows and the drawing into them.
class StartupProbe {
public:
    StartupProbe();
    ~StartupProbe();
    StartupProbe(const StartupProbe&) = delete;
    StartupProbe& operator=(const StartupProbe&) = delete;

    // Empty when the server cannot be reached or lacks the DAMAGE extension.
    const std::string& Error() const { return error_; }

    // Starts program with a settings store and runtime folder of its own,
    // waits for its window's first frame, lets it run settleMs more
    // (so that work it put off until after the frame counts towards its
    // memory) and stops it. Empty on failure, with the reason in Error().
    std::optional<StartupSample> Run(const std::string& program, int settleMs);

private:
    struct Connection;
    Connection* x_ = nullptr;
    std::string error_;
};

} // namespace bench
