/*
 * Encodes an indexed picture as an interlaced GIF with giflib. The calls follow the order of
 * blocks in the file: screen descriptor with the global palette, graphics control extension, image
 * descriptor, then the rows. A failed write step closes the handle and throws std::runtime_error,
 * leaving on disk whatever was already written.
 */
#include "tools/artgen/GifWriter.h"

#include <QFile>
#include <gif_lib.h>
#include <stdexcept>
#include <string>

namespace artgen {
namespace {

void Check(int result, GifFileType* gif, const char* step) {
    if (result != GIF_OK) {
        // The code is read before closing, because EGifCloseFile frees `gif`.
        const int code = gif->Error;
        int ignored = 0;
        EGifCloseFile(gif, &ignored);
        throw std::runtime_error(std::string("gif: ") + step + ": " + GifErrorString(code));
    }
}

} // namespace

void GifWriter::Write(const QString& path, int width, int height,
                      const std::vector<unsigned char>& indices, const std::vector<QRgb>& palette,
                      int transparentIndex) {
    // These sizes keep the palette loop and the row copies below within their vectors.
    if (palette.size() != 256 || indices.size() != size_t(width) * size_t(height)) {
        throw std::runtime_error("gif: wrong palette or picture size");
    }
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.toLocal8Bit().constData(), false, &error);
    if (gif == nullptr) {
        throw std::runtime_error(std::string("gif: open: ") + GifErrorString(error));
    }
    // Selects GIF89a, the version with the extension block that carries transparency. It has to
    // precede the screen descriptor, which writes the version.
    EGifSetGifVersion(gif, true);

    GifColorType colours[256];
    for (int i = 0; i < 256; ++i) {
        colours[i].Red = GifByteType(qRed(palette[size_t(i)]));
        colours[i].Green = GifByteType(qGreen(palette[size_t(i)]));
        colours[i].Blue = GifByteType(qBlue(palette[size_t(i)]));
    }
    ColorMapObject* map = GifMakeMapObject(256, colours);
    // The result is kept and checked only after the map is freed, since Check may throw and the
    // map would leak. giflib holds its own copy. The transparent index also serves as the
    // background colour.
    const int screen = EGifPutScreenDesc(gif, width, height, 8, transparentIndex, map);
    GifFreeMapObject(map);
    Check(screen, gif, "screen");

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.UserInputFlag = false;
    control.DelayTime = 0;
    control.TransparentColor = transparentIndex;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension), gif, "control");

    // `true` marks the image as interlaced, which must agree with the row order below; the null
    // map means the global palette applies.
    Check(EGifPutImageDesc(gif, 0, 0, width, height, true, nullptr), gif, "image");
    // giflib takes the rows in the order they are stored: the four
    // interlace passes one after the other.
    constexpr int kStart[4] = {0, 4, 2, 1};
    constexpr int kStep[4] = {8, 8, 4, 2};
    std::vector<GifPixelType> row(static_cast<size_t>(width));
    for (int pass = 0; pass < 4; ++pass) {
        // For height 10 the passes write rows 0 8, then 4, then 2 6, then 1 3 5 7 9, so each row
        // is written once.
        for (int y = kStart[pass]; y < height; y += kStep[pass]) {
            std::copy_n(indices.begin() + long(y) * width, width, row.begin());
            Check(EGifPutLine(gif, row.data(), width), gif, "row");
        }
    }
    // Check is not used here, as it would read and close a handle that is already freed.
    if (EGifCloseFile(gif, &error) != GIF_OK) {
        throw std::runtime_error(std::string("gif: close: ") + GifErrorString(error));
    }
    // giflib creates the file readable by its owner only.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

} // namespace artgen
