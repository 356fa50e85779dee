#pragma once

#include <cstdint>

class QImage;
class QWidget;

namespace shell {

// Makes every pixel of keyColour (0x00BBGGRR; high bit set: a system colour)
// see-through and click-through. picture is the window's image composed over
// the key colour; the outline is taken from it once.
void TranspByColor(QWidget& window, std::int32_t keyColour, const QImage& picture);

} // namespace shell
