/*
 * Reads the four-part file version from an executable's version resource, and finds the path of
 * the running executable.
 */
#include "platform/ExecutableVersion.h"

#include <vector>

#include <windows.h>

namespace pellucid {

std::optional<std::array<int, 4>> readExecutableVersion(const std::string& path)
{
    DWORD ignored = 0;
    // A size of 0 means there is no version resource or the file could not be read.
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0)
        return std::nullopt;
    std::vector<char> block(size, '\0');
    if (!GetFileVersionInfoA(path.c_str(), 0, size, block.data()))
        return std::nullopt;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // A version resource without the fixed part reads as 0.0.0.0.
    if (!VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length) || !fixed
        || length < sizeof *fixed)
        return std::array<int, 4>{0, 0, 0, 0};
    // Each DWORD holds two parts, high word first: a dwFileVersionMS of 0x00020005 gives 2.5.
    return std::array<int, 4>{HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
        HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS)};
}

std::string runningExecutablePath()
{
    std::string path(MAX_PATH, '\0');
    while (true) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // A length equal to the buffer size means the name was cut short, so the buffer is doubled
        // and the call repeated.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace pellucid
