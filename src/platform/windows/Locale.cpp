#include "platform/Locale.h"

#include "platform/windows/DatePicture.h"

#include <ctime>

#include <windows.h>

namespace pellucid {

namespace {

std::string localeInfo(LCTYPE item)
{
    char text[128];
    const int length = GetLocaleInfoA(LOCALE_USER_DEFAULT, item, text, sizeof text);
    return length > 1 ? std::string(text, static_cast<std::size_t>(length - 1)) : std::string();
}

} // namespace

LocaleFormats LocaleFormats::fromSystem()
{
    LocaleFormats formats;
    if (const std::string thousands = localeInfo(LOCALE_STHOUSAND); !thousands.empty())
        formats.thousandsSeparator = thousands;
    if (const std::string date = localeInfo(LOCALE_SSHORTDATE); !date.empty())
        formats.shortDateFormat = strftimeFromPicture(date);
    if (const std::string time = localeInfo(LOCALE_STIMEFORMAT); !time.empty())
        formats.longTimeFormat = strftimeFromPicture(time);
    if (const std::string separator = localeInfo(LOCALE_SDATE); separator.size() == 1)
        formats.dateSeparator = separator.front();
    if (const std::string separator = localeInfo(LOCALE_STIME); separator.size() == 1)
        formats.timeSeparator = separator.front();
    return formats;
}

LocalDateTime toLocalTime(std::int64_t secondsSinceEpoch)
{
    // The C runtime refuses times before 1970. The calendar repeats every 400 years,
    // weekdays included, so such a time is taken that many years later.
    constexpr std::int64_t kSecondsIn400Years = 146'097LL * 24 * 60 * 60;
    int yearsLater = 0;
    while (secondsSinceEpoch < 0) {
        secondsSinceEpoch += kSecondsIn400Years;
        yearsLater += 400;
    }
    const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm fields{};
    if (localtime_s(&fields, &time) != 0)
        return {};
    return {fields.tm_year + 1900 - yearsLater, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min,
        fields.tm_sec};
}

} // namespace pellucid
