#pragma once

#include <QColor>
#include <QString>
#include <vector>

namespace artgen {

// Writes one indexed picture as an interlaced GIF89a with a 256-entry global
// palette and a transparent index.
class GifWriter {
public:
    // indices holds width*height palette indices, row by row from the top.
    // Throws std::runtime_error when giflib reports an error.
    static void Write(const QString& path, int width, int height,
                      const std::vector<unsigned char>& indices, const std::vector<QRgb>& palette,
                      int transparentIndex);
};

} // namespace artgen
