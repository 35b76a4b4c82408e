#pragma once
// Which of the user's mimeapps.list files the desktop goes by. The XDG MIME Applications
// specification reads "<desktop>-mimeapps.list" for each name in $XDG_CURRENT_DESKTOP
// (lowercased, in order) before "mimeapps.list", all in $XDG_CONFIG_HOME; the first one
// with a default for a type decides it.

#include "settings/DesktopPaths.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellucid {

inline constexpr const char* kMimeAppsListName = "mimeapps.list";

// File names in the order the desktop reads them, "mimeapps.list" last.
std::vector<std::string> mimeAppsListNames(std::string_view currentDesktop);
// "mimeapps.list" or "<desktop>-mimeapps.list": a name that stays in the config home.
bool isMimeAppsListName(std::string_view name);

struct DecidingList {
    std::string name; // in the config home
    std::string text;
};
// The first list with a default for the type, else mimeapps.list (read as empty when
// absent); nothing when a list on the way exists but cannot be read.
std::optional<DecidingList> decidingList(const DesktopPaths& paths, std::string_view type);

// Whether any list of the user's, for any desktop (every "*mimeapps.list" in the config
// home and in the data home's deprecated applications folder), names the entry as a
// default or an added association; true when one of them cannot be read.
bool anyListNames(const DesktopPaths& paths, std::string_view desktopId);

} // namespace pellucid
