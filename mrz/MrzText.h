// The card's MRZ as plain text: the three printed lines made from the five
// field texts, and the five field texts found again in text that holds the
// lines (a scanner's or an OCR tool's output, a test file, a mail).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mrz/Mrz.h"

namespace mrz {

// The holder's name line printed on the specimen card.
inline constexpr std::string_view kSpecimenNameLine = "MUSTERMANN<<ERIKA<<<<<<<<<<<<<";

// Three lines of 30 characters, each ending in a line feed, as the card
// would print them with these field texts. A field shorter than its place
// is filled with "<", a longer one is cut to it.
std::string MrzLines(const MrzFields& fields);

// The first line 1 followed by a line 2 in the text, read into the five
// fields; nothing when the text holds no such pair. Case does not matter;
// blanks and line breaks anywhere are ignored, and any other characters
// that are no MRZ characters may stand between the two lines. The "<" that
// fill a field's places after its text are not part of it.
std::optional<MrzFields> FindMrz(std::string_view text);

} // namespace mrz
