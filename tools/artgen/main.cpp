// Draws the card sides and icon and writes them into the assets
// folder given as the first argument. A second argument names a folder for
// enlarged previews to look at.
#include "tools/artgen/BackSide.h"
#include "tools/artgen/BmpWriter.h"
#include "tools/artgen/CardOutline.h"
#include "tools/artgen/CardPainter.h"
#include "tools/artgen/FrontSide.h"
#include "tools/artgen/GifWriter.h"
#include "tools/artgen/IcoWriter.h"
#include "tools/artgen/IconArt.h"
#include "tools/artgen/Quantizer.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "ui/CursorArt.h"

using namespace Qt::StringLiterals;

using namespace artgen;

namespace {

// The icon's sizes, as the package installs them.
constexpr int kIconSizes[] = {MORVIK_ICON_SIZES};
// The sizes the program gives its window, compiled into it as BMPs too.
constexpr int kWindowIconSizes[] = {MORVIK_WINDOW_ICON_SIZES};

constexpr int kTransparentIndex = 255;
constexpr QRgb kTransparentEntry = 0xfffc02fc; // RGB (252, 2, 252)
constexpr QRgb kEdge = 0xffa4a9ad;

bool NearMagenta(QRgb c) {
    const double dr = 255 - qRed(c), dg = qGreen(c), db = 255 - qBlue(c);
    return std::sqrt(dr * dr + dg * dg + db * db) < 128;
}

QRgb Mix(QRgb a, QRgb b, double t) {
    auto ch = [t](int x, int y) {
        return int(std::lround(x * (1 - t) + y * t));
    };
    return qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}

// Puts the painted face inside the outline: the rounded corners get a soft
// edge against the card's rim (or against the shadow at the bottom right),
// the shadow is added and everything outside is left transparent. In a
// picture `scale` times the size each card pixel is a square of scale x scale
// pixels that all take its kind (face, shadow, transparent): the window is
// cut to the outline of the 1x picture at any screen scale, so the larger
// one must be see-through in exactly those squares. Only the soft edge is
// finer.
QImage Compose(const QImage& painted, const CardOutline& outline, int scale) {
    const QImage face = painted.convertToFormat(QImage::Format_ARGB32);
    QImage card(face.size(), QImage::Format_ARGB32);
    for (int y = 0; y < card.height(); ++y) {
        for (int x = 0; x < card.width(); ++x) {
            const int cx = x / scale, cy = y / scale;
            if (outline.IsFace(cx, cy)) {
                QRgb c = face.pixel(x, y);
                const double cover =
                    outline.FaceCoverage(double(x) / scale, double(y) / scale, 1.0 / scale);
                if (cover < 1) {
                    const bool overShadow = cx > 300 && cy > 200;
                    c = Mix(c, overShadow ? CardOutline::kShadow : kEdge, (1 - cover) * 0.9);
                }
                card.setPixel(x, y, c);
            } else if (outline.IsShadow(cx, cy)) {
                card.setPixel(x, y, CardOutline::kShadow);
            } else {
                card.setPixel(x, y, 0);
            }
        }
    }
    return card;
}

// Maps the card to the palette. Inside `photo` the colours are dithered
// (Floyd-Steinberg), as printed photos are, so the portrait's soft shading
// does not break into bands; everywhere else each pixel takes its nearest
// colour, which keeps text and lines crisp.
void WriteGif(const QString& path, const QImage& card, const QRect& photo) {
    Quantizer quantizer({CardOutline::kShadow, CardPainter::kValueInk, CardPainter::kCaptionInk,
                         0xff101114, 0xffffffff},
                        255);
    for (int y = 0; y < card.height(); ++y) {
        for (int x = 0; x < card.width(); ++x) {
            if (qAlpha(card.pixel(x, y)) == 255) {
                quantizer.Add(card.pixel(x, y));
            }
        }
    }
    std::vector<QRgb> palette = quantizer.Palette();
    for (QRgb c : palette) {
        if (NearMagenta(c)) {
            throw std::runtime_error("palette colour near magenta");
        }
    }
    // Spare entries repeat the last colour; the transparent entry ends it.
    palette.resize(255, palette.back());
    palette.push_back(kTransparentEntry);

    const std::vector<QRgb> opaque(palette.begin(), palette.begin() + kTransparentIndex);
    std::unordered_map<QRgb, unsigned char> mapped;
    auto nearest = [&](QRgb c) {
        auto found = mapped.find(c);
        if (found == mapped.end()) {
            const auto index = static_cast<unsigned char>(Quantizer::Nearest(opaque, c));
            found = mapped.emplace(c, index).first;
        }
        return found->second;
    };
    // Error carried to the current and the next row, per channel.
    std::vector<std::array<double, 3>> error(size_t(card.width() + 2)), next(error.size());
    std::vector<unsigned char> indices;
    indices.reserve(size_t(card.width() * card.height()));
    for (int y = 0; y < card.height(); ++y) {
        std::fill(next.begin(), next.end(), std::array<double, 3>{});
        for (int x = 0; x < card.width(); ++x) {
            const QRgb c = card.pixel(x, y);
            if (qAlpha(c) == 0) {
                indices.push_back(kTransparentIndex);
            } else if (!photo.contains(x, y)) {
                indices.push_back(nearest(c));
            } else {
                const auto& e = error[size_t(x + 1)];
                auto ch = [](double v) {
                    return std::clamp(int(std::lround(v)), 0, 255);
                };
                const QRgb wanted =
                    qRgb(ch(qRed(c) + e[0]), ch(qGreen(c) + e[1]), ch(qBlue(c) + e[2]));
                const unsigned char index = nearest(wanted);
                indices.push_back(index);
                const QRgb got = palette[index];
                const double diff[3] = {double(qRed(wanted) - qRed(got)),
                                        double(qGreen(wanted) - qGreen(got)),
                                        double(qBlue(wanted) - qBlue(got))};
                for (int k = 0; k < 3; ++k) {
                    error[size_t(x + 2)][size_t(k)] += diff[k] * 7 / 16;
                    next[size_t(x)][size_t(k)] += diff[k] * 3 / 16;
                    next[size_t(x + 1)][size_t(k)] += diff[k] * 5 / 16;
                    next[size_t(x + 2)][size_t(k)] += diff[k] * 1 / 16;
                }
            }
        }
        std::swap(error, next);
    }
    GifWriter::Write(path, card.width(), card.height(), indices, palette, kTransparentIndex);
}

// Reads the written picture back the way the program will and checks that
// the outline survived: transparent exactly where the outline says.
QImage CheckGif(const QString& path, const CardOutline& outline, int scale) {
    QImage image(path);
    if (image.isNull() || image.width() != CardOutline::kWidth * scale ||
        image.height() != CardOutline::kHeight * scale) {
        throw std::runtime_error("cannot read back " + path.toStdString());
    }
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if ((qAlpha(c) == 0) != outline.IsTransparent(x / scale, y / scale)) {
                throw std::runtime_error("transparency differs at " + std::to_string(x) + "," +
                                         std::to_string(y));
            }
            if (qAlpha(c) != 0 && NearMagenta(c)) {
                throw std::runtime_error("card colour near magenta");
            }
        }
    }
    return image;
}

