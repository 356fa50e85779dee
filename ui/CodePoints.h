// Editing a field's text by characters as the user sees them: a letter
// outside the Basic Multilingual Plane is two UTF-16 units in a QString but
// one place in a field.
#pragma once

#include <QString>

namespace ui {

namespace codepoints {

// The text of one character.
inline QString Text(char32_t character) {
    return QStringView(QChar::fromUcs4(character)).toString();
}

// How many characters the text holds.
inline int Count(QStringView text) {
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        count += text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate() ? 0 : 1;
    return count;
}

// The text without its last character.
inline void ChopLast(QString& text) {
    const qsizetype n = text.size();
    text.chop(n >= 2 && text[n - 1].isLowSurrogate() && text[n - 2].isHighSurrogate() ? 2 : 1);
}

// The first `count` characters of the text.
inline QString Left(const QString& text, int count) {
    qsizetype units = 0;
    for (int taken = 0; taken < count && units < text.size(); ++taken)
        units += text[units].isHighSurrogate() && units + 1 < text.size() &&
                         text[units + 1].isLowSurrogate()
                     ? 2
                     : 1;
    return text.left(units);
}

} // namespace codepoints

} // namespace ui
