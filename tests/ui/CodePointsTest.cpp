#include <gtest/gtest.h>

#include "ui/CodePoints.h"

using namespace ui;

namespace {

// A letter outside the Basic Multilingual Plane is one place in a field but
// two UTF-16 units; a lone surrogate still counts as one place.
const QString kWide = QString::fromUtf8("\xF0\x9D\x90\x80"); // U+1D400

TEST(CodePoints, CountChopAndLeftTreatAPairAsOneCharacter) {
    EXPECT_EQ(codepoints::Count(u"T22"), 3);
    EXPECT_EQ(codepoints::Count(QStringLiteral("A") + kWide + QStringLiteral("B")), 3);
    EXPECT_EQ(codepoints::Count(QString(QChar(0xDC00)) + QStringLiteral("1")), 2);

    QString text = QStringLiteral("7") + kWide;
    codepoints::ChopLast(text);
    EXPECT_EQ(text, QStringLiteral("7"));
    codepoints::ChopLast(text);
    EXPECT_TRUE(text.isEmpty());

    EXPECT_EQ(codepoints::Left(kWide + kWide + QStringLiteral("9"), 2), kWide + kWide);
    EXPECT_EQ(codepoints::Left(QStringLiteral("123"), 2), QStringLiteral("12"));
    EXPECT_EQ(codepoints::Text(U'\U0001D400'), kWide);
    EXPECT_EQ(codepoints::Text(U'A'), QStringLiteral("A"));
}

} // namespace
