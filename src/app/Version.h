#pragma once

#include <array>
#include <string>

namespace pellucid {

// "4.0.1 (build 64)" from the version record of the executable at fileName, or
// "?.?.?.?" without one. numbers receives major, minor, release and build (-1 when absent).
std::string GetFileVersionText(const std::string& fileName, std::array<int, 4>* numbers = nullptr);

} // namespace pellucid
