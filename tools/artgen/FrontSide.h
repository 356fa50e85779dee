#pragma once

#include <QRectF>

class QImage;

namespace artgen {

// The front of the specimen card: heading, document number, portrait,
// personal data, card access number, signature and the overprint.
class FrontSide {
public:
    // Where the portrait is.
    static constexpr QRectF kPortrait{12, 48, 152, 200};

    // The face as painted, 403 x 256 times `scale`, before the outline is
    // applied.
    static QImage Paint(int scale);
};

} // namespace artgen
