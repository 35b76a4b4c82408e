/*
 * Reads digit-grouping, date and time conventions from the C locale and splits times into local
 * calendar fields. fromSystem takes the thousands separator from localeconv and the date and time
 * formats from nl_langinfo. It expands composite conversions in those formats, then takes the
 * separator that follows the first conversion, falling back to '/' and ':'.
 */
#include "platform/Locale.h"

#include <array>
#include <cctype>
#include <clocale>
#include <ctime>
#include <string_view>
#include <utility>

#include <langinfo.h>

namespace pellucid {

namespace {

// Composite conversions spelled out, so the separators they hide can be found.
std::string expandComposites(std::string_view format)
{
    // Only these four conversions are expanded; every other conversion is copied unchanged.
    static constexpr std::array<std::pair<char, std::string_view>, 4> kComposites{{
        {'r', "%I:%M:%S %p"},
        {'T', "%H:%M:%S"},
        {'R', "%H:%M"},
        {'D', "%m/%d/%y"},
    }};
    std::string expanded;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A lone '%' at the very end fails this test and is copied as it is by the else branch.
        if (format[i] == '%' && i + 1 < format.size()) {
            const char conversion = format[++i];
            std::string_view replacement;
            for (const auto& [name, spelled] : kComposites)
                if (name == conversion)
                    replacement = spelled;
            // An unknown conversion such as "%Y" is copied back as "%Y".
            if (replacement.empty())
                expanded.append({'%', conversion});
            else
                expanded.append(replacement);
        } else {
            expanded += format[i];
        }
    }
    return expanded;
}

bool isSeparatorChar(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    // Bytes of multi-byte characters (as in "%Y年%m月") are not separators.
    return byte < 0x80 && !std::isalnum(byte) && c != '%';
}

// The first separator right after a conversion such as "%d" or "%-m".
char separatorIn(std::string_view format, char fallback)
{
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        ++i;
        // Flags and widths are skipped, so in "%-m/%d" the conversion letter 'm' is found and '/'
        // is returned.
        while (i < format.size() && std::string_view("_-0^#EO123456789").find(format[i]) != std::string_view::npos)
            ++i;
        // The "%%" test keeps a literal percent sign from counting as a conversion. For "%d.%m.%Y"
        // this returns '.'.
        if (i + 1 < format.size() && format[i] != '%' && isSeparatorChar(format[i + 1]))
            return format[i + 1];
    }
    return fallback;
}

} // namespace

LocaleFormats LocaleFormats::fromSystem()
{
    LocaleFormats formats;
    const std::string thousands = std::localeconv()->thousands_sep;
    // The C locale has none; the desktop still groups digits there.
    if (!thousands.empty())
        formats.thousandsSeparator = thousands;
    // A D_FMT of "%D" becomes "%m/%d/%y", so the date separator comes out as '/'.
    formats.shortDateFormat = expandComposites(nl_langinfo(D_FMT));
    formats.longTimeFormat = expandComposites(nl_langinfo(T_FMT));
    formats.dateSeparator = separatorIn(formats.shortDateFormat, '/');
    formats.timeSeparator = separatorIn(formats.longTimeFormat, ':');
    return formats;
}

LocalDateTime toLocalTime(std::int64_t secondsSinceEpoch)
{
    const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm fields{};
    // If the conversion fails, a default LocalDateTime is returned.
    if (!localtime_r(&time, &fields))
        return {};
    // tm_year counts from 1900 and tm_mon from 0, so both are shifted here.
    return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec};
}

} // namespace pellucid
