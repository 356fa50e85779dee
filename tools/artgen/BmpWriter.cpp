#include "tools/artgen/BmpWriter.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <stdexcept>

namespace artgen {
namespace {

void Put16(QByteArray& out, quint16 v) {
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

void Put32(QByteArray& out, quint32 v) {
    Put16(out, quint16(v & 0xffff));
    Put16(out, quint16(v >> 16));
}

constexpr quint32 kFileHeaderSize = 14;
constexpr quint32 kV5HeaderSize = 124;
constexpr quint32 kInfoHeaderSize = 40;

void Save(const QString& path, const QByteArray& bmp) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bmp) != bmp.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

// The file header and the first 40 bytes of the bitmap header, which both
// forms share: rows top to bottom, 96 dpi.
QByteArray Headers(quint32 headerSize, quint32 offset, int width, int height, quint16 bits,
                   quint32 compression, quint32 pixelBytes, quint32 colours) {
    QByteArray bmp;
    bmp.append("BM");
    Put32(bmp, offset + pixelBytes);
    Put32(bmp, 0);
    Put32(bmp, offset);
    Put32(bmp, headerSize);
    Put32(bmp, quint32(width));
    Put32(bmp, quint32(-qint32(height))); // negative: the first row is the top one
    Put16(bmp, 1);                        // planes
    Put16(bmp, bits);
    Put32(bmp, compression);
    Put32(bmp, pixelBytes);
    Put32(bmp, 3780); // 96 dpi
    Put32(bmp, 3780);
    Put32(bmp, colours); // colours used
    Put32(bmp, 0);       // colours important: all
    return bmp;
}

} // namespace

void BmpWriter::Write(const QString& path, const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const quint32 pixelBytes = quint32(image.width()) * quint32(image.height()) * 4;
    const quint32 offset = kFileHeaderSize + kV5HeaderSize;

    QByteArray bmp = Headers(kV5HeaderSize, offset, image.width(), image.height(), 32,
                             3 /* BI_BITFIELDS */, pixelBytes, 0);
    Put32(bmp, 0x00ff0000u); // red, green, blue and alpha masks
    Put32(bmp, 0x0000ff00u);
    Put32(bmp, 0x000000ffu);
    Put32(bmp, 0xff000000u);
    Put32(bmp, 0x73524742u); // 'sRGB'
    for (int i = 0; i < 12; ++i)
        Put32(bmp, 0); // end points and gamma, unused with sRGB
    Put32(bmp, 4);     // LCS_GM_IMAGES
    Put32(bmp, 0);     // profile data
    Put32(bmp, 0);     // profile size
    Put32(bmp, 0);     // reserved

    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            bmp.append(char(qBlue(c)));
            bmp.append(char(qGreen(c)));
            bmp.append(char(qRed(c)));
            bmp.append(char(qAlpha(c)));
        }
    }

    Save(path, bmp);
}

void BmpWriter::WriteIndexed(const QString& path, int width, int height,
                             const std::vector<unsigned char>& indices,
                             const std::vector<QRgb>& palette) {
    if (palette.size() != 256 || indices.size() != size_t(width) * size_t(height)) {
        throw std::runtime_error("indexed picture without 256 colours or with a wrong size");
    }
    const auto stride = quint32((width + 3) / 4 * 4);
    const quint32 pixelBytes = stride * quint32(height);
    // Two bytes of gap after the palette put the pixels on a 4-byte boundary.
    const quint32 offset = (kFileHeaderSize + kInfoHeaderSize + 256 * 4 + 3) / 4 * 4;

    QByteArray bmp =
        Headers(kInfoHeaderSize, offset, width, height, 8, 0 /* BI_RGB */, pixelBytes, 256);
    for (QRgb c : palette) {
        bmp.append(char(qBlue(c)));
        bmp.append(char(qGreen(c)));
        bmp.append(char(qRed(c)));
        bmp.append(char(0));
    }
    bmp.append(QByteArray(int(offset) - bmp.size(), 0));
    for (int y = 0; y < height; ++y) {
        bmp.append(reinterpret_cast<const char*>(indices.data()) + size_t(y) * size_t(width),
                   width);
        bmp.append(QByteArray(int(stride) - width, 0));
    }
    Save(path, bmp);
}

} // namespace artgen
