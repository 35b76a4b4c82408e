#pragma once
// The conventions tests expect, whatever the machine's locale.

#include "platform/Locale.h"

namespace pellucid::test {

inline LocaleFormats pinnedLocale()
{
    LocaleFormats locale;
    locale.thousandsSeparator = ",";
    locale.dateSeparator = '/';
    locale.timeSeparator = ':';
    locale.shortDateFormat = "%d/%m/%Y";
    locale.longTimeFormat = "%H:%M:%S";
    return locale;
}

} // namespace pellucid::test
