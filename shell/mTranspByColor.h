#pragma once

#include <cstdint>
#include <vector>

class QImage;
class QPalette;
class QRect;
class QWidget;

namespace shell {

// Makes every pixel of keyColour (0x00BBGGRR; high bit set: a system colour)
// see-through and click-through. picture is the window's image composed over
// the key colour; the outline is taken from it once.
void TranspByColor(QWidget& window, std::int32_t keyColour, const QImage& picture);

// One rectangle (one pixel tall) per maximal horizontal run of pixels that
// differ from keyColour (0x00BBGGRR, exact match only), top row first and
// left to right within a row. image is the window's client area; its alpha
// is not looked at.
std::vector<QRect> RegionFromPicture(const QImage& image, std::int32_t keyColour);

// The runs of RegionFromPicture with every row that repeats the runs of the
// row above joined to it: the same area in bands, as few as the outline
// allows, each band's rectangles of one height.
std::vector<QRect> JoinRows(const std::vector<QRect>& runs);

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
