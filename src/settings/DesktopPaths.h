#pragma once

#include <string>

namespace pellucid {

// Where this user's desktop keeps its files, from the XDG environment.
struct DesktopPaths {
    std::string configHome; // $XDG_CONFIG_HOME, else ~/.config
    std::string dataHome; // $XDG_DATA_HOME, else ~/.local/share
    std::string dataDirs; // $XDG_DATA_DIRS, else /usr/local/share/:/usr/share/
    std::string currentDesktop; // $XDG_CURRENT_DESKTOP, e.g. "XFCE", "KDE", "GNOME"
    static DesktopPaths fromEnvironment();
};

} // namespace pellucid
