#include "settings/SendToEntry.h"

#include "settings/TextParts.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace pellucid {

namespace {

// Dolphin trusts only executable service menus; Files runs its scripts itself.
constexpr SendToPlace kSendToPlaces[] = {
    {"Thunar/sendto", "pellucid.desktop", 0644},
    {"kio/servicemenus", "pellucid-sendto.desktop", 0755},
    {"nautilus/scripts", "PELLUCID", 0755},
};

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

// Quoted for the command line, then escaped again as a string value, which is why a
// backslash in the path becomes four.
std::string execArgument(std::string_view argument)
{
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    std::string escaped;
    for (const char c : quoted) {
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case '\n': escaped += "\\n"; break;
        case '\t': escaped += "\\t"; break;
        case '\r': escaped += "\\r"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string shellQuoted(std::string_view argument)
{
    std::string quoted = "'";
    for (const char c : argument)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

FileManager fileManagerOf(std::string_view currentDesktop)
{
    constexpr std::pair<std::string_view, FileManager> kDesktops[] = {
        {"XFCE", FileManager::Thunar},
        {"KDE", FileManager::Dolphin},
        {"GNOME", FileManager::GnomeFiles},
        {"Unity", FileManager::GnomeFiles},
        {"Cinnamon", FileManager::GnomeFiles},
        {"Budgie", FileManager::GnomeFiles},
        {"Pantheon", FileManager::GnomeFiles},
    };
    for (const auto desktop : split(currentDesktop, ':')) {
        for (const auto& [name, manager] : kDesktops) {
            if (equalsIgnoringCase(desktop, name))
                return manager;
        }
    }
    return FileManager::GnomeFiles;
}

const SendToPlace& placeOf(FileManager manager)
{
    return kSendToPlaces[static_cast<std::size_t>(manager)];
}

std::string sendToEntry(FileManager manager, const std::string& programPath)
{
    const auto exec = "Exec=" + execValue(programPath) + "\n";
    if (manager == FileManager::Thunar)
        return "[Desktop Entry]\nType=Application\nVersion=1.0\nName=PELLUCID\nIcon=pellucid\n" + exec;
    if (manager == FileManager::Dolphin)
        return "[Desktop Entry]\nType=Service\nMimeType=all/all;\nActions=sendToPellucid;\n\n"
               "[Desktop Action sendToPellucid]\nName=PELLUCID\nIcon=pellucid\n"
            + exec;
    // Files hands over the marked paths one per line; splitting on newlines alone with
    // globbing off passes blanks, quotes and wildcards through untouched.
    return "#!/bin/sh\n"
           "# Hands the files and folders marked in Files to PELLUCID.\n"
           "IFS='\n'\n"
           "set -f\n"
           "exec "
        + shellQuoted(programPath) + " $NAUTILUS_SCRIPT_SELECTED_FILE_PATHS\n";
}

std::string execValue(std::string_view programPath)
{
    return execArgument(programPath) + " %F";
}

} // namespace pellucid
