#include "shell/mTranspByColor.h"

#include "shell/Bgr.h"
#include "shell/NativeWindow.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include <QLibrary>

#include <algorithm>
#include <array>

namespace shell {

namespace {

constexpr std::uint32_t SystemColourFlag = 0x80000000u;

struct SystemColour {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The classic system colour indices and the palette roles that play their part
// on this desktop.
constexpr std::array<SystemColour, 30> SystemColours{{
    {0, QPalette::Active, QPalette::Button},             // scroll bar
    {1, QPalette::Active, QPalette::Window},             // desktop
    {2, QPalette::Active, QPalette::Highlight},          // active caption
    {3, QPalette::Inactive, QPalette::Highlight},        // inactive caption
    {4, QPalette::Active, QPalette::Window},             // menu
    {5, QPalette::Active, QPalette::Base},               // window
    {6, QPalette::Active, QPalette::Shadow},             // window frame
    {7, QPalette::Active, QPalette::WindowText},         // menu text
    {8, QPalette::Active, QPalette::Text},               // window text
    {9, QPalette::Active, QPalette::HighlightedText},    // caption text
    {10, QPalette::Active, QPalette::Window},            // active border
    {11, QPalette::Inactive, QPalette::Window},          // inactive border
    {12, QPalette::Active, QPalette::Dark},              // application workspace
    {13, QPalette::Active, QPalette::Highlight},         // highlight
    {14, QPalette::Active, QPalette::HighlightedText},   // highlighted text
    {15, QPalette::Active, QPalette::Button},            // button face
    {16, QPalette::Active, QPalette::Dark},              // button shadow
    {17, QPalette::Disabled, QPalette::Text},            // grey text
    {18, QPalette::Active, QPalette::ButtonText},        // button text
    {19, QPalette::Inactive, QPalette::HighlightedText}, // inactive caption text
    {20, QPalette::Active, QPalette::Light},             // button highlight
    {21, QPalette::Active, QPalette::Shadow},            // 3-D dark shadow
    {22, QPalette::Active, QPalette::Midlight},          // 3-D light
    {23, QPalette::Active, QPalette::ToolTipText},       // info text
    {24, QPalette::Active, QPalette::ToolTipBase},       // info background
    {26, QPalette::Active, QPalette::Link},              // hot-tracked item
    {27, QPalette::Active, QPalette::Highlight},         // active caption gradient
    {28, QPalette::Inactive, QPalette::Highlight},       // inactive caption gradient
    {29, QPalette::Active, QPalette::Highlight},         // menu highlight
    {30, QPalette::Active, QPalette::Window},            // menu bar
}};

} // namespace

std::int32_t TranslateColour(std::int32_t colour, const QPalette& palette) {
    const auto value = static_cast<std::uint32_t>(colour);
    if ((value & 0xFFFFFF00u) != SystemColourFlag)
        return colour;
    const int index = static_cast<int>(value & 0xFFu);
    for (const SystemColour& entry : SystemColours) {
        if (entry.index == index)
            return static_cast<std::int32_t>(ToBgr(palette.color(entry.group, entry.role)));
    }
    return colour;
}

namespace {

// One rectangle per maximal run of pixels that differ from keyColour in row y.
template <typename Pixel>
void AddRuns(std::vector<QRect>& runs, int y, int width, std::int32_t keyColour, Pixel pixel) {
    int x = 0;
    while (x < width) {
        while (x < width && pixel(x) == keyColour)
            ++x;
        const int start = x;
        while (x < width && pixel(x) != keyColour)
            ++x;
        if (x > start)
            runs.emplace_back(start, y, x - start, 1);
    }
}

std::int32_t Bgr(QRgb pixel) {
    return static_cast<std::int32_t>(qRed(pixel) | (qGreen(pixel) << 8) | (qBlue(pixel) << 16));
}

} // namespace

std::vector<QRect> RegionFromPicture(const QImage& image, std::int32_t keyColour) {
    std::vector<QRect> runs;
    // The card's sides are held as 8-bit pictures, 32-bit images without
    // alpha are what a window paints; both are read where they lie: a
    // converted copy would cost the card's start-up more than the scan
    // itself. Any other image is converted once.
    if (image.format() == QImage::Format_Indexed8) {
        std::array<std::int32_t, 256> colours{};
        for (int i = 0; i < std::min(image.colorCount(), 256); ++i)
            colours[static_cast<std::size_t>(i)] = Bgr(image.color(i));
        for (int y = 0; y < image.height(); ++y) {
            const uchar* row = image.constScanLine(y);
            AddRuns(runs, y, image.width(), keyColour,
                    [row, &colours](int x) { return colours[row[x]]; });
        }
        return runs;
    }
    const QImage rgb = image.format() == QImage::Format_RGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        AddRuns(runs, y, rgb.width(), keyColour, [row](int x) { return Bgr(row[x]); });
    }
    return runs;
}

std::vector<QRect> JoinRows(const std::vector<QRect>& runs) {
    std::vector<QRect> bands;
    bands.reserve(runs.size());
    std::size_t band = 0; // first rectangle of the last band in bands
    for (std::size_t row = 0; row < runs.size();) {
        std::size_t end = row;
        while (end < runs.size() && runs[end].top() == runs[row].top())
            ++end;
        const std::size_t count = end - row;
        const bool joins =
            !bands.empty() && bands.size() - band == count &&
            bands[band].bottom() + 1 == runs[row].top() &&
            std::equal(runs.begin() + static_cast<std::ptrdiff_t>(row),
                       runs.begin() + static_cast<std::ptrdiff_t>(end),
                       bands.begin() + static_cast<std::ptrdiff_t>(band),
                       [](const QRect& run, const QRect& above) {
                           return run.left() == above.left() && run.right() == above.right();
                       });
        if (joins) {
            for (std::size_t i = band; i < bands.size(); ++i)
                bands[i].setBottom(runs[row].bottom());
        } else {
            band = bands.size();
            bands.insert(bands.end(), runs.begin() + static_cast<std::ptrdiff_t>(row),
                         runs.begin() + static_cast<std::ptrdiff_t>(end));
        }
        row = end;
    }
    return bands;
}

bool APIExists(const char* functionName, const char* libraryName) {
    // Loading takes one more reference to a library that is there already and
    // unloading gives it back, so such a library stays exactly as it was.
    QLibrary library(LibraryFile(libraryName));
    if (!library.load())
        return false;
    const bool found = library.resolve(functionName) != nullptr;
    library.unload();
    return found;
}

void TranspByColor(QWidget& window, std::int32_t keyColour, const QImage& picture) {
    if (keyColour < 0)
        keyColour = TranslateColour(keyColour, QGuiApplication::palette());

    // Where the window system keys out a colour itself, the key follows every
    // later picture, so the card may turn over without another call.
    if (NativeColourKey(window, static_cast<std::uint32_t>(keyColour)))
        return;

    // The window shows the picture over its key-coloured background; the area
    // the picture leaves uncovered is background too.
    const QSize size = window.size().isEmpty() ? picture.size() : window.size();
    // An opaque picture that covers the whole window is already what it shows.
    const auto opaque = [](const QImage& p) {
        if (p.format() == QImage::Format_RGB32)
            return true;
        if (p.format() != QImage::Format_Indexed8)
            return false;
        const QList<QRgb> colours = p.colorTable();
        return std::all_of(colours.cbegin(), colours.cend(),
                           [](QRgb c) { return qAlpha(c) == 255; });
    };
    QImage image = picture;
    if (!opaque(picture) || picture.size() != size) {
        image = QImage(size, QImage::Format_RGB32);
        image.fill(FromBgr(static_cast<std::uint32_t>(keyColour)));
        QPainter painter(&image);
        painter.drawImage(0, 0, picture);
    }
    const std::vector<QRect> bands = JoinRows(RegionFromPicture(image, keyColour));
    QRegion region;
    region.setRects(bands.data(), static_cast<int>(bands.size()));
    // The outline goes to the window system alone. Given to the widget, Qt
    // would also clip every repaint of every control against it, a tenth of
    // the work of a keystroke, for pixels the window system discards anyway.
    window.winId();
    window.windowHandle()->setMask(region);
}

} // namespace shell
