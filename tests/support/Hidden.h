#pragma once
// Marks a file or folder hidden the way the platform hides: by a name beginning with
// "." on POSIX systems, by the hidden attribute on Windows.

#include "platform/PathText.h"

#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace pellucid::test {

inline void markHidden(const std::string& path)
{
#ifdef _WIN32
    if (!SetFileAttributesA(path.c_str(), GetFileAttributesA(path.c_str()) | FILE_ATTRIBUTE_HIDDEN))
        throw std::runtime_error("cannot hide " + path);
#else
    if (!fileNamePart(path).starts_with("."))
        throw std::logic_error("only a name beginning with \".\" is hidden here: " + path);
#endif
}

} // namespace pellucid::test
