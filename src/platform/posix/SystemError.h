#pragma once
// The words the user sees for a failed system call.

#include <cstring>
#include <string>

namespace pellucid {

inline constexpr const char* kNotARegularFile = "Not a regular file";
inline constexpr const char* kInUseElsewhere = "In use by another program";

inline std::string systemErrorText(int error)
{
    return std::strerror(error);
}

} // namespace pellucid
