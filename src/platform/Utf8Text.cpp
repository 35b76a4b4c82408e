#include "platform/Utf8Text.h"

namespace pellucid {

namespace {

// Bytes of the UTF-8 character that begins at text[i]; 0 when none begins there.
std::size_t characterWidthAt(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t width = lead < 0x80 ? 1
        : (lead >> 5) == 0x6              ? 2
        : (lead >> 4) == 0xE              ? 3
        : (lead >> 3) == 0x1E             ? 4
                                          : 0;
    if (width == 0 || i + width > text.size())
        return 0;
    for (std::size_t k = 1; k < width; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 0;
    return width;
}

// Characters in text, or nothing when it is not UTF-8.
std::size_t utf8CharacterCount(std::string_view text, bool& valid)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const std::size_t width = characterWidthAt(text, i);
        if (width == 0) {
            valid = false;
            return 0;
        }
        i += width;
    }
    valid = true;
    return count;
}

} // namespace

std::size_t characterCount(std::string_view text)
{
    bool valid;
    const std::size_t count = utf8CharacterCount(text, valid);
    return valid ? count : text.size();
}

std::string_view firstCharacters(std::string_view text, std::size_t count)
{
    bool valid;
    if (utf8CharacterCount(text, valid) <= count && valid)
        return text;
    if (!valid)
        return text.substr(0, count);
    std::size_t end = 0;
    for (std::size_t taken = 0; taken < count; ++taken)
        end += characterWidthAt(text, end);
    return text.substr(0, end);
}

std::string padLeft(std::string_view text, std::size_t width)
{
    const std::size_t length = characterCount(text);
    return std::string(length < width ? width - length : 0, ' ') + std::string(text);
}

} // namespace pellucid
