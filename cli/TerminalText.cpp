#include "TerminalText.h"

#include <cstdio>

namespace pellucid::cli {

namespace {

// Length of the well-formed UTF-8 sequence at text[i] that is not a C1 control, or 0.
std::size_t printableSequenceLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead >= 0x20 && lead < 0x7F)
        return 1;
    const std::size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || i + length > text.size())
        return 0;
    char32_t point = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        point = point << 6 | (byte(i + k) & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool wellFormed = point >= kLeast[length] && point <= 0x10FFFF && !(point >= 0xD800 && point <= 0xDFFF);
    return wellFormed && point > 0x9F ? length : 0;
}

std::string escapeOf(unsigned char byte)
{
    switch (byte) {
    case '\a': return "\\a";
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\v': return "\\v";
    case '\f': return "\\f";
    case '\r': return "\\r";
    default: {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", byte);
        return hex;
    }
    }
}

} // namespace

std::string escapedForTerminal(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t length = printableSequenceLength(text, i)) {
            shown.append(text.substr(i, length));
            i += length;
        } else {
            shown += escapeOf(static_cast<unsigned char>(text[i]));
            ++i;
        }
    }
    return shown;
}

} // namespace pellucid::cli
