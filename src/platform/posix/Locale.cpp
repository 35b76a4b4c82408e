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
    static constexpr std::array<std::pair<char, std::string_view>, 4> kComposites{{
        {'r', "%I:%M:%S %p"},
        {'T', "%H:%M:%S"},
        {'R', "%H:%M"},
        {'D', "%m/%d/%y"},
    }};
    std::string expanded;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            const char conversion = format[++i];
            std::string_view replacement;
            for (const auto& [name, spelled] : kComposites)
                if (name == conversion)
                    replacement = spelled;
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
        while (i < format.size() && std::string_view("_-0^#EO123456789").find(format[i]) != std::string_view::npos)
            ++i;
        if (i + 1 < format.size() && format[i] != '%' && isSeparatorChar(format[i + 1]))
            return format[i + 1];
    }
    return fallback;
}

std::tm toTm(const LocalDateTime& t)
{
    std::tm fields{};
    fields.tm_year = t.year - 1900;
    fields.tm_mon = t.month - 1;
    fields.tm_mday = t.day;
    fields.tm_hour = t.hour;
    fields.tm_min = t.minute;
    fields.tm_sec = t.second;
    // timegm works out the weekday and day of the year that "%a" or "%j" need.
    std::tm normalized = fields;
    timegm(&normalized);
    fields.tm_wday = normalized.tm_wday;
    fields.tm_yday = normalized.tm_yday;
    fields.tm_isdst = -1;
    return fields;
}

std::string formatWith(const std::string& format, const LocalDateTime& t)
{
    const std::tm fields = toTm(t);
    // strftime returns 0 both for a buffer too small and for an empty result.
    for (std::size_t size = 128; size <= 4096; size *= 4) {
        std::string text(size, '\0');
        const std::size_t length = std::strftime(text.data(), text.size(), format.c_str(), &fields);
        if (length > 0 || format.empty()) {
            text.resize(length);
            return text;
        }
    }
    return {};
}

} // namespace

LocaleFormats LocaleFormats::fromSystem()
{
    LocaleFormats formats;
    const std::string thousands = std::localeconv()->thousands_sep;
    // The C locale has none; the desktop still groups digits there.
    if (!thousands.empty())
        formats.thousandsSeparator = thousands;
    formats.shortDateFormat = expandComposites(nl_langinfo(D_FMT));
    formats.longTimeFormat = expandComposites(nl_langinfo(T_FMT));
    formats.dateSeparator = separatorIn(formats.shortDateFormat, '/');
    formats.timeSeparator = separatorIn(formats.longTimeFormat, ':');
    return formats;
}

std::string LocaleFormats::formatCount(std::uint64_t value) const
{
    const std::string digits = std::to_string(value);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += thousandsSeparator;
        text += digits[i];
    }
    return text;
}

std::string LocaleFormats::formatDate(const LocalDateTime& t) const
{
    return formatWith(shortDateFormat, t);
}

std::string LocaleFormats::formatTime(const LocalDateTime& t) const
{
    return formatWith(longTimeFormat, t);
}

std::int64_t fromLocalTime(const LocalDateTime& t)
{
    std::tm fields = toTm(t);
    return std::mktime(&fields);
}

LocalDateTime toLocalTime(std::int64_t secondsSinceEpoch)
{
    const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm fields{};
    if (!localtime_r(&time, &fields))
        return {};
    return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec};
}

LocalDateTime localNow()
{
    return toLocalTime(std::time(nullptr));
}

} // namespace pellucid
