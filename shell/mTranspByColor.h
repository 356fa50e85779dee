#pragma once

#include <cstdint>

class QImage;
class QPalette;
class QWidget;

namespace shell {

// Makes every pixel of keyColour (0x00BBGGRR; high bit set: a system colour)
// see-through and click-through: exactly that colour, where the picture
// drawn over the window's key-coloured background shows it. The outline is
// taken from the picture once.
void TranspByColor(QWidget& window, std::int32_t keyColour, const QImage& picture);

// A system colour (0x80000000 | index of the classic system colour table)
// becomes the 0x00BBGGRR value of the matching palette role; any other value,
// and an index without a counterpart, is returned as it is.
std::int32_t TranslateColour(std::int32_t colour, const QPalette& palette);

// True when libraryName can be found or loaded and exports functionName. A
// library that is already loaded stays as it is; one loaded here is released
// before returning. A bare name ("c", "user32") is completed the platform's
// way.
bool APIExists(const char* functionName, const char* libraryName);

} // namespace shell
