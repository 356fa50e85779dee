// The fonts the controls name, on a system that lacks them.
#include "ui/Fonts.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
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

TEST(Fonts, NamedFamiliesResolveToThemselvesOrTheirSubstitutes) {
    SubstituteFonts();
    const struct {
        const char* named;
        const char* substitute;
    } cases[] = {
        {"Tahoma", "DejaVu Sans"},
        {"Lucida Console", "DejaVu Sans Mono"},
        {"Comic Sans MS", "Comic Neue"},
    };
    for (const auto& c : cases) {
        const QString family = QFontInfo(QFont(QString::fromUtf8(c.named))).family();
        EXPECT_TRUE(family == QString::fromUtf8(c.named) ||
                    family == QString::fromUtf8(c.substitute))
            << c.named << " resolved to " << family.toStdString();
    }
}

TEST(Fonts, MonospaceAt15PointHasTheTwelvePixelPitchOfThePrintedMrz) {
    SubstituteFonts();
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

} // namespace
