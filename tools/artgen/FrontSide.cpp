/*
 * Paints a complete card face from back to front: the tinted ground, two concentric rosettes and
 * the overprint, then lettering, portrait and signature. Portrait and Signature receive the
 * painter that CardPainter has already scaled, so their rectangles are in card pixels like every
 * other position here. The result is a full rectangle with its corners still filled.
 */
#include "tools/artgen/FrontSide.h"

#include "tools/artgen/CardOutline.h"
#include "tools/artgen/CardPainter.h"
#include "tools/artgen/Portrait.h"
#include "tools/artgen/Signature.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <cmath>

using namespace Qt::StringLiterals;

namespace artgen {

QImage FrontSide::Paint(int scale) {
    QImage image(CardOutline::kWidth * scale, CardOutline::kHeight * scale,
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so it is filled before anything translucent is
    // blended onto it.
    image.fill(Qt::white);
    CardPainter card(image);
    QPainter& p = card.painter();

    card.SecurityBackground(QColor(210, 234, 227), QColor(248, 238, 214), QColor(110, 184, 170, 74),
                            QColor(214, 176, 120, 60), 0);
    card.Rosette({300, 128}, 92, QColor(96, 160, 170, 60), 11);
    card.Rosette({300, 128}, 58, QColor(200, 150, 90, 55), 8);

    // The overprint goes under the print, so the data stay crisp on top of it.
    card.Overprint({282, 118}, -24, 46);

    // Heading: the state and the document, each in German, English, French.
    card.Value(12, 15, u"BUNDESREPUBLIK DEUTSCHLAND"_s, 10);
    card.Caption(12, 23, u"FEDERAL REPUBLIC OF GERMANY / RÉPUBLIQUE FÉDÉRALE D'ALLEMAGNE"_s, 6.5);
    card.Value(12, 35, u"PERSONALAUSWEIS"_s, 10);
    card.Caption(12, 43, u"IDENTITY CARD / CARTE D'IDENTITÉ"_s, 6.5);

    QFont number(u"DejaVu Sans Mono"_s);
    number.setPixelSize(13);
    number.setBold(true);
    number.setHintingPreference(QFont::PreferFullHinting);
    card.Text(316, 24, u"T22000129"_s, number, 0xff7a1f1c);

    const QRectF portrait = kPortrait;
    Portrait::Paint(p, portrait);
    p.setPen(QPen(QColor(120, 128, 136), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the 1-wide pen on pixel centres: at scale 1 the left line
    // covers x = 12 to 13 exactly. On the rectangle's own edge, antialiasing would smear it over
    // two columns.
    p.drawRect(portrait.adjusted(0.5, 0.5, -0.5, -0.5));

    // Seven fields, one under the other, each a caption and its value.
    const double x = 172;
    const char* const fields[][2] = {
        {"Name / Surname / Nom", "MUSTERMANN"},
        {"Geburtsname / Name at birth / Nom de naissance", "BEISPIEL"},
        {"Vornamen / Given names / Prénoms", "ERIKA"},
        {"Geburtstag / Date of birth / Date de naissance", "12.08.1964"},
        {"Staatsangehörigkeit / Nationality / Nationalité", "DEUTSCH"},
        {"Geburtsort / Place of birth / Lieu de naissance", "BEISPIELSTADT"},
        {"Gültig bis / Date of expiry / Date d'expiration", "31.10.2020"},
    };
    // Baselines step by 19.5: captions run from 56 to 173 and the last value sits at 184, which
    // keeps clear of the signature caption at 200. Another field would run into it.
    double caption = 56;
    for (const auto& [label, value] : fields) {
        card.Caption(x, caption, QString::fromUtf8(label));
        // This compares pointers, not text: the first row's value matches itself and gets the
        // larger size 11.
        card.Value(x, caption + 11, QString::fromUtf8(value), value == fields[0][1] ? 11 : 10.5);
        caption += 19.5;
    }

    // The card access number, in the type of the machine-readable print.
    QFont access(u"OCR B"_s);
    access.setPixelSize(18);
    access.setHintingPreference(QFont::PreferFullHinting);
    const QFontMetricsF accessMetrics(access);
    const QString digits = u"472196"_s;
    for (int i = 0; i < digits.size(); ++i) {
        // Six digits share 70 pixels from x = 315, so each cell is about 11.67 wide and the second
        // starts near 326.67. Each digit is centred in its cell by its own advance.
        const double cell = 315 + i * 70.0 / digits.size();
        const double left =
            cell + (70.0 / digits.size() - accessMetrics.horizontalAdvance(digits[i])) / 2;
        // Rounding starts each digit on a whole card pixel, at the cost of gaps that may differ by
        // a pixel.
        card.Text(std::round(left), 187, digits[i], access, 0xff15171f);
    }

    card.Caption(x, 200, u"Unterschrift / Signature / Signature"_s);
    Signature::Paint(p, QRectF(176, 203, 122, 34));

    return image;
}

} // namespace artgen
