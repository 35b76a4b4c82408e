#pragma once
// Paths in tests are written with "/"; the program takes them with its own delimiter.

#include "platform/PathStyle.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace pellucid::test {

inline std::string nativePath(std::string_view path)
{
    std::string native(path);
    std::replace(native.begin(), native.end(), '/', kPathDelimiter);
    return native;
}

#ifdef _WIN32
inline constexpr const char* kNullDevice = "NUL";
#else
inline constexpr const char* kNullDevice = "/dev/null";
#endif

} // namespace pellucid::test
