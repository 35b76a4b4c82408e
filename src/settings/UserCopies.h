#pragma once
// The user's own copies of the shipped desktop entry and MIME package. A default naming
// an entry the desktop cannot find, or a type it does not know, does nothing, so the
// association writes them when the system has none; they go again once no list of the
// user's names the entry. Only copies written here (remembered in CreatedPaths) are
// ever removed.

#include "settings/CreatedPaths.h"
#include "settings/DesktopPaths.h"

#include <string>

namespace pellucid {

// Throws Error("Failed to set data for '<file name>'") when a copy cannot be written.
void installUserCopies(const DesktopPaths& paths, const std::string& programPath, CreatedPaths& created);
// Silent: a copy that cannot be removed stays.
void removeUnusedUserCopies(const DesktopPaths& paths, CreatedPaths& created);

} // namespace pellucid
