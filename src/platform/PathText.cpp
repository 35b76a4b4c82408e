#include "platform/PathText.h"

#include <algorithm>

namespace pellucid {

namespace {

char asciiUpperChar(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

} // namespace

std::string_view folderPart(std::string_view path)
{
    const auto delimiter = path.rfind(kPathDelimiter);
    return delimiter == std::string_view::npos ? std::string_view() : path.substr(0, delimiter + 1);
}

std::string_view fileNamePart(std::string_view path)
{
    return path.substr(folderPart(path).size());
}

std::string_view extensionOf(std::string_view path)
{
    const auto name = fileNamePart(path);
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

bool hasSfvExtension(std::string_view path)
{
    return asciiUpper(extensionOf(path)) == ".SFV";
}

std::string withTrailingDelimiter(std::string path)
{
    // An empty folder means the current one; a "/" would turn it into the root.
    if (!path.empty() && path.back() != kPathDelimiter)
        path += kPathDelimiter;
    return path;
}

std::string listedNameAsPath(std::string_view listedName)
{
    std::string name(listedName);
    std::replace(name.begin(), name.end(), '\\', kPathDelimiter);
    return name;
}

std::string joinListedName(std::string_view folder, std::string_view listedName)
{
    return std::string(folder) + listedNameAsPath(listedName);
}

bool staysInsideFolder(std::string_view listedName)
{
    const std::string name = listedNameAsPath(listedName);
    if (!name.empty() && name.front() == kPathDelimiter)
        return false;
    std::string_view rest = name;
    while (true) {
        const auto slash = rest.find(kPathDelimiter);
        if (rest.substr(0, slash) == "..")
            return false;
        if (slash == std::string_view::npos)
            return true;
        rest.remove_prefix(slash + 1);
    }
}

std::string asciiUpper(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), asciiUpperChar);
    return upper;
}

} // namespace pellucid
