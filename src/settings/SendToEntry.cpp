#include "settings/SendToEntry.h"

#include "settings/TextParts.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace pellucid {

namespace {

// In the order of FileManager. Dolphin trusts only executable service menus; Files and
// Caja list only executable scripts and run them themselves.
constexpr SendToPlace kSendToPlaces[] = {
    {XdgFolder::DataHome, "Thunar/sendto", "pellucid.desktop", 0644},
    {XdgFolder::DataHome, "kio/servicemenus", "pellucid-sendto.desktop", 0755},
    {XdgFolder::DataHome, "nautilus/scripts", "PELLUCID", 0755},
    {XdgFolder::DataHome, "nemo/actions", "pellucid.nemo_action", 0644},
    {XdgFolder::ConfigHome, "caja/scripts", "PELLUCID", 0755},
    {XdgFolder::DataHome, "file-manager/actions", "pellucid-sendto.desktop", 0644},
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
        {"Budgie", FileManager::GnomeFiles},
        {"Pantheon", FileManager::GnomeFiles},
        {"X-Cinnamon", FileManager::Nemo},
        {"Cinnamon", FileManager::Nemo},
        {"MATE", FileManager::Caja},
        {"LXQt", FileManager::PcManFm},
        {"LXDE", FileManager::PcManFm},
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
    // Each desktop-entry-like file below reads Exec with the key-file escapes, and each
    // file manager splits the line as a shell would, with the same double-quote escapes:
    // Thunar and Dolphin by the Desktop Entry Specification; Nemo, PCManFM and
    // PCManFM-Qt by GLib's g_shell_parse_argv after putting in the marked paths
    // themselves, each one quoted, and "%%" as "%".
    const auto exec = "Exec=" + execValue(programPath) + "\n";
    switch (manager) {
    case FileManager::Thunar:
        return "[Desktop Entry]\nType=Application\nVersion=1.0\nName=PELLUCID\nIcon=pellucid\n" + exec;
    case FileManager::Dolphin:
        return "[Desktop Entry]\nType=Service\nMimeType=all/all;\nActions=sendToPellucid;\n\n"
               "[Desktop Action sendToPellucid]\nName=PELLUCID\nIcon=pellucid\n"
            + exec;
    case FileManager::Nemo:
        // Any number of files and folders; each path in single quotes, its own quotes escaped.
        return "[Nemo Action]\nName=PELLUCID\nIcon-Name=pellucid\nSelection=notnone\nExtensions=any;\nQuote=single\n"
            + exec;
    case FileManager::PcManFm:
        // The freedesktop file-manager actions (DES-EMA): every file and folder, one or more.
        return "[Desktop Entry]\nType=Action\nName=PELLUCID\nIcon=pellucid\nProfiles=sendToPellucid;\n\n"
               "[X-Action-Profile sendToPellucid]\nMimeTypes=all/all;\n"
            + exec;
    case FileManager::Caja:
        // Caja names the marked items as arguments, relative to the folder it shows, which
        // it makes the working folder. Where it cannot (a remote folder, the desktop's own
        // icons) it passes none, and whatever paths it knows come one per line in
        // CAJA_SCRIPT_SELECTED_FILE_PATHS. Absolute paths reach the program, so no name
        // can pass for one of its options.
        return "#!/bin/sh\n"
               "# Hands the files and folders marked in Caja to PELLUCID.\n"
               "if [ \"$#\" -eq 0 ]; then\n"
               "    IFS='\n'\n"
               "    set -f\n"
               "    set -- $CAJA_SCRIPT_SELECTED_FILE_PATHS\n"
               "fi\n"
               "for name do\n"
               "    case $name in\n"
               "    /*) set -- \"$@\" \"$name\" ;;\n"
               "    *) set -- \"$@\" \"${PWD%/}/$name\" ;;\n"
               "    esac\n"
               "    shift\n"
               "done\n"
               "exec "
            + shellQuoted(programPath) + " \"$@\"\n";
    case FileManager::GnomeFiles: break;
    }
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
