#include "platform/PathText.h"

#include <algorithm>
#include <vector>

namespace pellucid {

namespace {

char asciiUpperChar(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

bool samePart(std::string_view a, std::string_view b)
{
    return kNamesIgnoreCase ? asciiUpper(a) == asciiUpper(b) : a == b;
}

// "C:" where a ":" ends a folder part; such a root cannot be left with "..".
bool isDrive(std::string_view part)
{
    return kFolderDelimiters.find(':') != std::string_view::npos && part.size() == 2 && part[1] == ':';
}

// The folders and the name of a path, without empty parts, "." or a ".." that a part before it takes back.
std::vector<std::string_view> partsOf(std::string_view path)
{
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const auto delimiter = path.find(kPathDelimiter);
        const std::string_view part = path.substr(0, delimiter);
        path.remove_prefix(delimiter == std::string_view::npos ? path.size() : delimiter + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == ".." && !parts.empty() && parts.back() != "..")
            parts.pop_back();
        else
            parts.push_back(part);
    }
    return parts;
}

} // namespace

std::string_view folderPart(std::string_view path)
{
    const auto delimiter = path.find_last_of(kFolderDelimiters);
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
    if (!path.empty() && kFolderDelimiters.find(path.back()) == std::string_view::npos)
        path += kPathDelimiter;
    return path;
}

std::string listedNameAsPath(std::string_view listedName)
{
    std::string name(listedName);
    std::replace(name.begin(), name.end(), kForeignDelimiter, kPathDelimiter);
    return name;
}

std::string joinListedName(std::string_view folder, std::string_view listedName)
{
    return std::string(folder) + listedNameAsPath(listedName);
}

ListedNameParts splitListedName(std::string_view listedName)
{
    ListedNameParts parts;
    const std::string path = listedNameAsPath(listedName);
    std::string_view rest = path;
    for (auto delimiter = rest.find(kPathDelimiter); delimiter != std::string_view::npos;
         delimiter = rest.find(kPathDelimiter)) {
        const std::string_view part = rest.substr(0, delimiter);
        rest.remove_prefix(delimiter + 1);
        if (!part.empty() && part != ".")
            parts.folders.emplace_back(part);
    }
    parts.fileName = std::string(rest);
    return parts;
}

bool staysInsideFolder(std::string_view listedName)
{
    const std::string name = listedNameAsPath(listedName);
    if (!name.empty() && name.front() == kPathDelimiter)
        return false;
    // A drive ("C:name") is somewhere else.
    for (const char delimiter : kFolderDelimiters)
        if (delimiter != kPathDelimiter && name.find(delimiter) != std::string::npos)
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

std::string relativePath(std::string_view folder, std::string_view target)
{
    const auto from = partsOf(folder);
    const auto to = partsOf(target);
    if (!from.empty() && !to.empty() && isDrive(from.front()) && !samePart(from.front(), to.front()))
        return std::string(target);
    std::size_t common = 0;
    while (common < from.size() && common + 1 < to.size() && samePart(from[common], to[common]))
        ++common;
    std::string path;
    for (std::size_t i = common; i < from.size(); ++i)
        path += std::string("..") + kPathDelimiter;
    for (std::size_t i = common; i < to.size(); ++i)
        path += std::string(to[i]) + (i + 1 < to.size() ? std::string(1, kPathDelimiter) : std::string());
    return path;
}

std::string asciiUpper(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), asciiUpperChar);
    return upper;
}

} // namespace pellucid
