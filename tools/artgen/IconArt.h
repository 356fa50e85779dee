#pragma once

class QImage;

namespace artgen {

// The program icon: a miniature of the card's front, simplified so that it
// still reads as an identity card at 16 pixels.
class IconArt {
public:
    static QImage Paint(int size);
    // The large sizes: the card's front itself, scaled down.
    static QImage FromCard(const QImage& front, int size);
};

} // namespace artgen
