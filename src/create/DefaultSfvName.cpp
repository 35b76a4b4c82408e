#include "create/DefaultSfvName.h"

#include "platform/PathText.h"

namespace pellucid {

std::string defaultSfvFileName(const std::string& firstPath, const std::string& defaultFrom)
{
    if (defaultFrom == "F") {
        const std::size_t extension = extensionOf(firstPath).size();
        return firstPath.substr(0, firstPath.size() - extension) + ".sfv";
    }
    const std::string_view folder = folderPart(firstPath);
    std::string_view withoutDelimiter = folder;
    if (!withoutDelimiter.empty() && withoutDelimiter.back() == kPathDelimiter)
        withoutDelimiter.remove_suffix(1);
    return std::string(folder) + std::string(fileNamePart(withoutDelimiter)) + ".sfv";
}

} // namespace pellucid
