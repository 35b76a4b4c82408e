#pragma once

#include <string>

namespace pellucid::cli {

// Paths are used from the root; below the current folder they are shown as typed.
std::string asTyped(const std::string& path);

} // namespace pellucid::cli
