#include "app/Version.h"

#include "platform/ExecutableVersion.h"

namespace pellucid {

std::string GetFileVersionText(const std::string& fileName, std::array<int, 4>* numbers)
{
    const auto version = readExecutableVersion(fileName);
    if (numbers)
        *numbers = version.value_or(std::array<int, 4>{-1, -1, -1, -1});
    if (!version)
        return "?.?.?.?";
    const auto& v = *version;
    return std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + " (build "
        + std::to_string(v[3]) + ")";
}

} // namespace pellucid
