#include "filelist/FileEntry.h"

#include "platform/Locale.h"

namespace pellucid {

const char* stateCaption(TEntryState state)
{
    switch (state) {
    case esProcessing: return "Processing";
    case esOk: return "Ok";
    case esMissing: return "Missing";
    case esOpenError: return "Open Error";
    case esCRCError: return "CRC Error";
    default: return "";
    }
}

std::string sizeTextOf(const TFileEntry& entry, const LocaleFormats& locale)
{
    return entry.Found ? locale.formatCount(entry.Size) : kUnknownText;
}

std::string modifiedTextOf(const TFileEntry& entry, const LocaleFormats& locale)
{
    if (!entry.Found)
        return kUnknownText;
    LocalDateTime t = toLocalTime(entry.Modified);
    t.second -= t.second % 2; // held at the resolution of a DOS date-time
    if (t.hour == 0 && t.minute == 0 && t.second == 0)
        return locale.formatDate(t);
    return locale.formatDate(t) + " " + locale.formatTime(t);
}

} // namespace pellucid
