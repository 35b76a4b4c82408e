#pragma once
// The small text files the desktop integration keeps in the user's XDG folders: read
// when present and replaced whole, as the desktop's own tools do.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace pellucid {

// folder + "/" + name, without doubling a trailing "/" of the folder.
std::string joinedPath(std::string_view folder, std::string_view name);

// An absent file reads as empty; nothing when it exists but cannot be read.
std::optional<std::string> readIfPresent(const std::string& path);

// Writes the file whole, creating its folder. A file kept as a link (dotfiles) stays a
// link: the file it names is replaced. Throws Error("Failed to set data for '<failureName>'").
void replaceFile(const std::string& path, std::string_view bytes, mode_t mode, std::string_view failureName);

mode_t existingModeOr(const std::string& path, mode_t fallback);

// The folders that creating this one would make, outermost first.
std::vector<std::string> missingFolders(const std::string& folder);

} // namespace pellucid
