#include "shell/mTranspByColor.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QRegion>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::int32_t Magenta = 0x00FF00FF;
const QColor Key(255, 0, 255);
const QColor NearKey(252, 2, 252);
const QColor Card(210, 225, 200);

// One image row per string: 'k' key colour, 'n' near-magenta, '.' card.
QImage Rows(const std::vector<std::string>& rows) {
    QImage image(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()),
                 QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const char c = rows[y][x];
            image.setPixelColor(x, y, c == 'k' ? Key : c == 'n' ? NearKey : Card);
        }
    }
    return image;
}

// A card of 403 x 256 with rounded corners over the key colour; 403 wide,
// a width that is no whole number of 4-byte words.
QImage RoundedCard() {
    QImage card(403, 256, QImage::Format_RGB32);
    card.fill(Key);
    QPainter painter(&card);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Card);
    painter.drawRoundedRect(QRect(0, 0, 403, 256), 16, 16);
    painter.end();
    return card;
}

TEST(RegionFromPicture, OneRectanglePerRunOfNonKeyPixels) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<QRect> expected;
    };
    const std::vector<Case> cases{
        {"key pixels only", {"kkkk", "kkkkk"}, {}},
        {"full row", {"...."}, {QRect(0, 0, 4, 1)}},
        {"run reaching the right edge ends at the width", {"kk..."}, {QRect(2, 0, 3, 1)}},
        {"run at both ends", {".kk."}, {QRect(0, 0, 1, 1), QRect(3, 0, 1, 1)}},
        {"near-magenta stays opaque", {"nnkn"}, {QRect(0, 0, 2, 1), QRect(3, 0, 1, 1)}},
        {"rows top to bottom, left to right",
         {"k.k.k", "kkkkk", "....k"},
         {QRect(1, 0, 1, 1), QRect(3, 0, 1, 1), QRect(0, 2, 4, 1)}},
    };
    for (const Case& c : cases) {
        // Rows of unequal length are tested one at a time.
        std::vector<QRect> found;
        for (std::size_t y = 0; y < c.rows.size(); ++y) {
            for (QRect r : shell::RegionFromPicture(Rows({c.rows[y]}), Magenta))
                found.push_back(r.translated(0, static_cast<int>(y)));
        }
        EXPECT_EQ(found, c.expected) << c.what;
        if (c.rows.front().size() == c.rows.back().size()) {
            EXPECT_EQ(shell::RegionFromPicture(Rows(c.rows), Magenta), c.expected) << c.what;
            // The same picture held with a palette.
            EXPECT_EQ(shell::RegionFromPicture(
                          Rows(c.rows).convertToFormat(QImage::Format_Indexed8), Magenta),
                      c.expected)
                << c.what << ", indexed";
        }
    }
}

TEST(RegionFromPicture, CardOutlineIsOneRunPerRow) {
    const QImage card = RoundedCard();
    const std::vector<QRect> runs = shell::RegionFromPicture(card, Magenta);
    ASSERT_EQ(runs.size(), 256u);
    for (int y = 0; y < 256; ++y) {
        const QRect& r = runs[y];
        EXPECT_EQ(r.top(), y);
        EXPECT_EQ(r.height(), 1);
        EXPECT_EQ(card.pixelColor(r.left(), y), Card);
        EXPECT_EQ(card.pixelColor(r.right(), y), Card);
        if (r.left() > 0) {
            EXPECT_EQ(card.pixelColor(r.left() - 1, y), Key);
        }
        if (r.right() < 402) {
            EXPECT_EQ(card.pixelColor(r.right() + 1, y), Key);
        }
    }
    EXPECT_GT(runs.front().left(), 0);
    EXPECT_EQ(runs[128], QRect(0, 128, 403, 1));
}

