// The MRZ lines of the German identity card in and out of plain text.
#include "mrz/MrzText.h"

#include "mrz/Utf8.h"

#include <algorithm>
#include <array>

namespace mrz {
namespace {

constexpr std::size_t kLineLength = 30;

void AppendFilled(std::string& line, std::string_view text, std::size_t places) {
    const std::string_view cut = utf8::FirstCodePoints(text, places);
    line.append(cut);
    line.append(places - utf8::CodePointCount(cut), '<');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsMrzChar(char c) {
    return IsDigit(c) || IsLetter(c) || c == '<';
}

// What may stand at each place of a line, one letter per place:
// 'I' the letter I, 'a' letter or "<", 'n' digit or "<", 'x' letter, digit
// or "<", 's' the holder's sex (M, F, X or "<").
constexpr std::string_view kLine1Shape = "Iaaaaxxxxxxxxxnxxxxxxxxxxxxxxx";
constexpr std::string_view kLine2Shape = "nnnnnnnsnnnnnnnaaaxxxxxxxxxxxn";
static_assert(kLine1Shape.size() == kLineLength && kLine2Shape.size() == kLineLength);

bool Fits(char c, char shape) {
    switch (shape) {
    case 'I':
        return c == 'I';
    case 'a':
        return IsLetter(c) || c == '<';
    case 'n':
        return IsDigit(c) || c == '<';
    case 's':
        return c == 'M' || c == 'F' || c == 'X' || c == '<';
    default:
        return IsMrzChar(c);
    }
}

bool HasShape(std::string_view text, std::size_t at, std::string_view shape) {
    if (text.size() - at < shape.size())
        return false;
    return std::ranges::equal(text.substr(at, shape.size()), shape, Fits);
}

// The lines fill the rest of a field's places with "<", which is no
// character any field of the card holds at its end: an incomplete field
// comes back as it was typed.
void DropTrailingFillers(std::string& field) {
    while (!field.empty() && field.back() == '<')
        field.pop_back();
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

std::string MrzLines(const MrzFields& f) {
    std::string text = "IDD<<";
    AppendFilled(text, f.tANr, 10);
    text.append(15, '<');
    text += '\n';
    AppendFilled(text, f.tGD, 7);
    text += '<';
    AppendFilled(text, f.tBD, 7);
    text += "D<<";
    AppendFilled(text, f.tVN, 4);
    text.append(7, '<');
    AppendFilled(text, f.tPZ, 1);
    text += '\n';
    text += kSpecimenNameLine;
    text += '\n';
    return text;
}

std::optional<MrzFields> FindMrz(std::string_view text) {
    // OCR output breaks lines where it likes and puts blanks inside them, so
    // the search runs on the text without any; bytes of other characters
    // stay and keep the lines apart where they stood.
    std::string flat;
    flat.reserve(text.size());
    for (char c : text) {
        if (IsBlank(c))
            continue;
        flat += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    for (std::size_t at = flat.find('I'); at != std::string::npos; at = flat.find('I', at + 1)) {
        if (!HasShape(flat, at, kLine1Shape))
            continue;
        std::size_t line2 = at + kLineLength;
        while (line2 < flat.size() && !IsMrzChar(flat[line2]))
            ++line2;
        if (!HasShape(flat, line2, kLine2Shape))
            continue;
        const std::string_view l1 = std::string_view(flat).substr(at, kLineLength);
        const std::string_view l2 = std::string_view(flat).substr(line2, kLineLength);
        MrzFields fields{std::string(l1.substr(5, 10)), std::string(l2.substr(0, 7)),
                         std::string(l2.substr(8, 7)), std::string(l2.substr(18, 4)),
                         std::string(l2.substr(29, 1))};
        std::erase(fields.tVN, '<');
        for (std::string* field : {&fields.tANr, &fields.tGD, &fields.tBD, &fields.tPZ})
            DropTrailingFillers(*field);
        return fields;
    }
    return std::nullopt;
}

} // namespace mrz
