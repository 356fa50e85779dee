#include "shell/mTranspByColor.h"

#include "shell/Bgr.h"
#include "shell/NativeWindow.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <QLibrary>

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
    const QColor key = FromBgr(static_cast<std::uint32_t>(keyColour));
    QImage image(size, QImage::Format_RGB32);
    image.fill(key);
    QPainter painter(&image);
    painter.drawImage(0, 0, picture);
    painter.end();
    // Left out of the window: exactly the pixels of the key colour.
    window.setMask(QBitmap::fromImage(image.createMaskFromColor(key.rgb(), Qt::MaskInColor)));
}

} // namespace shell
