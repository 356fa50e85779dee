// Twips: 1/1440 inch, the unit the card's places and the drag arithmetic are
// kept in, so that they mean the same size on a screen of any density.
#pragma once

#include <QScreen>

namespace shell {

inline constexpr double kTwipsPerInch = 1440.0;

// Twips per pixel on a screen, across and down; 15 at 96 dpi, the value used
// when there is no screen.
struct TwipsPerPixel {
    double x = 15;
    double y = 15;
};

inline TwipsPerPixel TwipsPerPixelOf(const QScreen* screen) {
    if (screen == nullptr)
        return {};
    return {kTwipsPerInch / screen->logicalDotsPerInchX(),
            kTwipsPerInch / screen->logicalDotsPerInchY()};
}

} // namespace shell
