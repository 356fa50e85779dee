#pragma once

#include <QColor>
#include <QString>
#include <vector>

class QImage;

namespace artgen {

// Writes uncompressed BMPs with their rows top to bottom, in the two forms
// the program reads. Qt's own BMP writer drops the alpha channel and writes
// rows bottom to top.
class BmpWriter {
public:
    // 32 bits with the alpha channel (BITMAPV5HEADER, BI_BITFIELDS): Qt reads
    // it with its built-in reader, so the program needs no PNG decoder for
    // its window icon. Throws std::runtime_error when the file cannot be
    // written.
    static void Write(const QString& path, const QImage& image);

    // 8 bits with a palette of 256 colours (BITMAPINFOHEADER): indices
    // holds width*height palette indices, row by row from the top. The
    // pixels start on a 4-byte boundary, rows are padded to 4 bytes and the
    // file's size is a multiple of 4, so the program can draw from the
    // pixels where they lie in it.
    static void WriteIndexed(const QString& path, int width, int height,
                             const std::vector<unsigned char>& indices,
                             const std::vector<QRgb>& palette);
};

} // namespace artgen