void Save(const QImage& image, const QString& path) {
    QImageWriter writer(path);
    if (!writer.write(image)) {
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 writer.errorString().toStdString());
    }
}

// An enlarged copy over a desktop-like grey, for looking at the result.
void Preview(const QImage& image, const QString& path, int zoom, QColor behind) {
    QImage shown(image.size() * zoom, QImage::Format_RGB32);
    shown.fill(behind);
    QPainter p(&shown);
    p.drawImage(QRect(QPoint(0, 0), shown.size()), image);
    p.end();
    Save(shown, path);
}

void Run(const QString& assets, const QString& previews) {
    for (const char* family : {"OCR B", "DejaVu Sans", "DejaVu Sans Mono"}) {
        if (!QFontDatabase::families().contains(QString::fromUtf8(family))) {
            throw std::runtime_error(std::string("font missing: ") + family);
        }
    }
    const CardOutline outline;
    outline.Verify();
    const QDir out(assets);

    // Each side at its own size and at twice that for screens of a higher
    // pixel ratio: the same drawing, painted again rather than enlarged.
    QImage frontGif, backGif;
    for (int scale : {1, 2}) {
        const QString suffix = scale == 1 ? QString() : u"@%1x"_s.arg(scale);
        const QString frontPath = out.filePath(u"card-front"_s + suffix + u".gif"_s);
        const QString backPath = out.filePath(u"card-back"_s + suffix + u".gif"_s);
        const QRect photo(FrontSide::kPortrait.toAlignedRect().topLeft() * scale,
                          FrontSide::kPortrait.toAlignedRect().size() * scale);
        WriteGif(frontPath, Compose(FrontSide::Paint(scale), outline, scale), photo);
        WriteGif(backPath, Compose(BackSide::Paint(scale), outline, scale), QRect());
        const QImage frontRead = CheckGif(frontPath, outline, scale);
        const QImage backRead = CheckGif(backPath, outline, scale);
        if (scale == 1) {
            frontGif = frontRead;
            backGif = backRead;
        } else if (!previews.isEmpty()) {
            QDir().mkpath(previews);
            Preview(frontRead, QDir(previews).filePath(u"front@2x.png"_s), 1,
                    QColor(128, 128, 128));
            Preview(backRead, QDir(previews).filePath(u"back@2x.png"_s), 1, QColor(128, 128, 128));
        }
    }

    QList<QImage> icoImages;
    for (int size : kIconSizes) {
        const QImage icon = size >= 128 ? IconArt::FromCard(frontGif, size) : IconArt::Paint(size);
        Save(icon, out.filePath(u"morvik-%1.png"_s.arg(size)));
        if (std::find(std::begin(kWindowIconSizes), std::end(kWindowIconSizes), size) !=
            std::end(kWindowIconSizes)) {
            BmpWriter::Write(out.filePath(u"morvik-%1.bmp"_s.arg(size)), icon);
        }
        if (size <= 48) {
            icoImages.append(icon);
        }
    }
    IcoWriter::Write(out.filePath(u"morvik.ico"_s), icoImages);

    std::printf("outline: 321 transparent pixels, shadow on both edges\n");
    std::printf("wrote card pictures (1x and 2x) and icon (.ico, %zu PNGs, %zu BMPs) into %s\n",
                std::size(kIconSizes), std::size(kWindowIconSizes),
                qPrintable(QDir(assets).absolutePath()));

    if (!previews.isEmpty()) {
        QDir().mkpath(previews);
        const QDir pv(previews);
        Preview(frontGif, pv.filePath(u"front.png"_s), 1, QColor(128, 128, 128));
        Preview(backGif, pv.filePath(u"back.png"_s), 1, QColor(128, 128, 128));
        Preview(frontGif, pv.filePath(u"front-x3.png"_s), 3, QColor(128, 128, 128));
        Preview(backGif, pv.filePath(u"back-x3.png"_s), 3, QColor(128, 128, 128));
        for (int size : kIconSizes) {
            const QImage icon(out.filePath(u"morvik-%1.png"_s.arg(size)));
            Preview(icon, pv.filePath(u"icon-%1.png"_s.arg(size)), std::max(1, 128 / size),
                    QColor(70, 90, 120));
        }
        Preview(ui::artwork::CursorArt::InvertingArrow(), pv.filePath(u"cursor-invert-x8.png"_s), 8,
                QColor(180, 220, 180));
        Preview(ui::artwork::CursorArt::WhiteArrow(), pv.filePath(u"cursor-white-x8.png"_s), 8,
                QColor(180, 220, 180));
        Preview(ui::artwork::CursorArt::Hand(), pv.filePath(u"cursor-hand-x8.png"_s), 8,
                QColor(180, 220, 180));
    }
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <assets folder> [<preview folder>]\n", argv[0]);
        return 2;
    }
    try {
        Run(QString::fromLocal8Bit(argv[1]),
            argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "morvik_artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
