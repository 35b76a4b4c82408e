#include "platform/windows/DatePicture.h"

namespace pellucid {

namespace {

// One run of a picture letter ("dd", "MMMM") as the C runtime's strftime writes it;
// "#" drops the leading zero. An era ("g") has no conversion and is left out.
std::string conversionFor(char letter, std::size_t count)
{
    switch (letter) {
    case 'd': return count == 1 ? "%#d" : count == 2 ? "%d" : count == 3 ? "%a" : "%A";
    case 'M': return count == 1 ? "%#m" : count == 2 ? "%m" : count == 3 ? "%b" : "%B";
    case 'y': return count == 1 ? "%#y" : count == 2 ? "%y" : "%Y";
    case 'h': return count == 1 ? "%#I" : "%I";
    case 'H': return count == 1 ? "%#H" : "%H";
    case 'm': return count == 1 ? "%#M" : "%M";
    case 's': return count == 1 ? "%#S" : "%S";
    case 't': return "%p";
    default: return {};
    }
}

// Text shown as it is, with strftime's "%" doubled.
std::string literal(std::string_view text)
{
    std::string escaped;
    for (const char c : text)
        escaped += c == '%' ? std::string("%%") : std::string(1, c);
    return escaped;
}

// The text between the quote at i and its closing quote, where a doubled quote
// stands for one ("'o''clock'"). Leaves i after the closing quote.
std::string quotedText(std::string_view picture, std::size_t& i)
{
    std::string quoted;
    for (++i; i < picture.size(); ++i) {
        if (picture[i] != '\'')
            quoted += picture[i];
        else if (i + 1 < picture.size() && picture[i + 1] == '\'')
            quoted += picture[i++];
        else
            break;
    }
    ++i;
    return quoted;
}

} // namespace

std::string strftimeFromPicture(std::string_view picture)
{
    constexpr std::string_view kPictureLetters = "dMyghHmst";
    std::string format;
    for (std::size_t i = 0; i < picture.size();) {
        const char c = picture[i];
        if (c == '\'') {
            format += literal(quotedText(picture, i));
        } else if (kPictureLetters.find(c) != std::string_view::npos) {
            std::size_t count = 1;
            while (i + count < picture.size() && picture[i + count] == c)
                ++count;
            format += conversionFor(c, count);
            i += count;
        } else {
            format += literal(picture.substr(i, 1));
            ++i;
        }
    }
    return format;
}

} // namespace pellucid
