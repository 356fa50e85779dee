// The short version text of the intro's info line.
#include "mrz/Mrz.h"

namespace mrz {
namespace {

std::string Numbered(const char* word, int n) {
    std::string text = word;
    if (n > 0)
        text += ' ' + std::to_string(n);
    return text;
}

std::string Suffix(int revision) {
    if (revision >= 1 && revision <= 26)
        return std::string(1, static_cast<char>(revision + 96));
    if (revision >= 1000 && revision <= 1999)
        return Numbered(" Alpha", revision - 1000);
    if (revision >= 100 && revision <= 199)
        return Numbered(" Beta", revision - 100);
    if (revision >= 2000 && revision <= 2999)
        return Numbered(" Beta", revision - 2000);
    if (revision == 255 || revision == 9999)
        return "\xC3\x9F"; // ß, the final release of a line
    return {};
}

} // namespace

std::string VersionText(int major, int minor, int revision) {
    return std::to_string(major) + "." + Pad2(std::to_string(minor)) + Suffix(revision);
}

} // namespace mrz
