/*
 * Waits by blocking the calling thread in sleeps of at most a second, so Qt events that arrive
 * meanwhile are held up until the current sleep ends.
 */
#include "shell/mWait.h"

#include <QCoreApplication>
#include <QThread>

#include <cmath>

namespace shell {

WaitSteps SplitWait(float seconds) {
    // NaN and negatives wait nothing; the whole seconds must fit 16 bits.
    const float longest = std::nextafter(32768.0f, 0.0f);
    // Negated so that NaN, for which every comparison is false, also becomes 0.
    if (!(seconds > 0))
        seconds = 0;
    if (seconds > longest)
        seconds = longest;
    WaitSteps steps;
    steps.seconds = static_cast<std::int16_t>(seconds);
    // For example, 1.9996 gives 1 s and 1000 ms.
    steps.ms = static_cast<std::int16_t>(std::nearbyint((seconds - steps.seconds) * 1000.0));
    return steps;
}

void Wait(float seconds) {
    const WaitSteps steps = SplitWait(seconds);
    for (int i = 0; i < steps.seconds; ++i) {
        QThread::msleep(1000);
        QCoreApplication::processEvents();
    }
    QThread::msleep(static_cast<unsigned long>(steps.ms));
    QCoreApplication::processEvents();
}

} // namespace shell
