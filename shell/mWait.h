#pragma once

#include <cstdint>

namespace shell {

// Sleeps, letting the toolkit process pending events after each step.
void Wait(float seconds);

// How Wait divides its time: whole seconds, each a sleep of its own, then the
// remaining milliseconds (rounded, halves to even, so they may reach 1000).
// Negative values count as 0, 32768 and more as just below 32768.
struct WaitSteps {
    std::int16_t seconds = 0;
    std::int16_t ms = 0;
};
WaitSteps SplitWait(float seconds);

} // namespace shell
