#pragma once
// The version record the build places in every executable of the program.

#include <array>
#include <optional>
#include <string>

namespace pellucid {

// major, minor, release, build; nothing when the file carries no record.
std::optional<std::array<int, 4>> readExecutableVersion(const std::string& path);
std::string runningExecutablePath();

} // namespace pellucid
