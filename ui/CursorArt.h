#pragma once

class QImage;

namespace ui {

namespace artwork {

// The three mouse cursors, 32 x 32, drawn pixel by pixel. Each image uses
// four kinds of pixel: transparent, black, white and (semi-transparent grey)
// "inverts the screen"; its hot spot is the image's text "HotSpot", "x,y".
// The program draws them itself: a picture file would page in a decoder
// for three small pixel maps.
class CursorArt {
public:
    static QImage InvertingArrow();
    static QImage WhiteArrow();
    static QImage Hand();

    static constexpr unsigned kInvert = 0x80808080;
};

} // namespace artwork

} // namespace ui
