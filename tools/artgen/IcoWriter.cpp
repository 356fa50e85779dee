/*
 * Builds a Windows icon file in memory and then writes it out: a six-byte header, one 16-byte
 * directory entry per image, and the image bodies in the same order. Dib turns each image into an
 * indexed bitmap with a palette from Quantizer. The bodies are made before the directory, because
 * each entry needs its body's length and offset. Every pass over the pixels in Dib splits at alpha
 * 128, so palette, colour rows and mask agree on what is see-through.
 */
#include "tools/artgen/IcoWriter.h"

#include "tools/artgen/Quantizer.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <stdexcept>

namespace artgen {
namespace {

// Low byte first, as the format demands, whatever the machine's own byte order: 0x0128 goes out as
// 28 01.
void Put16(QByteArray& out, int v) {
    out.append(char(v & 0xff));
    out.append(char((v >> 8) & 0xff));
}

void Put32(QByteArray& out, quint32 v) {
    Put16(out, int(v & 0xffff));
    Put16(out, int(v >> 16));
}

// One icon image: BITMAPINFOHEADER, 256 palette entries, the colour rows and
// the mask rows, both bottom-up and padded to four bytes.
QByteArray Dib(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int size = image.width();

    // Fixed colours lead the palette, so index 0 is black; the transparent pixels depend on that.
    Quantizer quantizer({qRgb(0, 0, 0)}, 256);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb c = image.pixel(x, y);
            if (qAlpha(c) >= 128) {
                quantizer.Add(c);
            }
        }
    }
    std::vector<QRgb> palette = quantizer.Palette();
    // A picture with few colours gives a shorter palette, but the zero colour count in the header
    // stands for a full table of 256.
    palette.resize(256, qRgb(0, 0, 0));

    QByteArray dib;
    Put32(dib, 40);
    Put32(dib, quint32(size));
    Put32(dib, quint32(2 * size)); // colour rows and mask rows
    Put16(dib, 1);
    Put16(dib, 8);
    for (int i = 0; i < 6; ++i) {
        Put32(dib, 0);
    }
    for (QRgb c : palette) {
        dib.append(char(qBlue(c)));
        dib.append(char(qGreen(c)));
        dib.append(char(qRed(c)));
        dib.append(char(0));
    }
    const int colourStride = (size + 3) / 4 * 4;
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(colourStride, 0);
        for (int x = 0; x < size; ++x) {
            const QRgb c = image.pixel(x, y);
            // Transparent pixels are black in the colour rows, as the mask
            // then leaves the screen unchanged there.
            row[x] = char(qAlpha(c) >= 128 ? Quantizer::Nearest(palette, c) : 0);
        }
        dib.append(row);
    }
    // One bit per pixel in whole four-byte units: size 48 takes 8 bytes, of which 6 carry pixels.
    const int maskStride = ((size + 31) / 32) * 4;
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskStride, 0);
        for (int x = 0; x < size; ++x) {
            if (qAlpha(image.pixel(x, y)) < 128) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        dib.append(row);
    }
    return dib;
}

} // namespace

void IcoWriter::Write(const QString& path, const QList<QImage>& images) {
    QByteArray header;
    Put16(header, 0);
    Put16(header, 1); // icon, not cursor
    Put16(header, int(images.size()));

    QList<QByteArray> bodies;
    for (const QImage& image : images) {
        // The directory has a single byte for each side, so 255 is the largest size that can be
        // stored as itself.
        if (image.width() != image.height() || image.width() > 255) {
            throw std::runtime_error("ico: images must be square and below 256 pixels");
        }
        bodies.append(Dib(image));
    }
    // Bodies start right after the directory: with three images at 6 + 48 = 54.
    quint32 offset = quint32(6 + 16 * images.size());
    QByteArray directory;
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int size = images[i].width();
        directory.append(char(size));
        directory.append(char(size));
        directory.append(char(0)); // 256 colours
        directory.append(char(0));
        Put16(directory, 1);
        Put16(directory, 8);
        Put32(directory, quint32(bodies[i].size()));
        Put32(directory, offset);
        offset += quint32(bodies[i].size());
    }

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("ico: cannot write " + path.toStdString());
    }
    file.write(header);
    file.write(directory);
    for (const QByteArray& body : bodies) {
        file.write(body);
    }
}

} // namespace artgen
