#include "ShownPath.h"

#include "platform/FileSystem.h"
#include "platform/PathText.h"

namespace pellucid::cli {

std::string asTyped(const std::string& path)
{
    static const std::string current = withTrailingDelimiter(absolutePath(""));
    if (!path.starts_with(current))
        return path;
    const std::string relative = path.substr(current.size());
    return relative.empty() ? "." + std::string(1, kPathDelimiter) : relative;
}

} // namespace pellucid::cli
