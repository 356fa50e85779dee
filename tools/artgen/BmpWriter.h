#pragma once

#include <QString>

class QImage;

namespace artgen {

// Writes an image as an uncompressed 32-bit BMP with its alpha channel
// (BITMAPV5HEADER, BI_BITFIELDS), rows top to bottom. Qt reads it with its
// built-in reader, so the program needs no PNG decoder for its window icon;
// Qt's own BMP writer drops the alpha channel.
class BmpWriter {
public:
    // Throws std::runtime_error when the file cannot be written.
    static void Write(const QString& path, const QImage& image);
};

} // namespace artgen
