// Times keystrokes in this process: from a key delivered to the window to
// the moment the event loop has painted what the key changed.
#pragma once

#include <optional>
#include <string>

namespace bench {

struct KeystrokeSpread {
    double medianMs;
    double p99Ms;
    int keys; // timed keys
};

// Both specimen sets typed into the card's fields, each judged correct and
// cleared with Esc; the card runs as the program runs it, on the X server.
std::optional<KeystrokeSpread> CardKeystrokes(int rounds, std::string* error);

// The same keys into a bare line edit of a bare window.
std::optional<KeystrokeSpread> FloorKeystrokes(int rounds, std::string* error);

} // namespace bench
