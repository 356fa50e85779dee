// Colours written 0x00BBGGRR: red in the lowest byte, as the card's colours
// and the window's key colour are given.
#pragma once

#include <QColor>

#include <cstdint>

namespace shell {

inline QColor FromBgr(std::uint32_t bgr) {
    return QColor::fromRgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                           static_cast<int>((bgr >> 16) & 0xFF));
}

inline std::uint32_t ToBgr(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.red()) |
           (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16);
}

} // namespace shell
