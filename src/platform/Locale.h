#pragma once
// Number, date and time texts in the user's conventions. Tests build their own.

#include <cstdint>
#include <string>

namespace pellucid {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

struct LocaleFormats {
    std::string thousandsSeparator = ",";
    char dateSeparator = '/';
    char timeSeparator = ':';
    std::string shortDateFormat = "%d/%m/%Y"; // strftime patterns
    std::string longTimeFormat = "%H:%M:%S";

    // From the process locale (LC_ALL="" applied by the caller); on Windows from the
    // user's regional settings.
    static LocaleFormats fromSystem();

    // "%.0n": a whole number with thousands separators.
    std::string formatCount(std::uint64_t value) const;
    std::string formatDate(const LocalDateTime& t) const;
    std::string formatTime(const LocalDateTime& t) const;
};

// Seconds since the epoch as local time; the time zone comes from the environment.
LocalDateTime toLocalTime(std::int64_t secondsSinceEpoch);
// And back again.
std::int64_t fromLocalTime(const LocalDateTime& t);
LocalDateTime localNow();

} // namespace pellucid
