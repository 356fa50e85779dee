// Watches a program from outside, through the X server and /proc: the
// program is not told it is being watched. Times its start to the first frame
// it paints, reads its memory once it has settled and, for the card, times
// its quit from the key to the front picture on the screen.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace bench {

struct StartupSample {
    double firstFrameMs;    // from just before the process starts to its first painted frame
    double frameRssMiB;     // the process's peak resident memory up to that frame
    double settledRssMiB;   // its resident memory at the settle time after its start
    double privateDirtyMiB; // of that, the pages it wrote that no other process shares
    double peakRssMiB;      // its peak resident memory until it ended
    // Only when the run quits the program with Esc:
    std::optional<double> backRssMiB; // resident memory with the back view shown, before the Esc
    std::optional<double> quitMs;     // from the Esc to the front picture on the screen
    std::optional<int> settingsSaves; // new contents of the settings files during the quit
    std::optional<int> filesWritten;  // files written there, locks and temporaries included
};

struct RunOptions {
    int settleMs = 2000; // after the start, when the memory is read
    // Quit with Esc once the card shows its back, instead of ending the
    // process with a signal.
    bool quitWithEsc = false;
};

// A connection to the X server named by DISPLAY that watches for new
// top-level windows and the drawing into them.
class StartupProbe {
public:
    StartupProbe();
    ~StartupProbe();
    StartupProbe(const StartupProbe&) = delete;
    StartupProbe& operator=(const StartupProbe&) = delete;

    // Empty when the server cannot be reached or lacks the DAMAGE or XTEST
    // extension.
    const std::string& Error() const { return error_; }

    // Starts program with a settings store and runtime folder of its own,
    // waits for its window's first frame, reads its memory at the settle time
    // and ends it. Empty on failure, with the reason in Error().
    std::optional<StartupSample> Run(const std::string& program, const RunOptions& options);

private:
    struct Connection;
    // Disconnects from the server and frees the connection's state.
    struct Disconnect {
        void operator()(Connection* x) const;
    };
    std::unique_ptr<Connection, Disconnect> x_;
    std::string error_;
};

} // namespace bench
