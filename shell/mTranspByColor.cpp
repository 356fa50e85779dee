#include "shell/mTranspByColor.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <array>
#include <cstring>
#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <dlfcn.h>
#include <link.h>
#endif

namespace shell {

namespace {

constexpr std::uint32_t SystemColourFlag = 0x80000000u;

QColor FromBgr(std::int32_t colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

std::int32_t ToBgr(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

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
            return ToBgr(palette.color(entry.group, entry.role));
    }
    return colour;
}

int BufferWidth(int clientWidth) {
    return 4 * (clientWidth / 4) + 4;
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

} // namespace

std::vector<QRect> RegionFromPicture(const QImage& image, std::int32_t keyColour) {
    const int sw = image.width();
    const int sh = image.height();
    std::vector<QRect> runs;

    // A 32-bit image without alpha, as the window's picture is, is read where
    // it lies: copying it first would cost the card's start-up more than the
    // scan itself.
    if (image.format() == QImage::Format_RGB32) {
        for (int y = 0; y < sh; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            AddRuns(runs, y, sw, keyColour, [row](int x) {
                return static_cast<std::int32_t>(qRed(row[x]) | (qGreen(row[x]) << 8) |
                                                 (qBlue(row[x]) << 16));
            });
        }
        return runs;
    }

    // One block copy into blue-green-red rows with a spare column and row,
    // zeroed first, so the scan below can look one pixel past the right edge.
    QImage buffer(BufferWidth(sw), sh + 1, QImage::Format_BGR888);
    buffer.fill(Qt::black);
    const QImage source = image.convertToFormat(QImage::Format_BGR888);
    for (int y = 0; y < sh; ++y)
        std::memcpy(buffer.scanLine(y), source.constScanLine(y), 3 * static_cast<size_t>(sw));

    for (int y = 0; y < sh; ++y) {
        const uchar* row = buffer.constScanLine(y);
        AddRuns(runs, y, sw, keyColour, [row](int x) {
            return static_cast<std::int32_t>(row[3 * x + 2] | (row[3 * x + 1] << 8) |
                                             (row[3 * x] << 16));
        });
    }
    return runs;
}

bool APIExists(const char* functionName, const char* libraryName) {
#ifdef Q_OS_WIN
    HMODULE handle = GetModuleHandleA(libraryName);
    bool loadedHere = false;
    if (handle == nullptr) {
        handle = LoadLibraryA(libraryName);
        if (handle == nullptr)
            return false;
        loadedHere = true;
    }
    const bool found = GetProcAddress(handle, functionName) != nullptr;
    if (loadedHere)
        FreeLibrary(handle);
    return found;
#else
    // A bare name ("c") means lib<name>.so with whatever version suffix is
    // loaded, or lib<name>.so when it has to be loaded here.
    std::string file = libraryName;
    const bool bare = file.find('/') == std::string::npos && file.find(".so") == std::string::npos;
    if (bare) {
        struct Search {
            std::string prefix;
            std::string found;
        } search{"lib" + file + ".so", {}};
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* data) {
                auto* s = static_cast<Search*>(data);
                const char* slash = std::strrchr(info->dlpi_name, '/');
                const std::string base = slash != nullptr ? slash + 1 : info->dlpi_name;
                if (base == s->prefix || base.rfind(s->prefix + ".", 0) == 0) {
                    s->found = info->dlpi_name;
                    return 1;
                }
                return 0;
            },
            &search);
        file = search.found.empty() ? search.prefix : search.found;
    }

    // RTLD_NOLOAD only takes a further reference to a library already there;
    // giving it back afterwards leaves that library exactly as it was.
    void* handle = dlopen(file.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr)
        handle = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr)
        return false;
    const bool found = dlsym(handle, functionName) != nullptr;
    dlclose(handle);
    return found;
#endif
}

void TranspByColor(QWidget& window, std::int32_t keyColour, const QImage& picture) {
    if (keyColour < 0)
        keyColour = TranslateColour(keyColour, QGuiApplication::palette());

#ifdef Q_OS_WIN
    if (APIExists("SetLayeredWindowAttributes", "user32")) {
        // The colour key follows every later picture, so the card may turn
        // over without another call.
        const auto hwnd = reinterpret_cast<HWND>(window.winId());
        const LONG style = GetWindowLongA(hwnd, GWL_EXSTYLE);
        SetWindowLongA(hwnd, GWL_EXSTYLE, style | WS_EX_LAYERED);
        SetLayeredWindowAttributes(hwnd, static_cast<COLORREF>(keyColour), 0, LWA_COLORKEY);
        return;
    }
#endif

    // The window shows the picture over its key-coloured background; the area
    // the picture leaves uncovered is background too.
    const QSize size = window.size().isEmpty() ? picture.size() : window.size();
    // An opaque picture that covers the whole window is already what it shows.
    QImage image = picture;
    if (picture.format() != QImage::Format_RGB32 || picture.size() != size) {
        image = QImage(size, QImage::Format_RGB32);
        image.fill(FromBgr(keyColour));
        QPainter painter(&image);
        painter.drawImage(0, 0, picture);
    }
    const std::vector<QRect> runs = RegionFromPicture(image, keyColour);
    QRegion region;
    region.setRects(runs.data(), static_cast<int>(runs.size()));
    window.setMask(region);
}

} // namespace shell
