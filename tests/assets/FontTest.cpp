// The fonts the controls name, on a system that lacks them, and the faces the
// program carries in their place.
#include "ui/Fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Metrics at 96 dpi, the resolution the window's layout is made for.
QFontMetricsF At96Dpi(const QFont& font) {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return QFontMetricsF(font, &device);
}

QFont Font(const QString& family, int pixels, bool bold) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

TEST(Fonts, NamedFamiliesResolveToThemselvesOrTheFacesCarried) {
    ui::InstallFonts();
    const struct {
        const char* named;
        bool bold;
        const char* substitute;
    } cases[] = {
        {"Tahoma", false, "Morvik Sans"},
        {"Tahoma", true, "Morvik Sans"},
        {"Lucida Console", false, "Morvik Mono"},
        {"Comic Sans MS", false, "Comic Neue"},
    };
    for (const auto& c : cases) {
        const QFontInfo info(Font(QString::fromUtf8(c.named), 11, c.bold));
        EXPECT_TRUE(info.family() == QString::fromUtf8(c.named) ||
                    info.family() == QString::fromUtf8(c.substitute))
            << c.named << " resolved to " << info.family().toStdString();
        EXPECT_EQ(info.bold(), c.bold) << c.named;
    }
}

TEST(Fonts, MonospaceAt15PointHasTheTwelvePixelPitchOfThePrintedMrz) {
    ui::InstallFonts();
    QFont font(u"Lucida Console"_s);
    font.setPointSize(15);
    EXPECT_TRUE(QFontInfo(font).fixedPitch());
    const QFontMetricsF metrics = At96Dpi(font);
    // Ten characters, the width of the document number field.
    for (const char* text : {"T220001293", "<<<<<<<<<<", "MMMMMMMMMM", "IIIIIIIIII"}) {
        EXPECT_NEAR(metrics.horizontalAdvance(QString::fromUtf8(text)), 120.0, 1.0) << text;
    }
    // The whole line stays within a pixel of 30 cells of 12.
    EXPECT_NEAR(metrics.horizontalAdvance(QString(30, u'<')), 360.0, 1.0);
}

// Every text the card and its generator show, the German letters a user may
// type or paste, and what the tools around a field show (menus, tips).
const QString kShown = u"0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz <"
                       u"ÄÖÜäöüß€ Korrekt ! Fehlerhaft ! Unvollständig ... "
                       u"Gültig bis: Geburts-Datum: Ausweis-Nr: &Generator &Löschen B&eenden "
                       u"&Zufall Tervan Veltrosa v1.0.0 14.05.2021 „Prüfziffer“ – ‚é‘ ©®°±×"_s;

TEST(Fonts, FacesCarriedHoldEveryCharacterTheCardShows) {
    for (const char* path :
         {":/assets/fonts/morvik-sans.ttf", ":/assets/fonts/morvik-sans-bold.ttf",
          ":/assets/fonts/morvik-mono.ttf"}) {
        QFile file(QString::fromUtf8(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path;
        const QRawFont face(file.readAll(), 15);
        ASSERT_TRUE(face.isValid()) << path;
        for (QChar c : kShown)
            EXPECT_TRUE(face.supportsCharacter(c))
                << path << ": U+" << std::hex << int(c.unicode());
    }
}

// The faces carried are cut from the system's DejaVu fonts: outlines,
// hinting, kerning and ligatures must come out pixel for pixel as the full
// faces draw them (a ligature left without a character of its own came out
// blurred).
TEST(Fonts, FacesCarriedDrawLikeTheFullFacesTheyAreCutFrom) {
    ui::InstallFonts();
    const QStringList families = QFontDatabase::families();
    if (!families.contains(u"DejaVu Sans"_s) || !families.contains(u"DejaVu Sans Mono"_s))
        GTEST_SKIP() << "the DejaVu fonts are not installed";
    const struct {
        const char* carried;
        const char* full;
        int pixels;
        bool bold;
    } cases[] = {
        {"Morvik Mono", "DejaVu Sans Mono", 20, false}, // the fields
        {"Morvik Mono", "DejaVu Sans Mono", 11, false}, // the generator's boxes
        {"Morvik Sans", "DejaVu Sans", 32, true},       // the verdict
        {"Morvik Sans", "DejaVu Sans", 11, true},       // the intro's line
        {"Morvik Sans", "DejaVu Sans", 9, true},        // the generator's captions
        {"Morvik Sans", "DejaVu Sans", 11, false},      // the buttons
    };
    auto draw = [](const QFont& font) {
        const QFontMetrics metrics(font);
        QImage image(metrics.horizontalAdvance(kShown) + 4, metrics.height() + 4,
                     QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPoint(2, 2 + metrics.ascent()), kShown);
        p.end();
        return image;
    };
    for (const auto& c : cases) {
        const QFont carried = Font(QString::fromUtf8(c.carried), c.pixels, c.bold);
        const QFont full = Font(QString::fromUtf8(c.full), c.pixels, c.bold);
        ASSERT_EQ(QFontInfo(carried).family(), QString::fromUtf8(c.carried));
        ASSERT_EQ(QFontInfo(full).family(), QString::fromUtf8(c.full));
        const QImage a = draw(carried);
        EXPECT_EQ(a, draw(full)) << c.carried << " " << c.pixels << " px";
        const QImage blank = [&] {
            QImage image(a.size(), a.format());
            image.fill(Qt::white);
            return image;
        }();
        EXPECT_NE(a, blank) << "nothing drawn in " << c.carried;
    }
}

} // namespace
