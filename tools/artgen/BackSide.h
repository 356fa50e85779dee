#pragma once

class QImage;

namespace artgen {

// The back of the specimen card: eye colour, height, date of issue, address,
// authority, the religious name or pseudonym, the chip symbol, the overprint
// with its band of small print, and the three lines of the machine-readable
// zone.
class BackSide {
public:
    // The text of the three lines, as printed.
    static const char* const kMrz[3];
    // First and last pixel row of each line's ink.
    static const int kMrzRows[3][2];
    // Columns the 30 character cells span (left edge of the first, right edge
    // of the last).
    static constexpr int kMrzLeft = 18;
    static constexpr int kMrzRight = 382;

    // The face as painted, 403 x 256 times `scale`, before the outline is
    // applied. Throws std::runtime_error when the MRZ ink misses its rows.
    static QImage Paint(int scale);
};

} // namespace artgen
