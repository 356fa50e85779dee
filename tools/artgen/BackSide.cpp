#include "tools/artgen/BackSide.h"

#include "tools/artgen/CardOutline.h"
#include "tools/artgen/CardPainter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <cstdio>
#include <stdexcept>
#include <string>

using namespace Qt::StringLiterals;

namespace artgen {

const char* const BackSide::kMrz[3] = {
    "IDD<<T220001293<<<<<<<<<<<<<<<",
    "6408125<2010315D<<<<<<<<<<<<<4",
    "MUSTERMANN<<ERIKA<<<<<<<<<<<<<",
};
const int BackSide::kMrzRows[3][2] = {{174, 186}, {194, 206}, {215, 226}};

namespace {

constexpr QRgb kMrzInk = 0xff101114;
constexpr QRgb kMrzGround = 0xfff6f7f1;

bool IsInk(QRgb c) {
    return qGray(c) < 128;
}

// Draws one line with each character centred in its own cell, so the pitch
// is exact whatever the type's own advance is: the window's edit fields
// rely on it to cover the characters they replace.
void DrawLine(QPainter& p, int line, double pixelSize, int baseline) {
    constexpr double pitch = double(BackSide::kMrzRight - BackSide::kMrzLeft) / 30.0;
    QFont font(u"OCR B"_s);
    font.setPointSizeF(pixelSize * 72.0 / 96.0);
    font.setHintingPreference(QFont::PreferFullHinting);
    const QFontMetricsF metrics(font);
    p.setFont(font);
    p.setPen(QColor::fromRgba(kMrzInk));
    for (int i = 0; i < 30; ++i) {
        const QString ch(QChar::fromLatin1(BackSide::kMrz[line][i]));
        const double cell = BackSide::kMrzLeft + i * pitch;
        const double x = cell + (pitch - metrics.horizontalAdvance(ch)) / 2;
        p.drawText(QPointF(std::round(x), baseline), ch);
    }
}

std::pair<int, int> InkRows(const QImage& image, int from, int to) {
    int first = -1, last = -1;
    for (int y = from; y < to; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsInk(image.pixel(x, y))) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

// The largest type, on a whole-pixel baseline, whose ink fills exactly the
// line's rows: capitals and digits differ by a pixel of overshoot, so the
// size is found by trying rather than from the font's cap height.
std::pair<double, int> FitLine(int line) {
    const int top = BackSide::kMrzRows[line][0];
    const int bottom = BackSide::kMrzRows[line][1];
    for (double size = 20; size >= 14; size -= 0.25) {
        for (int baseline = bottom - 2; baseline <= bottom + 3; ++baseline) {
            QImage trial(CardOutline::kWidth, CardOutline::kHeight, QImage::Format_RGB32);
            trial.fill(kMrzGround);
            QPainter p(&trial);
            p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            DrawLine(p, line, size, baseline);
            p.end();
            if (InkRows(trial, top - 8, bottom + 9) == std::make_pair(top, bottom)) {
                return {size, baseline};
            }
        }
    }
    throw std::runtime_error("no type size fits MRZ line " + std::to_string(line + 1));
}

void PrintMrz(QPainter& p) {
    for (int line = 0; line < 3; ++line) {
        const auto [size, baseline] = FitLine(line);
        std::printf("MRZ line %d: OCR B %.2f px on baseline %d\n", line + 1, size, baseline);
        DrawLine(p, line, size, baseline);
    }
}

void CheckMrzRows(const QImage& image) {
    std::string rows;
    for (int y = 150; y < 250; ++y) {
        for (int x = 12; x < 392; ++x) {
            if (IsInk(image.pixel(x, y))) {
                rows += std::to_string(y) + " ";
                break;
            }
        }
    }
    std::string want;
    for (const auto& range : BackSide::kMrzRows) {
        for (int y = range[0]; y <= range[1]; ++y) {
            want += std::to_string(y) + " ";
        }
    }
    if (rows != want) {
        throw std::runtime_error("MRZ ink in rows " + rows + "\nwant " + want);
    }
}

} // namespace

QImage BackSide::Paint(int scale) {
    QImage image(CardOutline::kWidth * scale, CardOutline::kHeight * scale,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    CardPainter card(image);
    QPainter& p = card.painter();

    card.SecurityBackground(QColor(216, 231, 244), QColor(247, 241, 218), QColor(120, 164, 204, 68),
                            QColor(200, 184, 120, 58), 3);
    card.Rosette({202, 92}, 100, QColor(110, 150, 190, 50), 13);

    // The machine-readable zone sits on a clear, almost plain ground.
    QLinearGradient clear(0, 150, 0, 256);
    clear.setColorAt(0, QColor(246, 247, 241, 0));
    clear.setColorAt(0.12, QColor::fromRgb(kMrzGround));
    clear.setColorAt(1, QColor(243, 245, 238, 255));
    p.fillRect(QRectF(0, 150, CardOutline::kWidth, 106), clear);

    // The overprint goes under the print, so the data stay crisp on top of it.
    card.Overprint({204, 98}, -14, 56);

    card.Caption(14, 17, u"Augenfarbe / Eye colour / Couleur des yeux"_s);
    card.Value(14, 28, u"GRÜN"_s);
    card.Caption(14, 39, u"Größe / Height / Taille"_s);
    card.Value(14, 50, u"160 cm"_s);
    card.Caption(14, 61, u"Ausstellungsdatum / Date of issue / Date de délivrance"_s);
    card.Value(14, 72, u"01.11.2010"_s);

    card.Caption(180, 17, u"Anschrift / Address / Adresse"_s);
    card.Value(180, 28, u"12345 MUSTERSTADT"_s);
    card.Value(180, 40, u"MUSTERALLEE 1"_s);

    card.Caption(14, 93, u"Behörde / Authority / Autorité"_s);
    card.Value(14, 104, u"STADT MUSTERSTADT"_s);
    card.Caption(14, 115,
                 u"Ordens- oder Künstlername / Religious name or pseudonym / Nom de religion ou "
                 u"pseudonyme"_s);

    // Contactless chip symbol: a card outline with a chip and its antenna.
    {
        p.save();
        const QRectF symbol(361.5, 97.5, 25, 27);
        p.setPen(QPen(QColor(40, 48, 60), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(symbol, 2.5, 2.5);
        p.drawLine(QPointF(symbol.left() + 4, symbol.top() + 6),
                   QPointF(symbol.right() - 4, symbol.top() + 6));
        p.drawLine(QPointF(symbol.left() + 4, symbol.bottom() - 6),
                   QPointF(symbol.right() - 4, symbol.bottom() - 6));
        p.drawEllipse(symbol.center(), 5.2, 5.2);
        p.restore();
    }

    // A band of small print across the middle, below the overprint.
    {
        p.save();
        p.fillRect(QRectF(0, 131, CardOutline::kWidth, 11), QColor(198, 120, 104, 38));
        QFont small = CardPainter::SansFont(7, true, 100);
        small.setHintingPreference(QFont::PreferVerticalHinting);
        small.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        p.setFont(small);
        p.setPen(QColor(146, 72, 62, 200));
        for (double x = 4; x < CardOutline::kWidth; x += 44) {
            p.drawText(QPointF(x, 139.5), u"MUSTER"_s);
        }
        p.restore();
    }

    PrintMrz(p);
    p.end();
    if (scale == 1)
        CheckMrzRows(image);
    return image;
}

} // namespace artgen
