#pragma once
// The version record the build places in every executable of the program: a section
// of its own in an ELF file, the version resource of a Windows program.

#include <array>
#include <optional>
#include <string>

namespace pellucid {

// major, minor, release, build; nothing when the file carries no record.
std::optional<std::array<int, 4>> readExecutableVersion(const std::string& path);
std::string runningExecutablePath();

} // namespace pellucid
