#pragma once

namespace shell {

// Sleeps, letting the toolkit process pending events after each step.
void Wait(float seconds);

} // namespace shell
