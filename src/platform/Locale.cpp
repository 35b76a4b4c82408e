// The formatting every backend shares; the conventions themselves come from the system.
#include "platform/Locale.h"

#include <ctime>

namespace pellucid {

namespace {

// Days from 1970-01-01 to the date, in the proleptic Gregorian calendar.
std::int64_t daysSinceEpoch(int year, int month, int day)
{
    const int y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - static_cast<int>(era * 400);
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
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
    // "%a" and "%j" need the weekday and the day of the year.
    const std::int64_t days = daysSinceEpoch(t.year, t.month, t.day);
    fields.tm_wday = static_cast<int>(((days + 4) % 7 + 7) % 7); // 1970-01-01 was a Thursday
    fields.tm_yday = static_cast<int>(days - daysSinceEpoch(t.year, 1, 1));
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

LocalDateTime localNow()
{
    return toLocalTime(std::time(nullptr));
}

} // namespace pellucid
