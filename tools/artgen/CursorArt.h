#pragma once

class QImage;

namespace artgen {

// The three mouse cursors, 32 x 32, drawn pixel by pixel. Each image uses
// four kinds of pixel: transparent, black, white and (semi-transparent grey)
// "inverts the screen"; its hot spot is stored in the image's text "HotSpot"
// as "x,y", so it travels with the picture into the PNG file.
class CursorArt {
public:
    static QImage InvertingArrow();
    static QImage WhiteArrow();
    static QImage Hand();

    static constexpr unsigned kInvert = 0x80808080;
};

} // namespace artgen
