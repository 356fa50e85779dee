#include "mrz/Utf8.h"

namespace mrz::utf8 {

std::size_t SequenceLength(std::string_view text, std::size_t pos) {
    const auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80)
        return 1;
    const Lead lead = LeadOf(b);
    if (lead.need == 0 || text.size() - pos <= lead.need)
        return 1;
    auto next = static_cast<unsigned char>(text[pos + 1]);
    if (next < lead.lo || next > lead.hi)
        return 1;
    for (std::size_t k = 2; k <= lead.need; ++k) {
        next = static_cast<unsigned char>(text[pos + k]);
        if (next < 0x80 || next > 0xBF)
            return 1;
    }
    return lead.need + 1u;
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count)
        pos += static_cast<unsigned char>(text[pos]) < 0x80 ? 1 : SequenceLength(text, pos);
    return count;
}

std::string_view FirstCodePoints(std::string_view text, std::size_t n) {
    std::size_t pos = 0;
    for (; n > 0 && pos < text.size(); --n)
        pos += static_cast<unsigned char>(text[pos]) < 0x80 ? 1 : SequenceLength(text, pos);
    return text.substr(0, pos);
}

std::string_view LastCodePoints(std::string_view text, std::size_t n) {
    if (n == 0)
        return text.substr(text.size());
    // Walking backwards cannot tell a stray continuation byte from the tail
    // of a sequence, so remember where the last n characters started while
    // going forward.
    constexpr std::size_t kRing = 4;
    if (n <= kRing) {
        std::size_t starts[kRing] = {};
        std::size_t count = 0;
        for (std::size_t pos = 0; pos < text.size(); ++count) {
            starts[count % kRing] = pos;
            pos += static_cast<unsigned char>(text[pos]) < 0x80 ? 1 : SequenceLength(text, pos);
        }
        return count <= n ? text : text.substr(starts[(count - n) % kRing]);
    }
    const std::size_t count = CodePointCount(text);
    return count <= n ? text : text.substr(FirstCodePoints(text, count - n).size());
}

} // namespace mrz::utf8