TEST(JoinRows, RepeatedRowsBecomeOneBand) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<QRect> expected;
    };
    const std::vector<Case> cases{
        {"nothing opaque", {"kkk", "kkk"}, {}},
        {"equal rows join", {".k.", ".k.", ".k."}, {QRect(0, 0, 1, 3), QRect(2, 0, 1, 3)}},
        {"a changed run starts a band",
         {"k..", "k..", "...", "..."},
         {QRect(1, 0, 2, 2), QRect(0, 2, 3, 2)}},
        {"same runs across a gap stay apart",
         {".kk", "kkk", ".kk"},
         {QRect(0, 0, 1, 1), QRect(0, 2, 1, 1)}},
        {"more runs below do not join",
         {"k.k", ".k.", ".k."},
         {QRect(1, 0, 1, 1), QRect(0, 1, 1, 2), QRect(2, 1, 1, 2)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::JoinRows(shell::RegionFromPicture(Rows(c.rows), Magenta)), c.expected)
            << c.what;
}

TEST(JoinRows, CardOutlineKeepsItsAreaInFewBands) {
    const QImage card = RoundedCard();
    const std::vector<QRect> runs = shell::RegionFromPicture(card, Magenta);
    const std::vector<QRect> bands = shell::JoinRows(runs);
    QRegion byRows;
    for (const QRect& r : runs)
        byRows += r;
    QRegion byBands;
    byBands.setRects(bands.data(), static_cast<int>(bands.size()));
    EXPECT_EQ(byBands, byRows);
    // The straight sides make one band; each corner row is its own.
    EXPECT_LE(bands.size(), 2u * 16u + 1u);
}

TEST(TranslateColour, SystemColoursComeFromThePalette) {
    QPalette palette;
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x11, 0x22, 0x33));
    palette.setColor(QPalette::Active, QPalette::Base, QColor(0xA0, 0xB0, 0xC0));
    palette.setColor(QPalette::Active, QPalette::ToolTipBase, QColor(0x01, 0x02, 0x03));
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> cases{
        {0x00FF00FF, 0x00FF00FF}, // the card's key colour, used as it is
        {0x80000011, 0x00332211}, // grey text
        {0x80000005, 0x00C0B0A0}, // window background
        {0x80000018, 0x00030201}, // tooltip background
        {0x80000019, 0x80000019}, // an index with no counterpart
        {0x81000011, 0x81000011}, // not a system colour
    };
    for (const auto& [colour, expected] : cases) {
        EXPECT_EQ(static_cast<std::uint32_t>(
                      shell::TranslateColour(static_cast<std::int32_t>(colour), palette)),
                  expected)
            << std::hex << colour;
    }
}

bool ProbeLoaded() {
    void* handle = dlopen(SHELL_PROBE, RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr)
        dlclose(handle);
    return handle != nullptr;
}

TEST(APIExists, FindsFunctionsOfLoadedAndLoadableLibraries) {
    struct Case {
        const char* function;
        const char* library;
        bool expected;
    };
    const std::vector<Case> cases{
        {"getpid", "c", true},
        {"getpid", "libc.so.6", true},
        {"no_such_function_here", "c", false},
        {"getpid", "morvik_no_such_library", false},
        {"getpid", "/nonexistent/libnothing.so", false},
        {"ShellProbeAnswer", SHELL_PROBE, true},
        {"NoSuchProbe", SHELL_PROBE, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::APIExists(c.function, c.library), c.expected)
            << c.function << " in " << c.library;
}

TEST(APIExists, ReleasesOnlyWhatItLoaded) {
    // Not loaded before: loaded for the look-up and gone afterwards, found
    // or not.
    ASSERT_FALSE(ProbeLoaded());
    EXPECT_TRUE(shell::APIExists("ShellProbeAnswer", SHELL_PROBE));
    EXPECT_FALSE(ProbeLoaded());
    EXPECT_FALSE(shell::APIExists("NoSuchProbe", SHELL_PROBE));
    EXPECT_FALSE(ProbeLoaded());

    // Already loaded: still loaded afterwards, and the one reference the
    // test holds is the last, so no reference was taken or dropped.
    void* held = dlopen(SHELL_PROBE, RTLD_LAZY);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(shell::APIExists("ShellProbeAnswer", SHELL_PROBE));
    EXPECT_TRUE(ProbeLoaded());
    dlclose(held);
    EXPECT_FALSE(ProbeLoaded());
}

} // namespace
